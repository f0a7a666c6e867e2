/*
 * Builds matrices and rotations for scene objects, with +z as forward and +y as up.
 */
#include "platform/core/transform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

namespace mz::platform {

glm::mat4 Transform::matrix() const {
  glm::mat4 m = glm::mat4_cast(rotation);
  // Scaling the rotation's columns equals rotation times scale, so a point is scaled first, then
  // turned, then moved.
  m[0] *= scale.x;
  m[1] *= scale.y;
  m[2] *= scale.z;
  m[3] = glm::vec4(position, 1.0f);
  return m;
}

glm::quat eulerDegrees(float x, float y, float z) {
  const glm::quat qx = glm::angleAxis(glm::radians(x), glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(glm::radians(y), glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(glm::radians(z), glm::vec3(0, 0, 1));
  // Quaternion products act from right to left, so z comes first. A positive x tips +z downwards:
  // 90 degrees gives -y.
  return qy * qx * qz;
}

glm::quat yawDegrees(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

glm::quat lookRotation(const glm::vec3& forward, const glm::vec3& up) {
  const float length = glm::length(forward);
  if (length < 1e-6f) return glm::quat(1, 0, 0, 0);
  const glm::vec3 f = forward / length;
  glm::vec3 right = glm::cross(up, f);
  // With up parallel to f the first cross product vanishes; for f = +y this one gives +x as right
  // and -z as up.
  if (glm::length(right) < 1e-6f) right = glm::cross(glm::vec3(0, 0, -1), f);  // looking straight up or down
  right = glm::normalize(right);
  const glm::vec3 u = glm::cross(f, right);
  return glm::quat_cast(glm::mat3(right, u, f));
}

}  // namespace mz::platform
