// Conversions between glm and Bullet types (physics module only).
#pragma once

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#ifdef BT_USE_DOUBLE_PRECISION
#error "Mazeline links Bullet's single-precision libraries; double-precision headers would corrupt memory"
#endif

namespace mz::platform {

// Converts component by component in both directions, and joins a rotation and a position into a
// Bullet transform, which has no scale.
inline btVector3 toBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
// Bullet's constructor takes w last.
inline btQuaternion toBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline glm::vec3 toGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
// glm's constructor takes w first; mixing up the two orders would compile and give wrong
// rotations.
inline glm::quat toGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }
inline btTransform toBt(const glm::quat& rotation, const glm::vec3& position) {
  return btTransform(toBt(rotation), toBt(position));
}

}  // namespace mz::platform
