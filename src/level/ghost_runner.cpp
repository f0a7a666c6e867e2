/*
 * Replays a recorded track against the level clock. ghostPoseAt finds the samples around the
 * clock's time and blends them; in each late frame GhostRunner puts that pose on the figure and
 * its speed on the animator. The cursor is only meaningful for the current track, so setTrack
 * resets the two together.
 */
#include "level/ghost_runner.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "level/time_display.h"
#include "platform/anim/animator.h"
#include "platform/anim/locomotion.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/engine/engine_services.h"
#include "platform/store/pref_store.h"
#include "state/pref_keys.h"

namespace mz::level {
namespace {

// As the character's controller: "Forward" follows over a tenth of a second.
constexpr float kGaitDampSeconds = 0.1f;

}  // namespace

GhostPose ghostPoseAt(std::span<const GhostSample> track, float clock, size_t& cursor) {
  if (track.empty()) return {};
  // A clock that went back, or a cursor beyond the track's end, starts the search again from the
  // front.
  if (cursor >= track.size() || track[cursor].clock > clock) cursor = 0;
  while (cursor + 1 < track.size() && track[cursor + 1].clock <= clock) ++cursor;
  const GhostSample& from = track[cursor];
  // Before the track and after it the figure stands; on a sample it walks the stretch that starts there.
  if (cursor + 1 >= track.size() || clock < from.clock) return {from.position, from.yaw};
  const GhostSample& to = track[cursor + 1];
  const float span = to.clock - from.clock;
  // Here from.clock ≤ clock < to.clock, so the span is above zero and t lies in 0 … 1. Samples at
  // 1.00 and 1.05 with the clock at 1.02 give t = 0.4.
  const float t = (clock - from.clock) / span;
  // The shorter way round between the two headings.
  float turn = std::remainder(to.yaw - from.yaw, 2.0f * static_cast<float>(M_PI));
  const glm::vec3 step = to.position - from.position;
  return {from.position + step * t, from.yaw + turn * t, std::hypot(step.x, step.z) / span};
}

void GhostRunner::setTrack(std::vector<GhostSample> track) {
  track_ = std::move(track);
  cursor_ = 0;
}

void GhostRunner::onStart() {
  switchedOn_ = engine().prefs().getInt(state::kGhostSett) == 1;
  showFigure(false);
}

void GhostRunner::onLateFrame() {
  const TimeDisplay* clock = Clock.get();
  // A clock that is disabled after it has run still has a time above zero, so the ghost stays in
  // view; disabled at zero, it hides the ghost.
  const bool walking = switchedOn_ && !track_.empty() && clock && (clock->enabled() || clock->theTime > 0.0f);
  showFigure(walking);
  platform::SceneObject* figure = Figure.get();
  if (!walking || !figure) return;
  const GhostPose pose = ghostPoseAt(track_, clock->theTime, cursor_);
  figure->setWorldPosition(pose.position);
  figure->setLocalRotation(glm::angleAxis(pose.yaw, glm::vec3(0.0f, 1.0f, 0.0f)));
  walkAt(pose.speed);
}

void GhostRunner::walkAt(float speed) {
  platform::Animator* gait = Gait.get();
  // Written as a negated comparison so that a RunSpeed of NaN is turned away along with zero and
  // negative ones before the division.
  if (!gait || !(RunSpeed > 0.0f)) return;
  // A track speed of 2 with RunSpeed 4 gives 0.5; anything faster than RunSpeed is held at 1.
  gait->setFloat(platform::kForwardParam, std::clamp(speed / RunSpeed, 0.0f, 1.0f), kGaitDampSeconds,
                 engine().time().deltaTime());
}

void GhostRunner::showFigure(bool shown) {
  platform::SceneObject* figure = Figure.get();
  // onLateFrame calls this every frame, so the object is touched only when its state changes.
  if (figure && figure->activeSelf() != shown) figure->setActive(shown);
}

}  // namespace mz::level
