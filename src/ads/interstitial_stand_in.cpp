/*
 * Keeps one loaded flag in step with the gate button: load sets both, and show clears both before
 * it reports the close within the same call.
 */
#include "ads/interstitial_stand_in.h"

#include "platform/ui/ui_button.h"

namespace mz::ads {
namespace {

void setUsable(const platform::CompRef<platform::UiButton>& gate, bool usable) {
  if (platform::UiButton* button = gate.get()) button->setInteractable(usable);
}

}  // namespace

void InterstitialStandIn::load(const platform::CompRef<platform::UiButton>& gate) {
  loaded_ = true;
  setUsable(gate, true);
}

void InterstitialStandIn::show(const platform::CompRef<platform::UiButton>& gate, const std::function<void()>& closed) {
  if (!loaded_) return;
  setUsable(gate, false);
  // Cleared before the callback, so a load() made from inside `closed` stays in force.
  loaded_ = false;
  closed();
}

}  // namespace mz::ads
