/*
 * Builds the ground around a maze as one mesh of flat boxes, drawn by a single renderer that casts
 * no shadow. Both entry points gather slabs in a MeshData, first the ring around a centred hole,
 * then move it into addLawnObject, which picks the material and creates the object. addTiledLawn
 * uses the same ring and fills its hole with a grid of small slabs.
 */
#include "scenes/lawn.h"

#include <algorithm>
#include <cmath>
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
  // Lowered by half the thickness so that the top face, not the middle, lies at centre.y: with
  // centre.y at 0 the slab reaches from -0.4 to 0.
  const glm::vec3 middle = centre + glm::vec3(x, -kThickness * 0.5f, z);
  lawn.append(platform::meshes::cube(),
              glm::scale(glm::translate(glm::mat4(1.0f), middle), glm::vec3(width, kThickness, depth)));
}

// A square `side` across, less a centred `hole`: four slabs round it. The strips beyond it in z
// span the whole side, those beside it in x only the hole's depth.
void addSlabsAround(platform::MeshData& lawn, const glm::vec3& centre, float side, glm::vec2 hole) {
  // A hole without area in either direction leaves one slab over the whole square.
  if (hole.x <= 0.0f || hole.y <= 0.0f) {
    addSlab(lawn, centre, 0.0f, 0.0f, side, side);
    return;
  }
  // For a side of 100 and a hole of 20 by 10, band is 45 and beside is 40. The z strips are
  // centred at 27.5 either way and cover 5 to 50; the x strips are centred at 30 and cover 10 to
  // 50. The slabs meet without overlapping as long as the hole fits inside the side.
  const float band = (side - hole.y) * 0.5f, beside = (side - hole.x) * 0.5f;
  addSlab(lawn, centre, 0.0f, (hole.y + band) * 0.5f, side, band);
  addSlab(lawn, centre, 0.0f, -(hole.y + band) * 0.5f, side, band);
  addSlab(lawn, centre, (hole.x + beside) * 0.5f, 0.0f, beside, hole.y);
  addSlab(lawn, centre, -(hole.x + beside) * 0.5f, 0.0f, beside, hole.y);
}

void addLawnObject(platform::SceneObject& parent, SceneRenderResources& resources, platform::MeshData lawn,
                   std::optional<platform::Color> litColour) {
  platform::MaterialDesc desc;
  desc.color = litColour.value_or(kLawn);
  // A given colour also switches lighting off; without one the lawn is kLawn and lit.
  desc.unlit = litColour.has_value();
  platform::SceneObject& object = parent.world().create("Lawn", &parent);
  object.addComponent<platform::MeshRenderer>(resources.mesh(std::move(lawn)), resources.material(desc)).castShadows =
      false;
}

}  // namespace

// The open lawn that every maze stands on, out to the horizon, so that no view ends in empty space.
void addLawn(platform::SceneObject& parent, SceneRenderResources& resources, const glm::vec3& centre, float side,
             glm::vec2 hole, std::optional<platform::Color> litColour) {
  platform::MeshData lawn;
  addSlabsAround(lawn, centre, side, hole);
  addLawnObject(parent, resources, std::move(lawn), litColour);
}

void addTiledLawn(platform::SceneObject& parent, SceneRenderResources& resources, const glm::vec3& centre, float side,
                  const LawnTiles& tiles) {
  // Written as negations so that a NaN also ends in the plain lawn, as do a tile of zero and the
  // default side of 0. The division below then has a positive divisor and gives at least one tile.
  if (!(tiles.tile > 0.0f) || !(tiles.side >= tiles.tile)) {
    addLawn(parent, resources, centre, side);
    return;
  }
  platform::MeshData lawn;
  // Halves round away from zero: a side of 25 with tiles of 10 gives 3 across, and the tiled
  // square becomes 30. The ring is cut to that rounded size, so no gap opens between them.
  const int across = static_cast<int>(std::lround(tiles.side / tiles.tile));
  const float tiled = static_cast<float>(across) * tiles.tile;
  addSlabsAround(lawn, centre, side, glm::vec2(tiled));
  const float reach = 0.5f * tiles.hole;
  for (int x = 0; x < across; ++x) {
    for (int z = 0; z < across; ++z) {
      const glm::vec2 middle = (glm::vec2(x, z) + 0.5f) * tiles.tile - 0.5f * tiled;
      // A tile is left out when its middle lies strictly inside the hole. With 4 tiles of 10 the
      // middles are -15, -5, 5 and 15, so a hole of 20 drops the inner four; a hole of 0 drops
      // none.
      if (std::abs(middle.x) < reach && std::abs(middle.y) < reach) continue;
      addSlab(lawn, centre, middle.x, middle.y, tiles.tile, tiles.tile);
    }
  }
  addLawnObject(parent, resources, std::move(lawn), std::nullopt);
}

}  // namespace mz::scenes
