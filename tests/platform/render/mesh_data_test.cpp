// The built-in shapes: closed, facing outwards (the renderer culls back faces), with unit normals.
#include "platform/render/mesh_data.h"

#include <gtest/gtest.h>

#include <functional>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/procedural_textures.h"

namespace mz::platform {
namespace {

// Each built-in shape is built by the factory stored in its case, and the tests judge only the
// resulting vertices and indices: winding against position and normals, then bounds against the
// nominal size. The later tests apply the same cross-product reasoning to the quad and to meshes
// merged under a transform. The last one averages rows of the generated wall and floor textures to
// compare their brightness.
struct ShapeCase {
  const char* name;
  std::function<MeshData()> make;
  glm::vec3 extent;
};

class BuiltinShape : public ::testing::TestWithParam<ShapeCase> {};

// The cross product of two edges gives the face normal implied by the winding, with twice the
// triangle's area as its length, so a near-zero length means collapsed corners. The shapes are
// centred on the origin, so the centroid doubles as the outward direction to compare with.
TEST_P(BuiltinShape, FacesPointOutOfTheShape) {
  const MeshData mesh = GetParam().make();
  ASSERT_FALSE(mesh.indices.empty());
  ASSERT_EQ(mesh.indices.size() % 3, 0u);
  for (size_t i = 0; i < mesh.indices.size(); i += 3) {
    const Vertex& a = mesh.vertices[mesh.indices[i]];
    const Vertex& b = mesh.vertices[mesh.indices[i + 1]];
    const Vertex& c = mesh.vertices[mesh.indices[i + 2]];
    const glm::vec3 faceNormal = glm::cross(b.position - a.position, c.position - a.position);
    ASSERT_GT(glm::length(faceNormal), 1e-7f) << "degenerate triangle " << i / 3;
    const glm::vec3 centroid = (a.position + b.position + c.position) / 3.0f;
    // Every built-in shape is convex around its centre.
    EXPECT_GT(glm::dot(faceNormal, centroid), 0.0f) << "triangle " << i / 3 << " faces inwards";
    // Only the sign is compared, because on a curved surface the normal at a corner tilts away
    // from that of the flat face.
    EXPECT_GT(glm::dot(faceNormal, a.normal), 0.0f) << "triangle " << i / 3 << " disagrees with its normals";
  }
  for (const Vertex& v : mesh.vertices) EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
}

TEST_P(BuiltinShape, FillsItsNominalBox) {
  const Aabb box = GetParam().make().bounds();
  const glm::vec3 extent = GetParam().extent;
  for (int axis = 0; axis < 3; ++axis) {
    // Flat facets may stop slightly short of a curved outline, hence the wider slack on size than
    // on the centre.
    EXPECT_NEAR(box.extent()[axis], extent[axis], 0.02f) << "axis " << axis;
    EXPECT_NEAR(box.center()[axis], 0.0f, 1e-4f) << "axis " << axis;
  }
}

INSTANTIATE_TEST_SUITE_P(All, BuiltinShape,
                         ::testing::Values(ShapeCase{"cube", meshes::cube, {1, 1, 1}},
                                           ShapeCase{"sphere", [] { return meshes::sphere(); }, {1, 1, 1}},
                                           ShapeCase{"capsule", [] { return meshes::capsule(); }, {1, 2, 1}},
                                           ShapeCase{"cylinder", [] { return meshes::cylinder(); }, {1, 2, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Quad, FacesACameraLookingAlongZWhateverItsDivisions) {
  for (const int divisions : {1, 3}) {
    SCOPED_TRACE(divisions);
    const MeshData quad = meshes::quad(divisions);
    ASSERT_EQ(quad.triangleCount(), static_cast<size_t>(2 * divisions * divisions));
    float area = 0;
    for (size_t i = 0; i < quad.indices.size(); i += 3) {
      const glm::vec3 a = quad.vertices[quad.indices[i]].position, b = quad.vertices[quad.indices[i + 1]].position,
                      c = quad.vertices[quad.indices[i + 2]].position;
      // A viewer looking towards +z sees faces whose normals point to -z. With 3 divisions there
      // are 2 * 3 * 3 = 18 triangles, and each must pass.
      EXPECT_LT(glm::cross(b - a, c - a).z, 0.0f);
      area += 0.5f * glm::length(glm::cross(b - a, c - a));
    }
    EXPECT_NEAR(area, 1.0f, 1e-5f);  // the unit square, covered once
    // u grows to the viewer's right (+x), v upwards.
    for (const Vertex& v : quad.vertices) {
      EXPECT_FLOAT_EQ(v.uv.x, v.position.x + 0.5f);
      EXPECT_FLOAT_EQ(v.uv.y, v.position.y + 0.5f);
    }
  }
}

TEST(MeshAppend, NormalsStayPerpendicularUnderUnevenScale) {
  MeshData merged;
  // Read from right to left: the uneven scale applies first, then the turn of 0.7 radians about y,
  // and the translation at the call comes last.
  const glm::mat4 squash = glm::scale(glm::rotate(glm::mat4(1.0f), 0.7f, glm::vec3(0, 1, 0)), glm::vec3(4, 1, 0.25f));
  merged.append(meshes::cube(), glm::translate(glm::mat4(1.0f), glm::vec3(10, 0, 0)) * squash);
  merged.append(meshes::cube());
  // Each cube brings 24 vertices, four for each of its six faces, since corners can't be shared
  // between faces with different normals. Its 12 triangles take 36 indices, so index 36 opens the
  // second copy.
  ASSERT_EQ(merged.vertices.size(), 48u);
  EXPECT_EQ(merged.indices[36], 24u);  // the second copy's indices follow its vertices
  for (size_t i = 0; i < merged.indices.size(); i += 3) {
    const Vertex& a = merged.vertices[merged.indices[i]];
    const glm::vec3 e1 = merged.vertices[merged.indices[i + 1]].position - a.position;
    const glm::vec3 e2 = merged.vertices[merged.indices[i + 2]].position - a.position;
    // Edges are normalised first so that the tolerance measures an angle, whether the scale
    // stretched the edge by 4 or shrank it to a quarter.
    EXPECT_NEAR(glm::dot(a.normal, glm::normalize(e1)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::dot(a.normal, glm::normalize(e2)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(a.normal), 1.0f, 1e-4f);
  }
}

// Luminance of a row of texels, 0..255.
float rowBrightness(const std::vector<uint8_t>& rgba, int size, int row) {
  float sum = 0;
  for (int x = 0; x < size; ++x) {
    // Texels are four bytes each, stored row by row: row 6 of a 128-wide texture starts at byte 6
    // * 128 * 4 = 3072. Alpha is ignored, and the weights add up to 1, so white gives 255.
    const uint8_t* p = &rgba[(static_cast<size_t>(row) * size + x) * 4];
    sum += 0.3f * p[0] + 0.59f * p[1] + 0.11f * p[2];
  }
  return sum / static_cast<float>(size);
}

TEST(ProceduralTextures, WallsDarkenTowardsTheFloorAndFloorsStayLight) {
  constexpr int kSize = 128;
  const std::vector<uint8_t> wall = makeWallTexture(kSize);
  const std::vector<uint8_t> floor = makeFloorTexture(kSize);
  // The sizes must hold before rows are read, as rowBrightness indexes without a bounds check.
  ASSERT_EQ(wall.size(), size_t(kSize * kSize * 4));
  ASSERT_EQ(floor.size(), size_t(kSize * kSize * 4));
  // Rows away from the mortar lines: one near the bottom, one in the middle.
  EXPECT_LT(rowBrightness(wall, kSize, 6), rowBrightness(wall, kSize, kSize / 2 + 10) * 0.9f);
  EXPECT_GT(rowBrightness(floor, kSize, kSize / 2), 170.0f);
}

}  // namespace
}  // namespace mz::platform
