// An on/off switch of the settings panel for one saved flag (the inverted camera drag, reduced
// motion). Like the sound switches, exactly one of its buttons shows: the on-button while the flag
// is 1 (pressing it switches off), the off-button otherwise, so a stored value that is no flag
// shows as off.
#pragma once

#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace mz::settings {

class OptionSwitch : public platform::ComponentOf<OptionSwitch> {
 public:
  static constexpr std::string_view kTypeName = "OptionSwitch";

  std::string_view Key;  // one of the keys of state/pref_keys.h
  platform::ObjectRef OnButton;
  platform::ObjectRef OffButton;

  void OnButtonPressed() { set(false); }
  void OffButtonPressed() { set(true); }

  void bindActions(platform::ActionTable& actions) override;
  void onStart() override;

 private:
  void show(bool on);
  void set(bool on);
};

}  // namespace mz::settings
