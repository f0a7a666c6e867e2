// Keyframe clips: tracks of timed keys for a position, rotation, scale or opacity, played over a
// fixed length, once or looping. Panel fades, camera flights and the exit arrow's hover are clips.
#pragma once

#include <vector>

#include "platform/anim/motion.h"

namespace mz::platform {

enum class Interpolation : uint8_t {
  Linear,
  // A cubic through the keys: it eases out of the first key and into the last, and passes the inner
  // keys without stopping (a looping clip's ends join smoothly too).
  Smooth,
};

struct Key {
  float time = 0.0f;  // seconds from the clip's start
  glm::vec4 value{0.0f};
};

Key vectorKey(float time, const glm::vec3& value);  // a position or scale
Key rotationKey(float time, const glm::quat& rotation);
Key eulerKey(float time, const glm::vec3& degrees);  // Euler angles as eulerDegrees() reads them
Key opacityKey(float time, float opacity);

struct Track {
  ChannelSpec channel;
  Interpolation interpolation = Interpolation::Smooth;
  std::vector<Key> keys;
};

class Clip final : public Motion {
 public:
  // Keys are sorted and clamped into the clip; tracks without a usable key are dropped.
  Clip(float seconds, bool loop, std::vector<Track> tracks);

  float seconds() const { return seconds_; }
  const std::vector<Track>& tracks() const { return tracks_; }
  // A track's value `time` seconds into the clip.
  glm::vec4 sampleTrack(const Track& track, float time) const;

  const std::vector<ChannelSpec>& channels() const override { return channels_; }
  bool loops() const override { return loop_; }
  float cycleSeconds(const AnimParams&) const override { return seconds_; }
  void sample(float normalised, const AnimParams& params, std::span<glm::vec4> out) const override;
  // The change of the own object's position track, when the clip has one.
  glm::vec3 rootDelta(double from, double to, float seconds, const AnimParams& params) const override;

 private:
  struct Neighbour {
    float time;
    glm::vec4 value;
  };
  bool neighbour(const Track& track, size_t index, int direction, Neighbour& out) const;
  glm::vec4 tangent(const Track& track, size_t index) const;
  glm::vec3 rootAt(double normalised) const;

  float seconds_;
  bool loop_;
  std::vector<Track> tracks_;
  std::vector<ChannelSpec> channels_;
  int rootTrack_ = -1;  // the own object's position track
};

}  // namespace mz::platform
