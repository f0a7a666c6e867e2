// The player's keys in the saved state: read into the input's table and written back slot by slot.
#pragma once

#include "platform/input/key_bindings.h"

namespace mz::platform {
class Input;
class PrefStore;
}  // namespace mz::platform

namespace mz::state {

// The stored keys over the defaults. A stored value that names no key, a reserved key, or a key an
// earlier slot already holds is logged and the slot keeps its default (or no key, when another
// slot holds the default too).
platform::KeyBindings loadKeyBindings(const platform::PrefStore& prefs);
// Loads the stored keys into the input, so they are in force from the next frame.
void applyStoredKeyBindings(const platform::PrefStore& prefs, platform::Input& input);
// Writes every slot, by key name.
void saveKeyBindings(platform::PrefStore& prefs, const platform::KeyBindings& bindings);

}  // namespace mz::state
