// The one log of the game: diagnostic lines go to standard error, never to the player.
#pragma once

#include <functional>
#include <string_view>

namespace mz::platform {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

// Lines below this level are dropped; usually Info.
void setLogLevel(LogLevel level);
LogLevel logLevel();
// Parses "debug", "info", "warning", "error", "off"; false on anything else.
bool parseLogLevel(std::string_view text, LogLevel& out);

void logLine(LogLevel level, std::string_view text);
inline void logDebug(std::string_view text) { logLine(LogLevel::Debug, text); }
inline void logInfo(std::string_view text) { logLine(LogLevel::Info, text); }
inline void logWarning(std::string_view text) { logLine(LogLevel::Warning, text); }
inline void logError(std::string_view text) { logLine(LogLevel::Error, text); }

// An extra receiver of every line written at any level (the script runner's `expect log`).
using LogSink = std::function<void(LogLevel, std::string_view)>;
int addLogSink(LogSink sink);
void removeLogSink(int id);

}  // namespace mz::platform
