// The keys a player may choose: two per action (a main one and another), walking, turning the
// camera, pausing and the hint. Input reads the actions through this table, so a rebinding is in
// force from the next frame on and every reader of the input sees the same keys.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/input/key_names.h"

namespace mz::platform {

enum class KeyAction : uint8_t { WalkForward, WalkBack, WalkLeft, WalkRight, TurnLeft, TurnRight, Pause, Hint };
inline constexpr int kKeyActionCount = 8;
inline constexpr int kKeysPerAction = 2;
inline constexpr int kNoKey = -1;

// One place in the table: an action's main key (0) or its other key (1).
struct KeySlot {
  KeyAction action;
  int which;  // 0 or 1
  bool operator==(const KeySlot&) const = default;
};

// Keys kept for what the player cannot move: menus (Return, Keypad Enter, Tab), the window (F11,
// F12), jumping (Space) and crouching (C). A rebinding refuses them; Escape, which cancels a
// rebinding, stays the pause key's default.
bool reservedKey(int key);

// What binding a key to a slot did.
struct BindResult {
  enum class Kind : uint8_t { Bound, Unchanged, Swapped, Refused } kind;
  KeySlot other{KeyAction::WalkForward, 0};  // for Swapped: the slot that held the key, which now has the old one
};

class KeyBindings {
 public:
  KeyBindings();  // the defaults

  int key(KeySlot slot) const { return keys_[index(slot.action)][slot.which]; }
  const std::array<int, kKeysPerAction>& keys(KeyAction action) const { return keys_[index(action)]; }

  // Puts `key` on `slot`. A key another slot holds swaps the two slots' keys, so no key ever does
  // two things and nothing is lost; a reserved key or one that is no key is refused.
  BindResult bind(KeySlot slot, int key);
  // Sets a slot as it stands, for loading saved choices: no swap, no check (the loader checks).
  void set(KeySlot slot, int key) { keys_[index(slot.action)][slot.which] = key; }
  // The slot holding `key`, or false.
  bool find(int key, KeySlot& found) const;
  void reset() { *this = KeyBindings(); }
  bool operator==(const KeyBindings&) const = default;

  static int defaultKey(KeySlot slot);

 private:
  static constexpr size_t index(KeyAction action) { return static_cast<size_t>(action); }
  std::array<std::array<int, kKeysPerAction>, kKeyActionCount> keys_{};
};

// Every slot in table order: each action's main key, then its other key.
inline constexpr std::array<KeySlot, kKeyActionCount* kKeysPerAction> kAllKeySlots = [] {
  std::array<KeySlot, kKeyActionCount * kKeysPerAction> slots{};
  for (int i = 0; i < kKeyActionCount * kKeysPerAction; ++i) {
    slots[static_cast<size_t>(i)] = {static_cast<KeyAction>(i / kKeysPerAction), i % kKeysPerAction};
  }
  return slots;
}();

inline constexpr int slotIndex(KeySlot slot) { return static_cast<int>(slot.action) * kKeysPerAction + slot.which; }

// A slot's key as the player reads it: its name, or "None".
std::string_view keyLabel(int key);
inline constexpr std::string_view kNoKeyName = "None";

}  // namespace mz::platform
