/*
 * Filters messages by a shared level and writes the rest to standard error as UTC-stamped lines.
 * The level is atomic, so filtering takes no lock; the mutex covers only the output.
 */
#include "server/log.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <utility>

namespace mz::services {
namespace {

std::atomic<LogLevel> gLevel{LogLevel::Info};
std::mutex gMutex;

constexpr std::pair<std::string_view, LogLevel> kLevels[] = {
    {"debug", LogLevel::Debug}, {"info", LogLevel::Info}, {"warning", LogLevel::Warning}, {"error", LogLevel::Error}};

std::string_view levelName(LogLevel level) {
  for (const auto& [name, value] : kLevels)
    if (value == level) return name;
  return "";
}

}  // namespace

void setLogLevel(LogLevel level) { gLevel = level; }

bool parseLogLevel(std::string_view text, LogLevel& out) {
  for (const auto& [name, value] : kLevels) {
    if (name != text) continue;
    out = value;
    return true;
  }
  return false;
}

void log(LogLevel level, std::string_view text) {
  // Relies on the enum's ascending order: at Warning (2), Info (1) is dropped and Error (3) is
  // written.
  if (level < gLevel.load()) return;
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  // gmtime_r fills a local struct, where gmtime would share one between threads.
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
  const std::string_view name = levelName(level);
  std::lock_guard lock(gMutex);
  // A string_view need not end in a null, so the precision bounds each read.
  std::fprintf(stderr, "%s %.*s %.*s\n", stamp, static_cast<int>(name.size()), name.data(),
               static_cast<int>(text.size()), text.data());
  std::fflush(stderr);
}

}  // namespace mz::services
