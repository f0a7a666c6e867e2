// Bounding volumes and view frustums for culling, and the left-handed camera matrices.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <limits>

#include "platform/render/render_types.h"

namespace mz::platform {

struct Aabb {
  glm::vec3 min{std::numeric_limits<float>::max()};
  glm::vec3 max{-std::numeric_limits<float>::max()};

  bool empty() const { return min.x > max.x; }
  void add(const glm::vec3& p);
  void add(const Aabb& other);
  glm::vec3 center() const { return (min + max) * 0.5f; }
  glm::vec3 extent() const { return max - min; }
  // The box around this one after `transform`.
  Aabb transformed(const glm::mat4& transform) const;
};

struct Sphere {
  glm::vec3 center{0.0f};
  float radius = 0;
};

bool touches(const Aabb& box, const Sphere& sphere);

// Six inward-facing planes (xyz normal, w offset) taken from a view-projection matrix.
class Frustum {
 public:
  Frustum() = default;
  explicit Frustum(const glm::mat4& viewProjection);
  bool intersects(const Aabb& box) const;
  bool intersects(const Sphere& sphere) const;

 private:
  glm::vec4 planes_[6]{};
};

// A rectangle of the screen in normalised device coordinates (-1..1, origin bottom left).
struct NdcRect {
  glm::vec2 min{1.0f};
  glm::vec2 max{-1.0f};

  bool empty() const { return !(min.x < max.x && min.y < max.y); }
};

// The part of the screen that `box` (in its own space) covers, seen through `modelViewProjection`,
// cut to the screen: what lies behind the near plane is cut away, so a box the eye stands in
// reaches the screen's edges. Empty when none of it is in front of the eye and on the screen.
NdcRect screenBounds(const Aabb& box, const glm::mat4& modelViewProjection);

// The rectangle (x, y, width, height) both cover, or zero size.
glm::ivec4 overlap(const glm::ivec4& a, const glm::ivec4& b);

// The rows of `viewport` where the sky may show through: a band of rows is hidden when its four
// corners' rays from `eye` all meet the ground cover, since the ground between them is then
// covered too. The top rows from the lowest band not hidden; zero size when every band is hidden.
glm::ivec4 skyArea(const glm::mat4& viewProjection, const glm::vec3& eye, const glm::ivec4& viewport,
                   const GroundCover& ground);

// View from `eye` looking along `forward` with `up`, left-handed (x right, y up, z forward).
glm::mat4 viewMatrix(const glm::vec3& eye, const glm::vec3& forward, const glm::vec3& up);
// Vertical field of view in degrees; depth maps to -1..1 (GL).
glm::mat4 perspectiveMatrix(float fovYDegrees, float aspect, float nearClip, float farClip);
// halfHeight: half the visible height in world units.
glm::mat4 orthographicMatrix(float halfHeight, float aspect, float nearClip, float farClip);
// `projection` with `viewPlane` (view space, normal · x + d >= 0 kept) as its near plane, the far
// plane tilted through the frustum's far corner to keep depth in range. A plane the eye stands
// on the kept side of leaves `projection` as it is.
glm::mat4 obliqueNearPlane(const glm::mat4& projection, const glm::vec4& viewPlane);

}  // namespace mz::platform
