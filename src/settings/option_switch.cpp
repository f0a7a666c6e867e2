/*
 * Shows one of two buttons according to a saved flag and writes the flag back on a press. onStart
 * only reads the flag, so Key must be filled in before it; both press actions go through set(),
 * which updates buttons, store and log.
 */
#include "settings/option_switch.h"

#include <string>

#include "platform/core/log.h"
#include "platform/engine/engine_services.h"
#include "platform/store/pref_store.h"

namespace mz::settings {

void OptionSwitch::onStart() { show(engine().prefs().getInt(Key) == 1); }

void OptionSwitch::show(bool on) {
  OnButton.setActive(on);
  OffButton.setActive(!on);
}

void OptionSwitch::set(bool on) {
  show(on);
  engine().prefs().setInt(Key, on ? 1 : 0);
  platform::logInfo(std::string(Key) + ": " + (on ? "1" : "0"));
}

void OptionSwitch::bindActions(platform::ActionTable& actions) {
  actions.add("OnButtonPressed", [this] { OnButtonPressed(); });
  actions.add("OffButtonPressed", [this] { OffButtonPressed(); });
}

}  // namespace mz::settings
