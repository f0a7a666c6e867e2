#include "maze/pause_keys.h"

#include "maze/pause_menu_control.h"
#include "platform/engine/engine.h"

namespace mz::maze {

namespace {

bool shown(const platform::ObjectRef& panel) {
  const platform::SceneObject* object = panel.get();
  return object && object->isShown();
}

}  // namespace

void PauseKeys::onFrame() {
  const platform::Input& input = engine().input();
  if (!input.backPressed() && !input.pausePressed()) return;
  maze::PauseMenuControl* menu = PauseMenuControl.get();
  if (!menu) return;
  // Only while the player is playing or in the menu: not over the hint view or the finished level.
  if (shown(menu->PlayerControlPannel)) {
    menu->Pause();
  } else if (shown(menu->LevelSettingsPannel)) {
    menu->SettingsToPause();
  } else if (shown(menu->HelpPannel)) {
    menu->HelpToPauseMenu();
  } else if (shown(menu->PausePannel)) {
    menu->Resume();
  }
}

}  // namespace mz::maze
