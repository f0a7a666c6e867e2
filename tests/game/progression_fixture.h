// Shared pieces of the progression tests: captured log lines and fixed wall-clock times.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/wall_clock.h"

namespace mz::testing {

// Every log line written while it lives.
class LogCapture {
 public:
  LogCapture() {
    id_ = platform::addLogSink([this](platform::LogLevel, std::string_view line) { lines_.emplace_back(line); });
  }
  ~LogCapture() { platform::removeLogSink(id_); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  int count(std::string_view part) const {
    int n = 0;
    for (const std::string& line : lines_) n += line.find(part) != std::string::npos ? 1 : 0;
    return n;
  }
  bool has(std::string_view part) const { return count(part) > 0; }
  void clear() { lines_.clear(); }

 private:
  std::vector<std::string> lines_;
  int id_ = 0;
};

// A fixed local time to the second, and times around it.
inline platform::WallTime noon() { return *platform::parseLocalTime("2026-03-14T12:00:00"); }
inline platform::WallTime noonPlus(double seconds) { return platform::addSeconds(noon(), seconds); }

}  // namespace mz::testing
