// What an animation state plays: a keyframe clip or a procedural motion such as the character's
// locomotion. A motion names the properties it drives (its channels) and, when sampled, writes one
// value per channel; the animator binds channels to objects and writes them.
#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <span>
#include <string>
#include <vector>

#include "platform/anim/anim_params.h"

namespace mz::platform {

enum class AnimProperty : uint8_t { Position, Rotation, Scale, Opacity };

// One animated property of one object. Values travel as vec4: position and scale in xyz, a rotation
// as quaternion x, y, z, w, opacity in x.
struct ChannelSpec {
  std::string target;  // empty: the animator's own object; otherwise the first descendant of that name
  AnimProperty property = AnimProperty::Position;
  // Relative to the pose the object had when first animated: positions add, rotations and scales
  // multiply, opacity multiplies. Absolute values replace the local property.
  bool relative = true;
};

inline glm::vec4 toVec4(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline glm::quat toQuat(const glm::vec4& v) { return glm::quat(v.w, v.x, v.y, v.z); }

// The value that leaves a relative channel at its rest pose.
glm::vec4 identityValue(AnimProperty property);

class Motion {
 public:
  virtual ~Motion() = default;

  virtual const std::vector<ChannelSpec>& channels() const = 0;
  virtual bool loops() const = 0;
  // Seconds of one cycle at playback speed 1 under the current parameters (a panel entry: 0.4;
  // a run cycle: about 0.7). Normalised time advances by elapsed / cycle.
  virtual float cycleSeconds(const AnimParams& params) const = 0;
  // One value per channel at `normalised` time (in 0..1; a finished clip holds 1).
  virtual void sample(float normalised, const AnimParams& params, std::span<glm::vec4> out) const = 0;
  // Displacement in the object's own frame while normalised time went from `from` to `to`
  // (unwrapped: a looping motion passes 1, 2, ...), over `seconds` of speed-scaled time.
  virtual glm::vec3 rootDelta(double from, double to, float seconds, const AnimParams& params) const = 0;
};

}  // namespace mz::platform
