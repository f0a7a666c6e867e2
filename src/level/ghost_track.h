// The ghost's track: where the character of a level's best run stood, by the level's clock.
#pragma once

#include <glm/vec3.hpp>
#include <span>

namespace mz::level {

struct GhostSample {
  float clock = 0.0f;  // the level clock's time, seconds since it started
  glm::vec3 position{0.0f};
  float yaw = 0.0f;  // radians, 0 along +z
};

// A sample every kGhostSampleSeconds of the level clock: straight stretches come back exactly,
// turns within a few centimetres.
inline constexpr float kGhostSampleSeconds = 0.05f;

struct GhostPose {
  glm::vec3 position{0.0f};
  float yaw = 0.0f;
  float speed = 0.0f;  // over the ground, metres a second; 0 before and after the track
};

// The pose at `clock` between the samples around it (the first before the track, the last after
// it), and the speed between them. `cursor` remembers where the last lookup ended, so a clock that
// runs forward costs O(1).
GhostPose ghostPoseAt(std::span<const GhostSample> track, float clock, size_t& cursor);

}  // namespace mz::level
