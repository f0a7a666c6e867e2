/*
 * Turns the key names in the saved state into a full table of slots, and back. Loading empties the
 * table first, then settles the slots in the order of kAllKeySlots: a slot takes its stored key,
 * else its default, else no key. When two slots want one key, the earlier slot has it. Saving
 * writes one label per slot, which the next load looks up by name.
 */
#include "state/key_binding_prefs.h"

#include <string>

#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/store/pref_store.h"
#include "state/pref_keys.h"

namespace mz::state {

namespace {

using platform::KeyBindings;
using platform::KeySlot;
using platform::kNoKey;

// The slot's index picks the name, so kKeyBindingKeys must stay in slot index order.
std::string_view prefKey(KeySlot slot) { return kKeyBindingKeys[platform::slotIndex(slot)]; }

// The stored key of a slot, or the reason it cannot be one.
bool storedKey(const platform::PrefStore& prefs, KeySlot slot, int& key, std::string& reason) {
  const std::string& stored = prefs.getString(prefKey(slot));
  // Asked first, because keyIndex also gives kNoKey for a name it does not know; a slot left empty
  // on purpose must not be reported as a bad value.
  if (stored == platform::kNoKeyName) {
    key = kNoKey;
    return true;
  }
  key = platform::keyIndex(stored);
  if (key == kNoKey) {
    reason = "is no key";
  } else if (platform::reservedKey(key)) {
    reason = "is kept for the game";
  }
  // The result hangs on the text alone, so the caller must pass an empty reason.
  return reason.empty();
}

bool takenBefore(const KeyBindings& bindings, KeySlot slot, int key) {
  KeySlot holder{};
  return key != kNoKey && bindings.find(key, holder) && platform::slotIndex(holder) < platform::slotIndex(slot);
}

}  // namespace

KeyBindings loadKeyBindings(const platform::PrefStore& prefs) {
  KeyBindings bindings;
  for (const KeySlot& slot : platform::kAllKeySlots) bindings.set(slot, kNoKey);
  for (const KeySlot& slot : platform::kAllKeySlots) {
    int key = KeyBindings::defaultKey(slot);
    if (prefs.hasKey(prefKey(slot))) {
      int stored = kNoKey;
      std::string reason;
      if (!storedKey(prefs, slot, stored, reason)) {
        platform::logWarning(std::string(prefKey(slot)) + " holds \"" + prefs.getString(prefKey(slot)) + "\", which " +
                             reason + "; the default " + std::string(platform::keyLabel(key)) + " is used");
      } else if (takenBefore(bindings, slot, stored)) {
        platform::logWarning(std::string(prefKey(slot)) + " holds " + std::string(platform::keyLabel(stored)) +
                             ", already another action's key; the default " + std::string(platform::keyLabel(key)) +
                             " is used");
      } else {
        key = stored;
      }
    }
    // Only a default can fail here, as a stored key has passed the same test. If slot 0 stores the
    // key that is slot 3's default and slot 3 stores nothing, slot 3 ends with no key.
    if (takenBefore(bindings, slot, key)) {
      platform::logWarning(std::string(prefKey(slot)) + ": its default " + std::string(platform::keyLabel(key)) +
                           " is another action's key now; no key");
      key = kNoKey;
    }
    bindings.set(slot, key);
  }
  return bindings;
}

void applyStoredKeyBindings(const platform::PrefStore& prefs, platform::Input& input) {
  input.setBindings(loadKeyBindings(prefs));
}

void saveKeyBindings(platform::PrefStore& prefs, const KeyBindings& bindings) {
  // The store queues nothing for a value it already holds.
  for (const KeySlot& slot : platform::kAllKeySlots)
    prefs.setString(prefKey(slot), platform::keyLabel(bindings.key(slot)));
}

}  // namespace mz::state
