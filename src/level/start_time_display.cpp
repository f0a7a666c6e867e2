/*
 * Switches on the level clock and the tip's closing animation when a collider enters, then hides
 * the tip half a second later.
 */
#include "level/start_time_display.h"

#include "level/time_display.h"
#include "platform/anim/animator.h"
#include "platform/core/scene_object.h"

namespace mz::level {

void StartTimeDisplay::onTriggerEntered(platform::SceneObject& /*other*/) {
  if (level::TimeDisplay* clock = TimeDisplay.get()) clock->setEnabled(true);
  if (platform::Animator* closing = CloseTimeTipAnim.get()) closing->setEnabled(true);
  // Hiding waits so the animation can be seen.
  after(platform::TimeKind::Game, kTipCloseSeconds, [this] { TimeTip.setActive(false); });
}

}  // namespace mz::level
