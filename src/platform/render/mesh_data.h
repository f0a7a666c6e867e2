// Vertex data of meshes and the built-in shapes. Winding: seen from outside a face, (b - a) x (c - a)
// points out of it (left-handed world, so front faces run clockwise on screen).
#pragma once

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "platform/render/render_math.h"

namespace mz::platform {

struct Vertex {
  glm::vec3 position{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  glm::vec2 uv{0.0f};
  glm::vec4 color{1.0f};  // multiplies the material colour
};

struct MeshData {
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;  // triangles

  // Appends `other` moved by `transform` (normals follow the inverse transpose).
  void append(const MeshData& other, const glm::mat4& transform = glm::mat4(1.0f));
  Aabb bounds() const;
  size_t triangleCount() const { return indices.size() / 3; }
};

namespace meshes {

// A unit cube centred on the origin; each face maps the whole uv square.
MeshData cube();
// A unit square in the xy plane facing -z (towards a camera that looks along +z), cut into
// `divisions` × `divisions` squares where lights summed per vertex must reach into it.
MeshData quad(int divisions = 1);
// Radius 0.5, centred on the origin.
MeshData sphere(int segments = 24, int rings = 16);
// Along y: total height 2 (the hemispheres included), radius 0.5, centred on the origin.
MeshData capsule(int segments = 20, int ringsPerCap = 6, float radius = 0.5f, float height = 2.0f);
// Along y: height 2, radius 0.5, centred on the origin, with flat caps.
MeshData cylinder(int segments = 24);

}  // namespace meshes
}  // namespace mz::platform
