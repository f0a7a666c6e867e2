#include "platform/input/key_bindings.h"

namespace mz::platform {
namespace {

// The keys the game had before they could be changed: W A S D and the arrows walk, Q and E turn
// the camera, Escape and P pause, H asks for a hint.
constexpr std::array<std::array<int, kKeysPerAction>, kKeyActionCount> kDefaults{{
    {keyIndexExact("W"), keyIndexExact("Up")},
    {keyIndexExact("S"), keyIndexExact("Down")},
    {keyIndexExact("A"), keyIndexExact("Left")},
    {keyIndexExact("D"), keyIndexExact("Right")},
    {keyIndexExact("Q"), kNoKey},
    {keyIndexExact("E"), kNoKey},
    {keyIndexExact("Escape"), keyIndexExact("P")},
    {keyIndexExact("H"), kNoKey},
}};

constexpr int kReserved[] = {keyIndexExact("Return"), keyIndexExact("Keypad Enter"), keyIndexExact("Tab"),
                             keyIndexExact("F11"),    keyIndexExact("F12"),          keyIndexExact("Space"),
                             keyIndexExact("C")};

}  // namespace

bool reservedKey(int key) {
  for (int reserved : kReserved) {
    if (key == reserved) return true;
  }
  return false;
}

KeyBindings::KeyBindings() : keys_(kDefaults) {}

int KeyBindings::defaultKey(KeySlot slot) { return kDefaults[index(slot.action)][slot.which]; }

bool KeyBindings::find(int key, KeySlot& found) const {
  for (const KeySlot& slot : kAllKeySlots) {
    if (this->key(slot) == key) {
      found = slot;
      return true;
    }
  }
  return false;
}

BindResult KeyBindings::bind(KeySlot slot, int key) {
  if (key < 0 || key >= kKeyCount || reservedKey(key)) return {BindResult::Kind::Refused};
  const int old = this->key(slot);
  if (old == key) return {BindResult::Kind::Unchanged};
  KeySlot holder{};
  const bool taken = find(key, holder);
  set(slot, key);
  if (!taken) return {BindResult::Kind::Bound};
  set(holder, old);
  return {BindResult::Kind::Swapped, holder};
}

std::string_view keyLabel(int key) { return key >= 0 && key < kKeyCount ? kKeyNames[key] : kNoKeyName; }

}  // namespace mz::platform
