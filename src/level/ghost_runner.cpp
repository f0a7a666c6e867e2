#include "level/ghost_runner.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "level/time_display.h"
#include "platform/core/scene_object.h"
#include "platform/engine/engine_services.h"
#include "platform/store/pref_store.h"
#include "state/pref_keys.h"

namespace mz::level {

GhostPose ghostPoseAt(std::span<const GhostSample> track, float clock, size_t& cursor) {
  if (track.empty()) return {};
  if (cursor >= track.size() || track[cursor].clock > clock) cursor = 0;
  while (cursor + 1 < track.size() && track[cursor + 1].clock <= clock) ++cursor;
  const GhostSample& from = track[cursor];
  if (cursor + 1 >= track.size() || clock <= from.clock) return {from.position, from.yaw};
  const GhostSample& to = track[cursor + 1];
  const float t = (clock - from.clock) / (to.clock - from.clock);
  // The shorter way round between the two headings.
  float turn = std::remainder(to.yaw - from.yaw, 2.0f * static_cast<float>(M_PI));
  return {from.position + (to.position - from.position) * t, from.yaw + turn * t};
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
  const bool walking = switchedOn_ && !track_.empty() && clock && (clock->enabled() || clock->theTime > 0.0f);
  showFigure(walking);
  platform::SceneObject* figure = Figure.get();
  if (!walking || !figure) return;
  const GhostPose pose = ghostPoseAt(track_, clock->theTime, cursor_);
  figure->setWorldPosition(pose.position);
  figure->setLocalRotation(glm::angleAxis(pose.yaw, glm::vec3(0.0f, 1.0f, 0.0f)));
}

void GhostRunner::showFigure(bool shown) {
  platform::SceneObject* figure = Figure.get();
  if (figure && figure->activeSelf() != shown) figure->setActive(shown);
}

}  // namespace mz::level
