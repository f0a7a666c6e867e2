/*
 * Computes bounds, visibility tests and camera matrices for left-handed views with clip depth from
 * -1 to 1. Boxes grow from an inverted empty state, are moved by a transform and then tested
 * against frustum planes or projected to a screen rectangle. The matrix builders supply the
 * projections those tests are derived from, and the sky test runs the other way, casting rays back
 * from the screen through the inverse matrix. Matrices are indexed column first, as glm stores
 * them, so a row has to be gathered across four columns.
 */
#include "platform/render/render_math.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace mz::platform {

// The default box is inverted, so the first point becomes both its min and its max.
void Aabb::add(const glm::vec3& p) {
  min = glm::min(min, p);
  max = glm::max(max, p);
}

void Aabb::add(const Aabb& other) {
  // An empty box's corners are the inverted float extremes; adding them would stretch this box
  // over the whole float range.
  if (other.empty()) return;
  add(other.min);
  add(other.max);
}

Aabb Aabb::transformed(const glm::mat4& transform) const {
  if (empty()) return *this;
  // Arvo's method: the new box is the centre moved plus the extents through |M|.
  const glm::vec3 center = glm::vec3(transform * glm::vec4(this->center(), 1.0f));
  const glm::vec3 half = extent() * 0.5f;
  glm::vec3 newHalf(0.0f);
  for (int row = 0; row < 3; ++row) {
    // Absolute values keep each half size from cancelling out under rotation: a quarter turn about
    // y simply swaps the x and z halves. The fourth row is ignored, so the transform has to be
    // affine.
    for (int col = 0; col < 3; ++col) newHalf[row] += std::abs(transform[col][row]) * half[col];
  }
  Aabb out;
  out.min = center - newHalf;
  out.max = center + newHalf;
  return out;
}

NdcRect screenBounds(const Aabb& box, const glm::mat4& modelViewProjection) {
  NdcRect out;
  if (box.empty()) return out;
  glm::vec4 corners[8];
  for (int i = 0; i < 8; ++i) {
    // Bits 0, 1 and 2 of i choose max over min for x, y and z: 5 is max x, min y, max z. Corners
    // whose numbers differ in one bit share an edge, which the loop below relies on.
    const glm::vec3 p(i & 1 ? box.max.x : box.min.x, i & 2 ? box.max.y : box.min.y, i & 4 ? box.max.z : box.min.z);
    corners[i] = modelViewProjection * glm::vec4(p, 1.0f);
  }
  // Starts inverted, so if no point is added the result still counts as empty.
  glm::vec2 low(std::numeric_limits<float>::max()), high(-std::numeric_limits<float>::max());
  const auto add = [&](const glm::vec4& clip) {
    // Dividing by a w near zero would throw the point far off, and a negative w would mirror it.
    if (clip.w <= 1e-6f) return;
    const glm::vec2 p = glm::vec2(clip) / clip.w;
    low = glm::min(low, p);
    high = glm::max(high, p);
  };
  // In front of the near plane where z + w >= 0; the box's hull cut there is the hull of the
  // corners in front and the points where its edges cross the plane.
  const auto front = [](const glm::vec4& c) { return c.z + c.w; };
  for (int i = 0; i < 8; ++i) {
    if (front(corners[i]) >= 0) add(corners[i]);
    for (int axis = 1; axis < 8; axis <<= 1) {
      // Each edge is taken once, from the end whose bit is clear.
      if (i & axis) continue;
      const glm::vec4& a = corners[i];
      const glm::vec4& b = corners[i | axis];
      const float da = front(a), db = front(b);
      // Opposite sides of the plane mean da - db cannot be zero. With da = 3 and db = -1 the cut
      // lies 0.75 of the way from a to b.
      if ((da >= 0) != (db >= 0)) add(a + (b - a) * (da / (da - db)));
    }
  }
  // A box wholly off one side ends up inverted: x from 1.5 to 2 becomes min 1.5, max 1, which is
  // empty.
  out.min = glm::max(low, glm::vec2(-1.0f));
  out.max = glm::min(high, glm::vec2(1.0f));
  return out;
}

Frustum::Frustum(const glm::mat4& m) {
  // Gribb and Hartmann: planes from the rows of the clip matrix (GL depth -1..1).
  const glm::vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
  const glm::vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
  const glm::vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
  const glm::vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
  planes_[0] = row3 + row0;
  planes_[1] = row3 - row0;
  planes_[2] = row3 + row1;
  planes_[3] = row3 - row1;
  planes_[4] = row3 + row2;
  planes_[5] = row3 - row2;
  for (glm::vec4& plane : planes_) {
    const float length = glm::length(glm::vec3(plane));
    // Unit normals make w a distance, which the sphere test compares with a radius. A zero normal
    // is left alone rather than divided into NaN.
    if (length > 0) plane /= length;
  }
}

bool Frustum::intersects(const Aabb& box) const {
  if (box.empty()) return false;
  for (const glm::vec4& plane : planes_) {
    // The corner farthest along the plane's normal.
    const glm::vec3 corner(plane.x >= 0 ? box.max.x : box.min.x, plane.y >= 0 ? box.max.y : box.min.y,
                           plane.z >= 0 ? box.max.z : box.min.z);
    // If even this corner is outside, the whole box is. The test errs towards true: a box near a
    // frustum corner can pass every plane without being inside. A default Frustum has zero planes
    // and rejects no box that isn't empty.
    if (glm::dot(glm::vec3(plane), corner) + plane.w < 0) return false;
  }
  return true;
}

bool Frustum::intersects(const Sphere& sphere) const {
  for (const glm::vec4& plane : planes_) {
    if (glm::dot(glm::vec3(plane), sphere.center) + plane.w < -sphere.radius) return false;
  }
  return true;
}

glm::mat4 viewMatrix(const glm::vec3& eye, const glm::vec3& forward, const glm::vec3& up) {
  // The up vector must not be parallel to forward, or the cross products that build the axes
  // vanish.
  return glm::lookAtLH(eye, eye + forward, up);
}

glm::mat4 perspectiveMatrix(float fovYDegrees, float aspect, float nearClip, float farClip) {
  // The tangent of half the angle is zero at 0 degrees and unbounded at 180, so both ends are cut
  // off. The aspect is a divisor and is kept above zero as well.
  const float fov = glm::radians(std::clamp(fovYDegrees, 1.0f, 179.0f));
  return glm::perspectiveLH_NO(fov, std::max(aspect, 1e-4f), nearClip, farClip);
}

glm::mat4 orthographicMatrix(float halfHeight, float aspect, float nearClip, float farClip) {
  const float halfWidth = halfHeight * aspect;
  return glm::orthoLH_NO(-halfWidth, halfWidth, -halfHeight, halfHeight, nearClip, farClip);
}

glm::mat4 obliqueNearPlane(const glm::mat4& projection, const glm::vec4& viewPlane) {
  // The eye is the origin of view space, so w alone is the plane's value there.
  if (viewPlane.w >= 0.0f) return projection;
  const auto sign = [](float v) { return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f); };
  const glm::vec4 corner = glm::inverse(projection) * glm::vec4(sign(viewPlane.x), sign(viewPlane.y), 1.0f, 1.0f);
  const glm::vec4 wRow(projection[0][3], projection[1][3], projection[2][3], projection[3][3]);
  // Scaled so that depth is exactly 1 at that far corner: 2w - w = w. The corner needs no division
  // by its own w, which cancels out of the ratio.
  const float scale = 2.0f * glm::dot(wRow, corner) / glm::dot(viewPlane, corner);
  // Makes z + w equal to scale times the plane, so the ordinary near clip cuts along it. Replacing
  // only the z row leaves every point at the same place on the screen.
  const glm::vec4 zRow = scale * viewPlane - wRow;
  glm::mat4 oblique = projection;
  for (int column = 0; column < 4; ++column) oblique[column][2] = zRow[column];
  return oblique;
}

bool touches(const Aabb& box, const Sphere& sphere) {
  // Clamping gives the box's point closest to the centre. Exact contact counts as touching.
  const glm::vec3 nearest = glm::clamp(sphere.center, box.min, box.max);
  const glm::vec3 away = nearest - sphere.center;
  return !box.empty() && glm::dot(away, away) <= sphere.radius * sphere.radius;
}

glm::ivec4 overlap(const glm::ivec4& a, const glm::ivec4& b) {
  const glm::ivec2 low = glm::max(glm::ivec2(a), glm::ivec2(b));
  const glm::ivec2 high = glm::min(glm::ivec2(a) + glm::ivec2(a.z, a.w), glm::ivec2(b) + glm::ivec2(b.z, b.w));
  // Rectangles that only share an edge do not overlap: x from 0 to 10 and from 10 to 15 gives zero
  // size.
  return high.x > low.x && high.y > low.y ? glm::ivec4(low, high - low) : glm::ivec4(0);
}

namespace {

constexpr int kSkyBandRows = 8;

// Whether the ray from `eye` through the far plane's point at `ndc` meets the covered ground.
bool meetsCover(const glm::mat4& inverse, const glm::vec3& eye, glm::vec2 ndc, const GroundCover& ground) {
  const glm::vec4 far = inverse * glm::vec4(ndc, 1.0f, 1.0f);
  if (far.w == 0.0f) return false;
  const glm::vec3 direction = glm::vec3(far) / far.w - eye;
  const float drop = ground.height - eye.y;
  // Level or rising rays and an eye at or below the ground cannot meet it from above. Past this
  // test both values are negative, so along is positive: 2 above the ground with direction y = -8
  // gives 0.25.
  if (direction.y >= 0.0f || drop >= 0.0f) return false;
  const float along = drop / direction.y;  // 1 at the far plane, beyond which nothing is drawn
  if (along > 1.0f) return false;
  const glm::vec3 hit = eye + direction * along;
  return hit.x >= ground.min.x && hit.x <= ground.max.x && hit.z >= ground.min.y && hit.z <= ground.max.y;
}

}  // namespace

glm::ivec4 skyArea(const glm::mat4& viewProjection, const glm::vec3& eye, const glm::ivec4& viewport,
                   const GroundCover& ground) {
  // The unchanged viewport means sky everywhere. A height of zero has to leave here because
  // edgeCovered divides by it.
  if (ground.empty() || viewport.w <= 0) return viewport;
  const glm::mat4 inverse = glm::inverse(viewProjection);
  const auto edgeCovered = [&](int row) {
    const float y = -1.0f + 2.0f * static_cast<float>(row) / static_cast<float>(viewport.w);
    return meetsCover(inverse, eye, {-1.0f, y}, ground) && meetsCover(inverse, eye, {1.0f, y}, ground);
  };
  int lowestShown = viewport.w;
  bool belowCovered = edgeCovered(0);
  for (int bottom = 0; bottom < viewport.w; bottom += kSkyBandRows) {
    const int top = std::min(bottom + kSkyBandRows, viewport.w);
    const bool topCovered = edgeCovered(top);
    // A band needs both its edges covered. The minimum keeps the lowest open band, so covered
    // bands above it stay part of the area; if the band from row 40 of 100 is the first open one,
    // the result is the top 60 rows.
    if (!(belowCovered && topCovered)) lowestShown = std::min(lowestShown, bottom);
    belowCovered = topCovered;
  }
  if (lowestShown >= viewport.w) return glm::ivec4(0);
  return {viewport.x, viewport.y + lowestShown, viewport.z, viewport.w - lowestShown};
}

}  // namespace mz::platform
