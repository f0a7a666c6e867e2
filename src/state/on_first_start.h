// OnFirstStart: the starting balances and settings of a fresh installation. The program writes them
// as the first thing it does with the store, before any scene is built or any component reads a
// key. Existing values are never overwritten, so running it at every start is harmless.
#pragma once

namespace mz::platform {
class PrefStore;
}

namespace mz::state {

// The writes themselves, in their order; only absent keys are written.
void writeFirstStartValues(platform::PrefStore& prefs);

}  // namespace mz::state
