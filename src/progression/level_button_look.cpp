#include "progression/level_button_look.h"

#include "platform/engine/engine_services.h"
#include "platform/store/pref_store.h"
#include "platform/ui/ui_button.h"
#include "progression/level_opener.h"
#include "state/pref_keys.h"

namespace mz::progression {

void LevelButtonLook::onStart() {
  const int shown = starImagesShown(engine().prefs().getInt(state::levelBestStarsKey(level)));
  for (size_t i = 0; i < stars.size(); ++i) {
    if (platform::SceneObject* star = stars[i].get()) star->setActive(static_cast<int>(i) < shown);
  }
  onLateFrame();
}

void LevelButtonLook::onLateFrame() {
  platform::SceneObject* lock = lockIcon.get();
  const platform::UiButton* b = button.get();
  if (lock && b && lock->activeSelf() == b->interactable()) lock->setActive(!b->interactable());
}

}  // namespace mz::progression
