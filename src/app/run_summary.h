// What a recorded run ended with, read the same way when it is recorded and when it is replayed:
// the level's clock and stars, and a hash of the character's position and every saved value.
#pragma once

#include <cstdint>

#include "app/journal.h"

namespace mz::platform {
class Engine;
}

namespace mz::app {

uint64_t runHash(platform::Engine& engine);
// The hash, the level's clock and stars, and whether the level-complete panel shows.
JournalEnd runEnd(platform::Engine& engine, JournalEnd::Reason reason);

}  // namespace mz::app
