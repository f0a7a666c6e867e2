#include "platform/core/wall_clock.h"

#include <cstdio>
#include <ctime>

namespace mz::platform {

WallTime WallClock::now() const { return virtual_ ? virtualNow_ : std::chrono::system_clock::now(); }

void WallClock::makeVirtual() {
  if (virtual_) return;
  virtualNow_ = std::chrono::system_clock::now();
  virtual_ = true;
}

void WallClock::set(WallTime time) {
  virtual_ = true;
  virtualNow_ = time;
}

void WallClock::advance(double seconds) {
  if (virtual_) virtualNow_ = addSeconds(virtualNow_, seconds);
}

std::string formatLocalTime(WallTime time) {
  const std::time_t t = std::chrono::system_clock::to_time_t(time);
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
  if (std::sscanf(copy.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &year, &month, &day, &hour, &minute, &second,
                  &tail) != 6) {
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
  if (t == static_cast<std::time_t>(-1)) return std::nullopt;
  return std::chrono::system_clock::from_time_t(t);
}

double secondsBetween(WallTime from, WallTime to) {
  return std::chrono::duration<double>(to - from).count();
}

WallTime addSeconds(WallTime time, double seconds) {
  return time + std::chrono::duration_cast<WallTime::duration>(std::chrono::duration<double>(seconds));
}

}  // namespace mz::platform
