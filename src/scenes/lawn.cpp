#include "scenes/lawn.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/world.h"
#include "platform/render/mesh_data.h"
#include "platform/render/mesh_renderer.h"
#include "scenes/scene_resources.h"

namespace mz::scenes {
namespace {

constexpr platform::Color kLawn{0.40f, 0.60f, 0.33f, 1.0f};
constexpr float kThickness = 0.4f;

void addSlab(platform::MeshData& lawn, const glm::vec3& centre, float x, float z, float width, float depth) {
  const glm::vec3 middle = centre + glm::vec3(x, -kThickness * 0.5f, z);
  lawn.append(platform::meshes::cube(),
              glm::scale(glm::translate(glm::mat4(1.0f), middle), glm::vec3(width, kThickness, depth)));
}

}  // namespace

void addLawn(platform::SceneObject& parent, SceneRenderResources& resources, const glm::vec3& centre, float side,
             glm::vec2 hole, std::optional<platform::Color> litColour) {
  platform::MeshData lawn;
  if (hole.x <= 0.0f || hole.y <= 0.0f) {
    addSlab(lawn, centre, 0.0f, 0.0f, side, side);
  } else {
    // Four slabs round the hole: the strips beyond it in z span the whole side, those beside it in x
    // only the hole's depth.
    const float band = (side - hole.y) * 0.5f, beside = (side - hole.x) * 0.5f;
    addSlab(lawn, centre, 0.0f, (hole.y + band) * 0.5f, side, band);
    addSlab(lawn, centre, 0.0f, -(hole.y + band) * 0.5f, side, band);
    addSlab(lawn, centre, (hole.x + beside) * 0.5f, 0.0f, beside, hole.y);
    addSlab(lawn, centre, -(hole.x + beside) * 0.5f, 0.0f, beside, hole.y);
  }
  platform::MaterialDesc desc;
  desc.color = litColour.value_or(kLawn);
  desc.unlit = litColour.has_value();
  platform::SceneObject& object = parent.world().create("Lawn", &parent);
  object.addComponent<platform::MeshRenderer>(resources.mesh(std::move(lawn)), resources.material(desc)).castShadows =
      false;
}

}  // namespace mz::scenes
