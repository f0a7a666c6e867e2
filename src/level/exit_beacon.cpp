/*
 * Decides in every late frame whether any of a vertical column is in the camera's view and, if
 * not, puts a pulsing glow near the picture's border in the column's direction. placeBeacon does
 * the geometry on plain values; onLateFrame feeds it the camera and the parent's proportions and
 * applies the result. The bearing is measured on the ground plane instead of from the projected
 * point, so it also holds for a foot behind the camera.
 */
#include "level/exit_beacon.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/engine/engine_services.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_rect.h"

namespace mz::level {
namespace {

constexpr float kPulse = 0.12f;  // the glow swells by this fraction of its size
constexpr float kWideScreen = 16.0f / 9.0f;

// Whether some height h in [0, height] puts the clip-space point c0 + h·dh inside the view volume
// (-w ≤ x, y, z ≤ w): every bound is linear in h, so the heights inside form one interval.
bool segmentInView(const glm::vec4& c0, const glm::vec4& dh, float height) {
  float low = 0.0f, high = height;
  // Each call trims the interval to the heights that meet one bound: a rising bound lifts low, a
  // falling one brings high down. With value -2 and slope 1, only heights from 2 upwards remain.
  const auto keep = [&](float value, float slope) {  // value + h·slope ≥ 0
    // A bound that does not change with height holds for every height or for none. Setting high to
    // -1 empties the interval for good, since low starts at 0 and only grows while high only
    // shrinks.
    if (slope == 0.0f) {
      if (value < 0.0f) high = -1.0f;
      return;
    }
    const float h = -value / slope;
    if (slope > 0.0f)
      low = std::max(low, h);
    else
      high = std::min(high, h);
  };
  for (int axis = 0; axis < 3; ++axis) {
    keep(c0.w - c0[axis], dh.w - dh[axis]);
    keep(c0.w + c0[axis], dh.w + dh[axis]);
  }
  return low <= high;
}

}  // namespace

BeaconPlacement placeBeacon(const glm::mat4& viewProjection, const glm::vec3& eye, const glm::vec3& forward,
                            const glm::vec3& foot, float height, float aspect) {
  BeaconPlacement placement;
  const glm::vec4 c0 = viewProjection * glm::vec4(foot, 1.0f);
  // With w = 0 this is a direction, so the matrix's translation drops out and c0 + h·dh is the
  // clip-space point h above the foot.
  const glm::vec4 dh = viewProjection * glm::vec4(0.0f, 1.0f, 0.0f, 0.0f);
  placement.columnInView = segmentInView(c0, dh, height);

  glm::vec3 ahead{forward.x, 0.0f, forward.z};
  if (glm::dot(ahead, ahead) < 1e-8f) ahead = {0.0f, 0.0f, 1.0f};  // looking straight down
  ahead = glm::normalize(ahead);
  const glm::vec3 right = glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), ahead);
  const glm::vec3 towards = foot - eye;
  glm::vec2 direction{glm::dot(towards, right), glm::dot(towards, ahead)};
  // A foot straight below or above the eye has no bearing; it is given the top edge, which also
  // keeps the division and the normalising below away from zero length.
  if (glm::dot(direction, direction) < 1e-8f) direction = {0.0f, 1.0f};
  // From the picture's centre along the bearing to its border, the picture `aspect` wide, 1 high.
  aspect = std::max(aspect, 1e-3f);
  // The axis that meets its border first sets the scale. Direction (3, 1) with aspect 1.5 gives
  // max(2, 1) = 2 and reach 0.5, so the edge point is (1.0, 0.75), on the right border.
  const float reach = 1.0f / std::max(std::abs(direction.x) / aspect, std::abs(direction.y));
  placement.edge = glm::vec2(0.5f) + 0.5f * reach * glm::vec2(direction.x / aspect, direction.y);
  placement.inward = -glm::normalize(direction);
  return placement;
}

void ExitBeacon::onLateFrame() {
  const platform::Camera* lens = camera.get();
  platform::SceneObject* shown = glow.get();
  auto* rect = object().getComponent<platform::UiRect>();
  if (!lens || !shown || !rect) return;
  const platform::SceneObject* frame = object().parent();
  const auto* picture = frame ? frame->getComponent<platform::UiRect>() : nullptr;
  // A parent without a size yet would divide by zero, so the wide-screen ratio serves until it has
  // one.
  const bool laidOut = picture && picture->screenRect().w > 0.0f && picture->screenRect().h > 0.0f;
  const float aspect = laidOut ? picture->screenRect().w / picture->screenRect().h : kWideScreen;

  const platform::SceneObject& eye = lens->object();
  const glm::vec3 forward = eye.worldRotation() * glm::vec3(0.0f, 0.0f, 1.0f);
  const BeaconPlacement placement = placeBeacon(lens->projectionMatrix(aspect) * lens->viewMatrix(),
                                                eye.worldPosition(), forward, columnFoot, columnHeight, aspect);
  shown->setActive(!placement.columnInView);
  if (placement.columnInView) return;
  // Both anchors on one point tie the rectangle to that spot of the border at any picture size;
  // the inset then moves it inwards.
  rect->setAnchors(placement.edge, placement.edge);
  rect->setAnchoredPosition(inset * placement.inward);
  const double phase = engine().time().realTime() / kPulseSeconds;
  const auto swell = static_cast<float>(std::sin(glm::two_pi<double>() * phase));
  // The sine runs from -1 to 1, so the scale stays between 0.88 and 1.12, with the first peak of a
  // cycle after 0.35 s.
  shown->setLocalScale(glm::vec3(1.0f + kPulse * swell));
}

}  // namespace mz::level
