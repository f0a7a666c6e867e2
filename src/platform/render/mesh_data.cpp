#include "platform/render/mesh_data.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/mat3x3.hpp>

namespace mz::platform {

void MeshData::append(const MeshData& other, const glm::mat4& transform) {
  const auto base = static_cast<uint32_t>(vertices.size());
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
  // Grow geometrically: many appends in a row (a static batch) must not copy every time.
  if (vertices.capacity() < vertices.size() + other.vertices.size()) {
    vertices.reserve(std::max(vertices.size() + other.vertices.size(), vertices.capacity() * 2));
  }
  for (Vertex v : other.vertices) {
    v.position = glm::vec3(transform * glm::vec4(v.position, 1.0f));
    const glm::vec3 n = normalMatrix * v.normal;
    const float length = glm::length(n);
    v.normal = length > 0 ? n / length : glm::vec3(0, 1, 0);
    vertices.push_back(v);
  }
  if (indices.capacity() < indices.size() + other.indices.size()) {
    indices.reserve(std::max(indices.size() + other.indices.size(), indices.capacity() * 2));
  }
  for (uint32_t i : other.indices) indices.push_back(base + i);
}

Aabb MeshData::bounds() const {
  Aabb box;
  for (const Vertex& v : vertices) box.add(v.position);
  return box;
}

namespace meshes {
namespace {

// A unit square around `center` facing `normal`, spanned by `right` (normal × up) and `up` as seen
// from outside, cut into `divisions` × `divisions` squares.
void addFace(MeshData& mesh, const glm::vec3& center, const glm::vec3& normal, const glm::vec3& up, int divisions = 1) {
  const glm::vec3 right = glm::cross(normal, up);
  const auto base = static_cast<uint32_t>(mesh.vertices.size());
  const int n = std::max(divisions, 1);
  const auto corners = static_cast<uint32_t>(n + 1);
  for (int row = 0; row <= n; ++row) {
    for (int column = 0; column <= n; ++column) {
      const glm::vec2 uv(static_cast<float>(column) / static_cast<float>(n),
                         static_cast<float>(row) / static_cast<float>(n));
      mesh.vertices.push_back({center + right * (uv.x - 0.5f) + up * (uv.y - 0.5f), normal, uv});
    }
  }
  for (uint32_t row = 0; row < static_cast<uint32_t>(n); ++row) {
    for (uint32_t column = 0; column < static_cast<uint32_t>(n); ++column) {
      const uint32_t a = base + row * corners + column, b = a + 1, d = a + corners, c = d + 1;
      mesh.indices.insert(mesh.indices.end(), {a, c, b, a, d, c});
    }
  }
}

// A point of a profile revolved about y: radius, height, the normal in the (radial, y) plane, v.
struct ProfilePoint {
  float radius, y, normalRadial, normalY, v;
};

// Revolves a top-to-bottom profile about the y axis. Consecutive points at the same place start a
// new band with a hard edge (caps), so no triangles join them.
MeshData revolve(const std::vector<ProfilePoint>& profile, int segments) {
  MeshData mesh;
  segments = std::max(segments, 3);
  const int columns = segments + 1;
  for (const ProfilePoint& p : profile) {
    for (int j = 0; j < columns; ++j) {
      const float phi = glm::two_pi<float>() * static_cast<float>(j) / static_cast<float>(segments);
      const float c = std::cos(phi), s = std::sin(phi);
      const glm::vec3 normal = glm::normalize(glm::vec3(p.normalRadial * c, p.normalY, p.normalRadial * s));
      mesh.vertices.push_back(
          {{p.radius * c, p.y, p.radius * s}, normal, {static_cast<float>(j) / static_cast<float>(segments), p.v}});
    }
  }
  for (size_t i = 0; i + 1 < profile.size(); ++i) {
    const ProfilePoint& upper = profile[i];
    const ProfilePoint& lower = profile[i + 1];
    if (upper.radius == lower.radius && upper.y == lower.y) continue;
    for (int j = 0; j < segments; ++j) {
      const auto a = static_cast<uint32_t>(i * columns + j);
      const uint32_t b = a + 1;
      const auto d = static_cast<uint32_t>((i + 1) * columns + j);
      const uint32_t c = d + 1;
      if (upper.radius > 1e-6f) mesh.indices.insert(mesh.indices.end(), {a, b, d});
      if (lower.radius > 1e-6f) mesh.indices.insert(mesh.indices.end(), {b, c, d});
    }
  }
  return mesh;
}

// Points of a circular arc from angle `from` to `to` (0 = up, pi = down) around height `centerY`;
// v runs from 1 at `top` down to 0 at `top - totalHeight`.
void addArc(std::vector<ProfilePoint>& profile, float radius, float centerY, float from, float to, int steps, float top,
            float totalHeight) {
  for (int i = 0; i <= steps; ++i) {
    const float t = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
    const float y = centerY + radius * std::cos(t);
    profile.push_back({radius * std::sin(t), y, std::sin(t), std::cos(t), 1.0f - (top - y) / totalHeight});
  }
}

}  // namespace

MeshData cube() {
  MeshData mesh;
  const glm::vec3 x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
  addFace(mesh, x * 0.5f, x, y);
  addFace(mesh, -x * 0.5f, -x, y);
  addFace(mesh, z * 0.5f, z, y);
  addFace(mesh, -z * 0.5f, -z, y);
  addFace(mesh, y * 0.5f, y, z);
  addFace(mesh, -y * 0.5f, -y, -z);
  return mesh;
}

MeshData quad(int divisions) {
  MeshData mesh;
  addFace(mesh, glm::vec3(0.0f), glm::vec3(0, 0, -1), glm::vec3(0, 1, 0), divisions);
  return mesh;
}

MeshData sphere(int segments, int rings) {
  rings = std::max(rings, 2);
  std::vector<ProfilePoint> profile;
  addArc(profile, 0.5f, 0.0f, 0.0f, glm::pi<float>(), rings, 0.5f, 1.0f);
  return revolve(profile, segments);
}

MeshData capsule(int segments, int ringsPerCap, float radius, float height) {
  radius = std::max(radius, 1e-3f);
  height = std::max(height, 2.0f * radius);
  const float half = height * 0.5f;
  std::vector<ProfilePoint> profile;
  const int steps = std::max(ringsPerCap, 1);
  addArc(profile, radius, half - radius, 0.0f, glm::half_pi<float>(), steps, half, height);
  addArc(profile, radius, -half + radius, glm::half_pi<float>(), glm::pi<float>(), steps, half, height);
  return revolve(profile, segments);
}

MeshData cylinder(int segments) {
  const std::vector<ProfilePoint> profile = {
      {0.0f, 1.0f, 0, 1, 1},   {0.5f, 1.0f, 0, 1, 1},    // top cap
      {0.5f, 1.0f, 1, 0, 1},   {0.5f, -1.0f, 1, 0, 0},   // side
      {0.5f, -1.0f, 0, -1, 0}, {0.0f, -1.0f, 0, -1, 0},  // bottom cap
  };
  return revolve(profile, segments);
}

}  // namespace meshes
}  // namespace mz::platform
