/*
 * Starts the clock and the tip's closing animation when an object, whichever it is, enters the
 * trigger, then hides the tip after kTipCloseSeconds of game time.
 */
#include "maze/start_time_display.h"

#include "maze/time_display.h"
#include "platform/anim/animator.h"
#include "platform/core/scene_object.h"

namespace mz::maze {

void StartTimeDisplay::onTriggerEntered(platform::SceneObject& /*other*/) {
  if (maze::TimeDisplay* clock = TimeDisplay.get()) clock->setEnabled(true);
  if (platform::Animator* closing = CloseTimeTipAnim.get()) closing->setEnabled(true);
  after(platform::TimeKind::Game, kTipCloseSeconds, [this] {
    TimeTip.setActive(false);
  });
}

}  // namespace mz::maze
