// The controls box of the settings: a button per key of each action that the player may change.
// Pressed, a button says "Press a key" and the next key pressed goes there (Escape or gamepad B
// cancels). A key another action holds swaps over: that action gets the pressed button's old key,
// and the status line says so. Keys kept for the game (Return, Tab, Space, C, F11, F12) are refused
// with a message and the button keeps waiting. Every change is saved and in force at once.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"
#include "platform/input/key_bindings.h"
#include "platform/ui/ui_text.h"

namespace mz::settings {

inline constexpr std::string_view kPressAKey = "Press a key";

// The action's name as the box shows it ("Walk forward").
std::string_view keyActionLabel(platform::KeyAction action);

class KeyRebinder : public platform::ComponentOf<KeyRebinder> {
 public:
  static constexpr std::string_view kTypeName = "KeyRebinder";

  // One button per slot, in the order of platform::kAllKeySlots; their labels show the keys.
  std::array<platform::ObjectRef, platform::kAllKeySlots.size()> KeyButtons;
  platform::CompRef<platform::UiText> Status;
  // The settings box this box takes the place of while it shows (it stands on its own object).
  platform::ObjectRef SettingsBox;

  // The slot of that place in kAllKeySlots waits for a key; a number outside them does nothing.
  void RebindPressed(int slot);
  void ResetKeysPressed();
  // In place of the settings box and back; the box also closes when its panel hides.
  void OpenKeys();
  void CloseKeys();

  void bindActions(platform::ActionTable& actions) override;
  void onStart() override;
  void onFrame() override;
  void onDisabled() override;

 private:
  void take(int key);
  void stopWaiting();
  void keep(const platform::KeyBindings& bindings);
  void showKeys();
  void say(const std::string& text);

  int waiting_ = -1;  // the slot waiting for a key
};

}  // namespace mz::settings
