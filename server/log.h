// The server's log: one stamped line per event on standard error, safe from every thread.
// Tokens, hashes and bodies are never passed here.
#pragma once

#include <string_view>

namespace mz::services {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

void setLogLevel(LogLevel level);
// "debug", "info", "warning" or "error"; false on anything else.
bool parseLogLevel(std::string_view text, LogLevel& out);
void log(LogLevel level, std::string_view text);

}  // namespace mz::services
