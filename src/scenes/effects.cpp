/*
 * Generates the effect meshes from triangles and ring bands, and sets up particle systems that
 * draw such meshes in glowing colours. Solid shapes go through addTriangle, which gives each face
 * its own vertices and normal; round ones go through addBand, which shares vertices between
 * neighbouring segments and carries the fade in vertex alpha. The mesh functions only return data
 * and touch no scene. addParticles is the step that creates an object, registers mesh and
 * materials with its render resources and attaches the system.
 */
#include "scenes/effects.h"

#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/render/particle_system.h"
#include "scenes/scene_resources.h"

namespace mz::scenes {
namespace {

using platform::MeshData;

constexpr int kRoundSegments = 20;

// A flat-shaded triangle whose front faces `outward`.
void addTriangle(MeshData& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, const glm::vec3& outward) {
  glm::vec3 normal = glm::cross(b - a, c - a);
  // The caller need not care about winding: if the normal points against `outward`, exchanging b
  // and c reverses it, and negating it saves a second cross product. The three points must not lie
  // on one line, as a zero normal cannot be normalised.
  if (glm::dot(normal, outward) < 0.0f) std::swap(b, c), normal = -normal;
  normal = glm::normalize(normal);
  const auto first = static_cast<uint32_t>(mesh.vertices.size());
  // Corners are not shared with neighbouring triangles, because each face needs its own normal to
  // look flat.
  for (const glm::vec3& p : {a, b, c}) mesh.vertices.push_back({p, normal});
  mesh.indices.insert(mesh.indices.end(), {first, first + 1, first + 2});
}

// Splits along the diagonal a–c, so the corners must be given in order round the edge, in either
// direction.
void addQuad(MeshData& mesh, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
             const glm::vec3& outward) {
  addTriangle(mesh, a, b, c, outward);
  addTriangle(mesh, a, c, d, outward);
}

// One flat arrow in the xy plane, `depth` thick along z.
MeshData flatArrow(float depth) {
  constexpr float kHeadWidth = 0.5f, kHeadHeight = 0.5f, kShaftWidth = 0.17f;
  // The outline, counter-clockwise seen from -z: tip, head, shaft.
  const std::array<glm::vec2, 7> outline{{{0.0f, 0.0f},
                                          {kHeadWidth, kHeadHeight},
                                          {kShaftWidth, kHeadHeight},
                                          {kShaftWidth, 1.0f},
                                          {-kShaftWidth, 1.0f},
                                          {-kShaftWidth, kHeadHeight},
                                          {-kHeadWidth, kHeadHeight}}};
  MeshData mesh;
  const float half = 0.5f * depth;
  // Builds the two flat faces. The sign of z also gives the direction each one faces, so `depth`
  // must be greater than zero.
  for (const float z : {-half, half}) {
    const auto at = [&](int i) { return glm::vec3(outline[static_cast<size_t>(i)], z); };
    const glm::vec3 out{0.0f, 0.0f, z};
    // The head is the triangle of points 0, 1 and 6, and the shaft the rectangle 2 to 5. Points 2
    // and 5 lie on the head's base at y = 0.5, so the two pieces meet without overlapping.
    addTriangle(mesh, at(0), at(1), at(6), out);
    addQuad(mesh, at(2), at(3), at(4), at(5), out);
  }
  const glm::vec3 centre{0.0f, 0.55f, 0.0f};
  for (size_t i = 0; i < outline.size(); ++i) {
    const glm::vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
    const glm::vec2 edge = b - a;
    glm::vec3 out{edge.y, -edge.x, 0.0f};
    if (glm::dot(out, glm::vec3(a, 0.0f) - centre) < 0.0f) out = -out;
    addQuad(mesh, {a, -half}, {b, -half}, {b, half}, {a, half}, out);
  }
  return mesh;
}

// A ring of quads between radii and heights, vertex alpha from `alphaIn` to `alphaOut`.
void addBand(MeshData& mesh, float r0, float y0, float alpha0, float r1, float y1, float alpha1) {
  const auto first = static_cast<uint32_t>(mesh.vertices.size());
  // Runs one step past the last segment, so the seam has its own pair of vertices at the starting
  // angle. That makes 21 pairs, or 42 vertices, and the last segment's v + 3 is 41, the final one.
  for (int i = 0; i <= kRoundSegments; ++i) {
    const float a = glm::two_pi<float>() * static_cast<float>(i) / kRoundSegments;
    const glm::vec3 dir{std::cos(a), 0.0f, std::sin(a)};
    // Equal radii mean an upright wall, whose normals point away from the axis; other bands count
    // as lying flat and face up. The comparison is exact, so a caller wanting a wall must pass the
    // same value for both radii.
    const glm::vec3 normal = r0 == r1 ? dir : glm::vec3(0.0f, 1.0f, 0.0f);
    mesh.vertices.push_back({dir * r0 + glm::vec3(0.0f, y0, 0.0f), normal, {}, {1.0f, 1.0f, 1.0f, alpha0}});
    mesh.vertices.push_back({dir * r1 + glm::vec3(0.0f, y1, 0.0f), normal, {}, {1.0f, 1.0f, 1.0f, alpha1}});
  }
  for (uint32_t i = 0; i < kRoundSegments; ++i) {
    const uint32_t v = first + 2 * i;
    mesh.indices.insert(mesh.indices.end(), {v, v + 1, v + 3, v, v + 3, v + 2});
  }
}

}  // namespace

MeshData exitArrowMesh() {
  constexpr float kDepth = 0.16f;
  MeshData mesh = flatArrow(kDepth);
  mesh.append(flatArrow(kDepth), glm::rotate(glm::mat4(1.0f), glm::half_pi<float>(), {0.0f, 1.0f, 0.0f}));
  return mesh;
}

MeshData lightColumnMesh(float radius, float height) {
  MeshData mesh;
  // The wide tube starts at alpha 0.7. The core inside it starts at 1 and has faded out by 0.7 of
  // the height, so the light narrows and brightens towards the foot.
  addBand(mesh, radius, 0.0f, 0.7f, radius, height, 0.0f);
  addBand(mesh, 0.45f * radius, 0.0f, 1.0f, 0.45f * radius, 0.7f * height, 0.0f);
  return mesh;
}

MeshData floorMarkMesh(float radius) {
  MeshData mesh;
  // An inner radius of 0 draws the inner vertices together at the centre, which turns the band
  // into a disc. It stops at 0.78 of the radius and the ring begins at 0.80, leaving a thin dark
  // gap between them.
  addBand(mesh, 0.0f, 0.0f, 0.35f, 0.78f * radius, 0.0f, 0.12f);
  addBand(mesh, 0.80f * radius, 0.0f, 1.0f, radius, 0.0f, 1.0f);
  return mesh;
}

MeshData sparkMesh() {
  MeshData mesh;
  const std::array<glm::vec3, 4> rim{{{1, 0, 0}, {0, 0, 1}, {-1, 0, 0}, {0, 0, -1}}};
  for (size_t i = 0; i < rim.size(); ++i) {
    const glm::vec3 a = rim[i], b = rim[(i + 1) % rim.size()];
    // The sum of two neighbouring rim points and the apex points straight out through their face,
    // since the shape is centred on the origin. Four sides with two apexes each give eight faces.
    for (const float y : {1.0f, -1.0f}) addTriangle(mesh, a, b, {0.0f, y, 0.0f}, a + b + glm::vec3(0.0f, y, 0.0f));
  }
  return mesh;
}

MeshData confettiMesh() { return platform::meshes::quad(); }

platform::MaterialDesc glowMaterial(const platform::Color& colour) {
  platform::MaterialDesc desc;
  desc.color = colour;
  desc.additive = true;
  return desc;
}

platform::ParticleSystem& addParticles(platform::SceneObject& parent, const char* name, int capacity, MeshData mesh,
                                       std::span<const platform::Color> colours) {
  platform::SceneObject& object = parent.world().create(name, &parent);
  SceneRenderResources& resources = renderResourcesOn(object);
  auto& system = object.addComponent<platform::ParticleSystem>(capacity);
  system.mesh = resources.mesh(std::move(mesh));
  // Stops at the shorter of the two lists: surplus colours are ignored, and slots without a colour
  // keep what the system gave them.
  for (size_t i = 0; i < colours.size() && i < system.colours.size(); ++i) {
    system.colours[i] = resources.material(glowMaterial(colours[i]));
  }
  return system;
}

}  // namespace mz::scenes
