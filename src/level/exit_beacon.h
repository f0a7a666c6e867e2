// The exit's beacon at the edge of the picture. The level camera looks down steeply: the top of its
// picture is some 37° below the horizon, so the ground it shows ends about 13 m away, and anything
// farther, however tall, is above the picture. The exit's column of light therefore shows only in
// the last cells before it; until then a glow in the column's colour sits on the picture's edge in
// the exit's direction, as if its light spilled in from beyond, and goes once the column is in view.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace mz::platform {
class Camera;
}

namespace mz::level {

struct BeaconPlacement {
  bool columnInView = false;
  glm::vec2 edge{0.5f};    // the point of the edge towards the exit, in fractions of the picture
  glm::vec2 inward{0.0f};  // a unit step from there back towards the picture's centre
};

// Whether any of the column from `foot` up `height` lies in the picture of `viewProjection`, and
// the point of the picture's edge towards the foot as seen by a camera at `eye` looking along
// `forward` (its bearing about the vertical: ahead is the top edge, behind the bottom).
BeaconPlacement placeBeacon(const glm::mat4& viewProjection, const glm::vec3& eye, const glm::vec3& forward,
                            const glm::vec3& foot, float height, float aspect);

class ExitBeacon : public platform::ComponentOf<ExitBeacon> {
 public:
  static constexpr std::string_view kTypeName = "ExitBeacon";
  static constexpr double kPulseSeconds = 1.4;  // real time, one swell and ebb of the glow

  platform::CompRef<platform::Camera> camera;  // the level camera
  platform::ObjectRef glow;                    // a child, shown while the column is out of the picture
  glm::vec3 columnFoot{0.0f};
  float columnHeight = 0.0f;  // the part of the column bright enough to find it by
  float inset = 0.0f;         // reference pixels from the edge to the glow's centre

  // After the camera has taken its place for the frame (it is built before the beacon).
  void onLateFrame() override;
};

}  // namespace mz::level
