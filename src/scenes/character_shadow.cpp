/*
 * Silences the shadow casting of a character's whole subtree, then parents one flat, textured quad
 * to the character. The casting is switched off before the renderer is looked up, so it stays off
 * even where there is no renderer and no disc is made. The disc follows the character through the
 * scene tree and needs no update of its own. Its texture is computed in code and handed, with its
 * material, to the render resources kept for the character.
 */
#include "scenes/character_shadow.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer.h"
#include "scenes/scene_resources.h"

namespace mz::scenes {
namespace {

constexpr int kDiscTexels = 32;
constexpr float kDiscMetres = 1.1f;
constexpr float kDarkest = 0.5f;  // alpha at the centre

// Black, its alpha falling smoothly from the centre to nothing at the rim.
std::vector<uint8_t> discTexture() {
  std::vector<uint8_t> rgba(static_cast<size_t>(kDiscTexels) * kDiscTexels * 4, 0);
  for (int y = 0; y < kDiscTexels; ++y) {
    for (int x = 0; x < kDiscTexels; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / kDiscTexels * 2.0f - 1.0f;
      const float v = (static_cast<float>(y) + 0.5f) / kDiscTexels * 2.0f - 1.0f;
      // Distance is measured from texel centres, so the pattern is symmetric. Texel (16, 16) has u
      // = v = 0.031, t = 0.956 and an alpha of 127; in the corners the distance exceeds 1 and the
      // clamp holds t at 0.
      const float t = std::clamp(1.0f - std::sqrt(u * u + v * v), 0.0f, 1.0f);
      // Only the fourth byte of each texel is written; the zero fill above has already made the
      // colour black.
      rgba[(static_cast<size_t>(y) * kDiscTexels + x) * 4 + 3] =
          static_cast<uint8_t>(std::lround(kDarkest * t * t * (3.0f - 2.0f * t) * 255.0f));
    }
  }
  return rgba;
}

void stopCasting(platform::SceneObject& object) {
  for (auto& component : object.components()) {
    if (auto* renderer = dynamic_cast<platform::MeshRenderer*>(component.get())) renderer->castShadows = false;
  }
  // Reaches only what exists now: a renderer added under the character later keeps its own
  // setting.
  for (platform::SceneObject* child : object.children()) stopCasting(*child);
}

}  // namespace

void addBlobShadow(platform::SceneObject& character) {
  stopCasting(character);
  const platform::Renderer* renderer = platform::rendererOf(character.world());
  if (!renderer) return;
  SceneRenderResources& resources = renderResourcesOn(character);
  platform::MaterialDesc desc;
  desc.color = {0, 0, 0, 1};
  desc.texture = resources.texture(kDiscTexels, discTexture());
  desc.transparent = true;
  desc.unlit = true;
  platform::SceneObject& disc = character.world().create("BlobShadow", &character);
  // Raised slightly from the character's origin, so that the disc does not share a plane with a
  // floor at that height and flicker against it.
  disc.setLocalPosition({0.0f, 0.03f, 0.0f});
  disc.setLocalRotation(platform::eulerDegrees(90.0f, 0.0f, 0.0f));
  disc.setLocalScale(glm::vec3(kDiscMetres));
  auto& quad = disc.addComponent<platform::MeshRenderer>(renderer->builtinMesh(platform::BuiltinMesh::Quad),
                                                         resources.material(desc));
  // The disc is created after the walk over the character's parts, so it has to be taken out of
  // the casters here.
  quad.castShadows = false;
  quad.receiveShadows = false;
}

}  // namespace mz::scenes
