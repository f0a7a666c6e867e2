/*
 * Keeps the stored preference, the ads service and the two buttons in step: a press goes through
 * set(), which updates all three, while onStart() only reads the service.
 */
#include "settings/ads_switch.h"

#include "platform/ads/ads_sdk.h"
#include "platform/core/actions.h"
#include "platform/core/log.h"
#include "platform/engine/engine_services.h"
#include "platform/store/pref_store.h"
#include "state/pref_keys.h"

namespace mz::settings {

void AdsSwitch::bindActions(platform::ActionTable& actions) {
  actions.add("AdsOnButtonPressed", [this] { AdsOnButtonPressed(); });
  actions.add("AdsOffButtonPressed", [this] { AdsOffButtonPressed(); });
}

void AdsSwitch::onStart() { show(!engine().ads().switchedOff()); }

void AdsSwitch::set(bool adsOn) {
  // The preference holds the opposite of the argument: ads on is stored as 0.
  engine().prefs().setInt(state::kAdsSwitchedOff, adsOn ? 0 : 1);
  engine().ads().setSwitchedOff(!adsOn);
  show(adsOn);
  platform::logInfo(adsOn ? "Ads: on" : "Ads: off");
}

void AdsSwitch::show(bool adsOn) {
  AdsOnButton.setActive(adsOn);
  AdsOffButton.setActive(!adsOn);
}

}  // namespace mz::settings
