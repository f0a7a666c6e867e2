/*
 * Sends each line first to the registered sinks, in the order they were added, and then to
 * standard error if it passes the process-wide level.
 */
#include "platform/core/log.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace mz::platform {
namespace {

LogLevel gLevel = LogLevel::Info;
std::vector<std::pair<int, LogSink>> gSinks;
int gNextSinkId = 1;

const char* levelTag(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "debug";
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
    case LogLevel::Off:
      break;
  }
  return "";
}

}  // namespace

void setLogLevel(LogLevel level) { gLevel = level; }
LogLevel logLevel() { return gLevel; }

// The match is exact, case included; on failure `out` keeps its value.
bool parseLogLevel(std::string_view text, LogLevel& out) {
  static constexpr std::pair<std::string_view, LogLevel> kNames[] = {{"debug", LogLevel::Debug},
                                                                     {"info", LogLevel::Info},
                                                                     {"warning", LogLevel::Warning},
                                                                     {"error", LogLevel::Error},
                                                                     {"off", LogLevel::Off}};
  for (const auto& [name, level] : kNames) {
    if (name == text) {
      out = level;
      return true;
    }
  }
  return false;
}

void logLine(LogLevel level, std::string_view text) {
  // Sinks run before the level check, so they also get lines that standard error drops.
  for (const auto& [id, sink] : gSinks) sink(level, text);
  // Relies on the enum's order: at Warning (2) an Info line (1) is dropped, at Off (4) even Error
  // (3) is.
  if (level < gLevel || level == LogLevel::Off) return;
  // The explicit length is needed because a string_view need not end in a null.
  std::fprintf(stderr, "[%s] %.*s\n", levelTag(level), static_cast<int>(text.size()), text.data());
}

int addLogSink(LogSink sink) {
  // Ids count up and are not handed out again on removal, so an old id does not remove a later
  // sink.
  gSinks.emplace_back(gNextSinkId, std::move(sink));
  return gNextSinkId++;
}

void removeLogSink(int id) {
  std::erase_if(gSinks, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace mz::platform
