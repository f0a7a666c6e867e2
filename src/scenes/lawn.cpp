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

}  // namespace

void addLawn(platform::SceneObject& parent, SceneRenderResources& resources, const glm::vec3& centre, float side) {
  platform::MeshData lawn;
  const glm::vec3 middle = centre - glm::vec3(0.0f, kThickness * 0.5f, 0.0f);
  lawn.append(platform::meshes::cube(),
              glm::scale(glm::translate(glm::mat4(1.0f), middle), glm::vec3(side, kThickness, side)));
  platform::MaterialDesc desc;
  desc.color = kLawn;
  platform::SceneObject& object = parent.world().create("Lawn", &parent);
  object.addComponent<platform::MeshRenderer>(resources.mesh(std::move(lawn)), resources.material(desc)).castShadows =
      false;
}

}  // namespace mz::scenes
