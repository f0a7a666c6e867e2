/*
 * Turns tracks of timed keys into values at any moment of a clip. The constructor cleans the
 * tracks once, so sampling can rely on every track having finite keys in time order inside the
 * clip. sample() turns normalised time into seconds and runs sampleTrack() for each track, which
 * finds the two keys around that time and, for smooth tracks, asks tangent() and neighbour() for
 * the slope at each. rootDelta() reads the same curves to get displacement between two moments.
 * Nothing changes after construction, so one clip can serve several animators.
 */
#include "platform/anim/clip.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/transform.h"

namespace mz::platform {
namespace {

constexpr float kShortestClip = 1e-3f;

bool finite(const glm::vec4& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && std::isfinite(v.w);
}

// Keeps `value` on the same side of the quaternion sphere as `reference`, so blends take the short way.
glm::vec4 alignRotation(const glm::vec4& value, const glm::vec4& reference) {
  return glm::dot(value, reference) < 0.0f ? -value : value;
}

// Mixing quaternions component by component shortens them, so a rotation is scaled back to unit
// length. A zero quaternion has no direction to keep and becomes the identity rotation.
glm::vec4 finishValue(AnimProperty property, const glm::vec4& value) {
  if (property != AnimProperty::Rotation) return value;
  const float length = glm::length(value);
  return length > 0.0f ? value / length : identityValue(property);
}

// Bad keys go first, since a NaN time would break the ordering that the sort needs. The stable
// sort keeps keys of equal time in the order given: inside a track, such a pair makes a jump, with
// the curve reaching the first value and going on from the second.
void cleanTrack(Track& track, float seconds) {
  std::erase_if(track.keys, [](const Key& k) { return !std::isfinite(k.time) || !finite(k.value); });
  for (Key& k : track.keys) {
    k.time = std::clamp(k.time, 0.0f, seconds);
    k.value = finishValue(track.channel.property, k.value);
  }
  std::stable_sort(track.keys.begin(), track.keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

}  // namespace

glm::vec4 identityValue(AnimProperty property) {
  switch (property) {
    case AnimProperty::Position:
      return glm::vec4(0.0f);
    case AnimProperty::Rotation:
      return glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    case AnimProperty::Scale:
      return glm::vec4(1.0f, 1.0f, 1.0f, 0.0f);
    case AnimProperty::Opacity:
      return glm::vec4(1.0f, 0.0f, 0.0f, 0.0f);
  }
  return glm::vec4(0.0f);
}

Key vectorKey(float time, const glm::vec3& value) { return {time, glm::vec4(value, 0.0f)}; }
Key rotationKey(float time, const glm::quat& rotation) { return {time, toVec4(rotation)}; }
Key eulerKey(float time, const glm::vec3& degrees) { return rotationKey(time, eulerDegrees(degrees)); }
Key opacityKey(float time, float opacity) { return {time, glm::vec4(opacity, 0.0f, 0.0f, 0.0f)}; }

Clip::Clip(float seconds, bool loop, std::vector<Track> tracks)
    : seconds_(seconds), loop_(loop), tracks_(std::move(tracks)) {
  // The finite test is needed as well because NaN compares false with everything and would pass
  // the length test alone.
  if (!std::isfinite(seconds_) || seconds_ < kShortestClip) {
    logWarning("Animation clip with a length of " + std::to_string(seconds_) + " s; using the shortest length");
    seconds_ = kShortestClip;
  }
  for (Track& track : tracks_) cleanTrack(track, seconds_);
  // Empty tracks must go before the channels are listed: sampleTrack() reads the first and last
  // key unchecked, and channel i has to describe track i, as sample() fills its output by track
  // index.
  std::erase_if(tracks_, [](const Track& t) { return t.keys.empty(); });
  channels_.reserve(tracks_.size());
  for (size_t i = 0; i < tracks_.size(); ++i) {
    const ChannelSpec& c = tracks_[i].channel;
    channels_.push_back(c);
    if (c.target.empty() && c.property == AnimProperty::Position) rootTrack_ = static_cast<int>(i);
  }
}

// Gives the key before or after `index`, or false at an open end. Across a loop's join the end key
// is skipped, as it is the same moment as the first, and the time is shifted by one length. With
// keys at 0, 0.5, 1.5 and 2 in a 2 s loop, the one before the first is at -0.5 and the one after
// the last at 2.5.
bool Clip::neighbour(const Track& track, size_t index, int direction, Neighbour& out) const {
  const std::vector<Key>& keys = track.keys;
  const long next = static_cast<long>(index) + direction;
  if (next >= 0 && next < static_cast<long>(keys.size())) {
    out = {keys[next].time, keys[next].value};
    return true;
  }
  // A looping track whose ends meet (first key at 0, last at the end) continues across the join.
  const bool joined = loop_ && keys.size() >= 3 && keys.front().time == 0.0f && keys.back().time == seconds_;
  if (!joined) return false;
  if (direction < 0) {
    out = {keys[keys.size() - 2].time - seconds_, keys[keys.size() - 2].value};
  } else {
    out = {keys[1].time + seconds_, keys[1].value};
  }
  return true;
}

// Slope per second at a key, taken from the keys on both sides. An end without a neighbour gets
// zero, which is what makes a smooth track ease in and out there.
glm::vec4 Clip::tangent(const Track& track, size_t index) const {
  Neighbour before{}, after{};
  if (!neighbour(track, index, -1, before) || !neighbour(track, index, +1, after)) return glm::vec4(0.0f);
  const float span = after.time - before.time;
  if (span <= 0.0f) return glm::vec4(0.0f);
  const glm::vec4& here = track.keys[index].value;
  if (track.channel.property == AnimProperty::Rotation) {
    // A quaternion and its negative are the same rotation, so both neighbours are brought to this
    // key's sign before they are subtracted; otherwise the slope could be far too steep.
    before.value = alignRotation(before.value, here);
    after.value = alignRotation(after.value, here);
  }
  return (after.value - before.value) / span;
}

glm::vec4 Clip::sampleTrack(const Track& track, float time) const {
  const std::vector<Key>& keys = track.keys;
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // Finds the first key later than `time`. The two early returns guarantee that one exists and
  // that it isn't the first key, so both i and i + 1 are valid.
  const auto upper = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
  const size_t i = static_cast<size_t>(upper - keys.begin()) - 1;
  const Key& a = keys[i];
  const Key& b = keys[i + 1];
  const float span = b.time - a.time;
  if (span <= 0.0f) return b.value;
  const float u = (time - a.time) / span;
  const bool rotation = track.channel.property == AnimProperty::Rotation;
  const bool flipped = rotation && glm::dot(a.value, b.value) < 0.0f;
  const glm::vec4 end = flipped ? -b.value : b.value;
  if (track.interpolation == Interpolation::Linear)
    return finishValue(track.channel.property, glm::mix(a.value, end, u));
  // Cubic Hermite with Catmull-Rom tangents.
  const glm::vec4 m0 = tangent(track, i) * span;
  // When the end value was negated its slope must be too, since tangent() worked it out in the
  // sign of the stored key. The factor `span` turns a slope per second into one per unit of u.
  const glm::vec4 m1 = (flipped ? -tangent(track, i + 1) : tangent(track, i + 1)) * span;
  const float u2 = u * u;
  const float u3 = u2 * u;
  const glm::vec4 value = (2.0f * u3 - 3.0f * u2 + 1.0f) * a.value + (u3 - 2.0f * u2 + u) * m0 +
                          (-2.0f * u3 + 3.0f * u2) * end + (u3 - u2) * m1;
  return finishValue(track.channel.property, value);
}

void Clip::sample(float normalised, const AnimParams&, std::span<glm::vec4> out) const {
  const float time = std::clamp(normalised, 0.0f, 1.0f) * seconds_;
  // Stops at the shorter of the two lists; output slots beyond the tracks keep what they held.
  for (size_t i = 0; i < tracks_.size() && i < out.size(); ++i) out[i] = sampleTrack(tracks_[i], time);
}

glm::vec3 Clip::rootAt(double normalised) const {
  return glm::vec3(sampleTrack(tracks_[rootTrack_], static_cast<float>(normalised) * seconds_));
}

// Cycles are split off while time is still a double, so precision holds after many loops. For a
// linear track moving 0 to 4, going from 0.9 to 1.2 gives 0.8 - 3.6 + 4 = 1.2, the same as 0.3 of
// a cycle. A one-shot is held at 1 and adds nothing once finished.
glm::vec3 Clip::rootDelta(double from, double to, float, const AnimParams&) const {
  if (rootTrack_ < 0 || to <= from) return glm::vec3(0.0f);
  if (!loop_) return rootAt(std::min(to, 1.0)) - rootAt(std::min(from, 1.0));
  const double fromCycle = std::floor(from);
  const double toCycle = std::floor(to);
  // Each completed cycle adds the clip's whole displacement.
  return rootAt(to - toCycle) - rootAt(from - fromCycle) +
         static_cast<float>(toCycle - fromCycle) * (rootAt(1.0) - rootAt(0.0));
}

}  // namespace mz::platform
