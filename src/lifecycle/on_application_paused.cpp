#include "lifecycle/on_application_paused.h"

#include "level/pause_menu_control.h"
#include "platform/core/scene_object.h"
#include "platform/engine/engine_services.h"
#include "platform/store/pref_store.h"
#include "state/pref_keys.h"

namespace mz::lifecycle {

void OnApplicationPaused::onAppPause(bool /*paused*/) { pauseRunningLevel(); }

// On the desktop the window losing focus is the player turning away as surely as minimising it.
void OnApplicationPaused::onAppFocus(bool focused) {
  if (!focused) pauseRunningLevel();
  engine().prefs().setInt(state::kGameIsOpen, focused ? 1 : 0);
}

void OnApplicationPaused::pauseRunningLevel() {
  const platform::SceneObject* controls = PlayerControlPannel.get();
  if (!controls || !controls->isShown()) return;
  engine().prefs().setInt(state::kGameIsOpen, 0);
  if (level::PauseMenuControl* menu = PauseMenuControl.get()) menu->Pause();
}

}  // namespace mz::lifecycle
