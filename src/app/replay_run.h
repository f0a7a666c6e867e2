// --replay FILE: plays a recorded journal (or a bug report's) and prints how the run ended.
#pragma once

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "app/journal.h"

namespace mz::platform {
class Engine;
}

namespace mz::app {

// The journal in `file`: a journal of its own or the one inside a bug report. Nothing, with a
// message for the player, for anything else.
JournalRead loadReplay(const std::filesystem::path& file, std::string_view gameVersion);

// Plays `journal` in `engine` (an empty store), in real time when `paced`, else as fast as it
// goes, and prints "LEVEL time MM:SS.S stars N hash H". Returns 0 when the replayed hash is the
// recorded one, 1 when it differs (saying so), 2 when the level is unknown.
int playReplay(platform::Engine& engine, const Journal& journal, bool paced, std::FILE* out);

}  // namespace mz::app
