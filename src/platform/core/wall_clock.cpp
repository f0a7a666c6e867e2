#include "platform/core/wall_clock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>

namespace mz::platform {

namespace {

using std::chrono::microseconds;

// Time zones shift the end of 9999 by up to a day either way from its UTC second: a local time
// of 9999 is read up to a day after, and the clock moves on only to a day before, still 9999 in
// every zone.
// Where time_t has 32 bits (the browser build), its own end in 2038 comes first.
constexpr long long kEndOf9999 = 253402300799;
constexpr long long kLastTimeT = std::numeric_limits<std::time_t>::max();
constexpr std::time_t kLatestSeconds = static_cast<std::time_t>(std::min(kEndOf9999 + 86400, kLastTimeT));
constexpr double kLatestReachedMicros = static_cast<double>(std::min(kEndOf9999, kLastTimeT) - 86400) * 1e6;

WallTime systemNow() { return std::chrono::time_point_cast<microseconds>(std::chrono::system_clock::now()); }

std::time_t toTimeT(WallTime time) {
  return std::clamp<std::time_t>(std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count(), 0,
                                 kLatestSeconds);
}

double micros(WallTime time) { return static_cast<double>(time.time_since_epoch().count()); }

}  // namespace

WallTime WallClock::now() const {
  if (virtual_) return virtualNow_;
  return frameNow_ ? *frameNow_ : systemNow();
}

void WallClock::makeVirtual() {
  if (virtual_) return;
  virtualNow_ = systemNow();
  virtual_ = true;
}

void WallClock::set(WallTime time) {
  virtual_ = true;
  virtualNow_ = time;
}

void WallClock::advance(double seconds) {
  if (virtual_) {
    virtualNow_ = addSeconds(virtualNow_, seconds);
  } else {
    frameNow_ = systemNow();
  }
}

std::string formatLocalTime(WallTime time) {
  const std::time_t t = toTimeT(time);
  std::tm local{};
  localtime_r(&t, &local);
  char text[96];  // sized for any int fields, so the compiler can prove no truncation
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  return text;
}

std::optional<WallTime> parseLocalTime(std::string_view text) {
  if (text.size() != 19) return std::nullopt;
  const std::string copy(text);
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  char tail = 0;
  if (std::sscanf(copy.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &year, &month, &day, &hour, &minute, &second, &tail) !=
      6) {
    return std::nullopt;
  }
  if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60 || year < 1970) {
    return std::nullopt;
  }
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  local.tm_isdst = -1;
  const std::time_t t = std::mktime(&local);
  // A local 1970-01-01 can fall before the epoch in zones east of Greenwich.
  if (t < 0 || t > kLatestSeconds) return std::nullopt;
  return WallTime(std::chrono::seconds(t));
}

// In doubles: the difference of two far-apart times, or a sentinel, cannot overflow.
double secondsBetween(WallTime from, WallTime to) { return (micros(to) - micros(from)) / 1e6; }

WallTime addSeconds(WallTime time, double seconds) {
  const double sum = micros(time) + (std::isfinite(seconds) ? seconds * 1e6 : 0.0);
  return WallTime(microseconds(static_cast<microseconds::rep>(std::clamp(sum, 0.0, kLatestReachedMicros))));
}

}  // namespace mz::platform
