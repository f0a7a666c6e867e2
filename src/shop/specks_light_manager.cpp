/*
 * Colours the specks light from the saved choice once, at start-up, and lets a switch show or hide
 * the object that carries it. The switch keeps no flag of its own: the label's text is its state.
 */
#include "shop/specks_light_manager.h"

#include "platform/engine/engine_services.h"
#include "platform/render/light.h"
#include "platform/store/pref_store.h"
#include "platform/ui/ui_text.h"
#include "shop/saved_reads.h"

namespace mz::shop {

void SpecksLightManager::bindActions(platform::ActionTable& actions) {
  actions.add("LightSwitch", [this] { LightSwitch(); });
}

void SpecksLightManager::onStart() {
  const int index = savedSpecksIndex(engine().prefs());
  NowCollor = index == kYellowSpecks ? Yellow : index == kWhiteSpecks ? White : Blue;
  if (platform::Light* light = SpecksLight.get()) light->color = NowCollor;
}

void SpecksLightManager::LightSwitch() {
  platform::UiText* label = OnOffText.get();
  if (!label) return;
  // The label names the next action, so "On" means the light is off now. The scene must start with
  // a label that fits the object's visibility, or the first press changes only the text.
  if (label->text() == "On") {
    label->setText("Off");
    SpecksLightObject.setActive(true);
  } else if (label->text() == "Off") {
    label->setText("On");
    SpecksLightObject.setActive(false);
  }
}

}  // namespace mz::shop
