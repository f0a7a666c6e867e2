// The desktop window opens where and as large as the game last closed it, in full screen if it
// was, unless the command line says otherwise (--window, --fullscreen).
#pragma once

#include "platform/engine/engine_options.h"
#include "platform/render/window.h"

namespace mz::platform {
class PrefStore;
}

namespace mz::app {

struct CommandLine;

// The remembered placement into `options`; a stored size out of the --window range, or a corner
// without its size, is ignored with a log line.
void recallWindow(const platform::PrefStore& prefs, const CommandLine& line, platform::EngineOptions& options);
void rememberWindow(platform::PrefStore& prefs, const platform::WindowPlacement& placement);

}  // namespace mz::app
