// Gives a button one of the player's keys (key_bindings.h): pressing the key clicks the button
// while it is shown and interactable, as a tap would (the hint button and the hint key).
#pragma once

#include "platform/core/component.h"
#include "platform/input/key_bindings.h"

namespace mz::platform {

class UiActionKey : public ComponentOf<UiActionKey> {
 public:
  static constexpr std::string_view kTypeName = "UiActionKey";

  KeyAction action = KeyAction::Hint;

  void onFrame() override;
};

}  // namespace mz::platform
