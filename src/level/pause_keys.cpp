#include "level/pause_keys.h"

#include "level/pause_menu_control.h"
#include "platform/anim/animator.h"
#include "platform/core/scene_object.h"
#include "platform/engine/engine_services.h"
#include "platform/input/input.h"
#include "state/scene_names.h"

namespace mz::level {

namespace {

bool shown(const platform::ObjectRef& panel) {
  const platform::SceneObject* object = panel.get();
  return object && object->isShown();
}

// A panel playing its exit is already being left: a key then would start a second change over the
// first (Escape just after "Settings" would resume the game under the coming settings panel).
bool leaving(const platform::CompRef<platform::Animator>& animator) {
  const platform::Animator* a = animator.get();
  return a && a->currentStateName().starts_with(state::kExitStatePrefix);
}

}  // namespace

void PauseKeys::onFrame() {
  const platform::Input& input = engine().input();
  const bool pressed = input.actionPressed(platform::KeyAction::Pause) ||
                       input.gamepadButtonPressed(platform::GamepadButton::B) || input.pausePressed();
  if (!pressed) return;
  level::PauseMenuControl* menu = PauseMenuControl.get();
  if (!menu) return;
  // Only while the player is playing or in the menu: not over the hint view or the finished level.
  if (shown(menu->PlayerControlPannel)) {
    menu->Pause();
  } else if (shown(menu->LevelSettingsPannel)) {
    if (!leaving(menu->LevelSettingsPannelAnimator)) menu->SettingsToPause();
  } else if (shown(menu->HelpPannel)) {
    if (!leaving(menu->HelpPannelAnimator)) menu->HelpToPauseMenu();
  } else if (shown(menu->PausePannel) && !leaving(menu->PausePannelAnimator)) {
    menu->Resume();
  }
}

}  // namespace mz::level
