// The ghost of the level's best run: a translucent figure of the character that walks the best
// run's track beside the player from the moment the level clock starts, in the character's gait at
// the track's speed. It has no collider and no trigger, so it meets nothing; the settings'
// "GhostSett" switches it off.
#pragma once

#include <string_view>
#include <vector>

#include "level/ghost_track.h"
#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace mz::platform {
class Animator;
}

namespace mz::level {

class TimeDisplay;

class GhostRunner : public platform::ComponentOf<GhostRunner> {
 public:
  static constexpr std::string_view kTypeName = "GhostRunner";

  platform::CompRef<TimeDisplay> Clock;
  platform::ObjectRef Figure;                  // shown only while it walks
  platform::CompRef<platform::Animator> Gait;  // the figure's locomotion, without root motion
  float RunSpeed = 1.0f;                       // metres a second at the gait's "Forward" 1

  // The best run's track, handed over when the level has loaded; empty: no ghost.
  void setTrack(std::vector<GhostSample> track);
  const std::vector<GhostSample>& track() const { return track_; }

  void onStart() override;
  void onLateFrame() override;

 private:
  void showFigure(bool shown);
  void walkAt(float speed);

  std::vector<GhostSample> track_;
  size_t cursor_ = 0;
  bool switchedOn_ = true;
};

}  // namespace mz::level
