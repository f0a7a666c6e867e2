// Local position, rotation and scale of a scene object, and Euler-angle helpers.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace mz::platform {

struct Transform {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{1.0f};

  glm::mat4 matrix() const;
};

// Euler angles in degrees, applied about z, then x, then y (the order the game's data uses):
// eulerDegrees(0, 90, 0) turns +z towards +x.
glm::quat eulerDegrees(float x, float y, float z);
inline glm::quat eulerDegrees(const glm::vec3& angles) { return eulerDegrees(angles.x, angles.y, angles.z); }
glm::quat yawDegrees(float degrees);
// The rotation whose +z looks along `forward` with `up` as near to +y as possible.
glm::quat lookRotation(const glm::vec3& forward, const glm::vec3& up = {0.0f, 1.0f, 0.0f});

}  // namespace mz::platform
