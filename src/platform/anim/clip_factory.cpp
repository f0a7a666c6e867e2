/*
 * Builds clips from a few style numbers by laying out keys at fractions of the clip's length. All
 * tracks go through one helper, which aims them at the animated object itself with smooth
 * interpolation. Panel, pop and hover keys are offsets from the rest pose, while camera flights
 * use the poses as given. arrowHoverStyle() only chooses numbers, in the form hoverClip() takes.
 */
#include "platform/anim/clip_factory.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "platform/core/transform.h"

namespace mz::platform {
namespace {

// The empty target means the animated object itself, so a position track made here also becomes
// the clip's root track.
Track track(AnimProperty property, std::vector<Key> keys, bool relative = true) {
  return Track{ChannelSpec{"", property, relative}, Interpolation::Smooth, std::move(keys)};
}

glm::vec3 uniform(float s) { return glm::vec3(s); }

}  // namespace

std::shared_ptr<const Clip> panelEntryClip(const PanelMotionStyle& style) {
  const float t = style.seconds;
  std::vector<Track> tracks;
  tracks.push_back(track(AnimProperty::Opacity, {opacityKey(0.0f, 0.0f), opacityKey(0.6f * t, 1.0f)}));
  tracks.push_back(track(AnimProperty::Position, {vectorKey(0.0f, style.slide), vectorKey(t, glm::vec3(0.0f))}));
  // A quarter of the missing scale is added on top: 0.92 gives a key of 1.02. A start scale above
  // 1 turns this into a dip below the rest scale.
  const float overshoot = 1.0f + (1.0f - style.scale) * 0.25f;
  tracks.push_back(track(AnimProperty::Scale, {vectorKey(0.0f, uniform(style.scale)),
                                               vectorKey(0.7f * t, uniform(overshoot)), vectorKey(t, uniform(1.0f))}));
  return std::make_shared<const Clip>(t, false, std::move(tracks));
}

// The fade lasts the whole clip, unlike the entry's, which is done at 0.6 of it, so the panel is
// visible until the movement ends.
std::shared_ptr<const Clip> panelExitClip(const PanelMotionStyle& style) {
  const float t = style.seconds;
  std::vector<Track> tracks;
  tracks.push_back(track(AnimProperty::Opacity, {opacityKey(0.0f, 1.0f), opacityKey(t, 0.0f)}));
  tracks.push_back(track(AnimProperty::Position, {vectorKey(0.0f, glm::vec3(0.0f)), vectorKey(t, style.slide)}));
  tracks.push_back(track(AnimProperty::Scale, {vectorKey(0.0f, uniform(1.0f)), vectorKey(t, uniform(style.scale))}));
  return std::make_shared<const Clip>(t, false, std::move(tracks));
}

// The default 0.35 s puts the overshoot key at 0.21 s and full opacity at 0.105 s. The smooth
// curve is still rising as it passes the overshoot key, so the true peak lies slightly above
// `overshoot`.
std::shared_ptr<const Clip> scalePopClip(float seconds, float overshoot) {
  std::vector<Track> tracks;
  tracks.push_back(
      track(AnimProperty::Scale, {vectorKey(0.0f, uniform(0.0f)), vectorKey(0.6f * seconds, uniform(overshoot)),
                                  vectorKey(seconds, uniform(1.0f))}));
  tracks.push_back(track(AnimProperty::Opacity, {opacityKey(0.0f, 0.0f), opacityKey(0.3f * seconds, 1.0f)}));
  return std::make_shared<const Clip>(seconds, false, std::move(tracks));
}

// Poses may come in any order: the length is the latest time, and the clip sorts the keys. With no
// poses the result is a clip of the shortest length without channels.
std::shared_ptr<const Clip> cameraFlightClip(std::span<const CameraPose> poses) {
  std::vector<Key> positions, rotations;
  float length = 0.0f;
  for (const CameraPose& pose : poses) {
    positions.push_back(vectorKey(pose.time, pose.position));
    rotations.push_back(rotationKey(pose.time, pose.rotation));
    length = std::max(length, pose.time);
  }
  std::vector<Track> tracks;
  tracks.push_back(track(AnimProperty::Position, std::move(positions), false));
  tracks.push_back(track(AnimProperty::Rotation, std::move(rotations), false));
  return std::make_shared<const Clip>(length, false, std::move(tracks));
}

std::shared_ptr<const Clip> hoverClip(const HoverStyle& style) {
  // Eight keys a cycle through a smooth looping curve follow a sine closely.
  constexpr int kKeys = 8;
  std::vector<Key> offsets, turns;
  // The loop includes i = 8, so the last key falls exactly on the period. Clip needs keys at both
  // ends to carry the curve smoothly across the join.
  for (int i = 0; i <= kKeys; ++i) {
    const float f = static_cast<float>(i) / kKeys;
    const float angle = f * glm::two_pi<float>();
    const glm::vec3 offset = glm::vec3(0.0f, style.lift * std::sin(angle), 0.0f) + style.sway * std::cos(angle);
    offsets.push_back(vectorKey(f * style.period, offset));
    // Rotations blend the short way, so neighbouring keys must be less than 180 degrees apart for
    // the spin to keep its direction. A spin of 360 gives steps of 45.
    turns.push_back(eulerKey(f * style.period, {0.0f, style.spinDegrees * f, style.tiltDegrees * std::sin(angle)}));
  }
  std::vector<Track> tracks;
  tracks.push_back(track(AnimProperty::Position, std::move(offsets)));
  tracks.push_back(track(AnimProperty::Rotation, std::move(turns)));
  return std::make_shared<const Clip>(style.period, true, std::move(tracks));
}

HoverStyle arrowHoverStyle(int level) {
  level = std::clamp(level, 1, 25);
  // Five rhythms times five characters: no two levels move alike.
  const int rhythm = level % 5;
  const int character = (level - 1) / 5;
  HoverStyle style;
  style.period = 1.1f + 0.15f * static_cast<float>(rhythm);
  style.lift = 0.2f + 0.05f * static_cast<float>(character);
  // Even levels spin one way, odd multiples of 3 the other, and the rest tilt instead. Level 7 has
  // rhythm 2 and character 1: a 1.4 s period, 0.25 lift, a 12 degree tilt and sway.
  style.spinDegrees = level % 2 == 0 ? 360.0f : (level % 3 == 0 ? -360.0f : 0.0f);
  style.tiltDegrees = style.spinDegrees == 0.0f ? 12.0f : 0.0f;
  if (character % 2 == 1) style.sway = glm::vec3(0.15f, 0.0f, 0.0f);
  return style;
}

}  // namespace mz::platform
