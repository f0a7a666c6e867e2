#include "scenes/character_figure.h"

#include <array>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/world.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer.h"
#include "player/character_silhouette.h"
#include "player/material_mirror.h"
#include "scenes/scene_resources.h"
#include "shop/update_ethan_outfit.h"

namespace mz::scenes {

namespace {

using platform::BuiltinMesh;
using platform::Color;
using platform::MaterialHandle;
using platform::SceneObject;

// The outfits: sky blue (everyone's), then forest, crimson, sunset and midnight, each told
// apart at a glance in a corridor and in the shop's preview.
struct Outfit {
  Color color;
  Color emission;
};
constexpr std::array<Outfit, 5> kOutfits = {{
    {{0.16f, 0.55f, 0.78f, 1.0f}, {0, 0, 0, 0}},
    {{0.20f, 0.58f, 0.28f, 1.0f}, {0, 0, 0, 0}},
    {{0.80f, 0.16f, 0.20f, 1.0f}, {0, 0, 0, 0}},
    {{0.98f, 0.56f, 0.12f, 1.0f}, {0.98f, 0.40f, 0.05f, 0.25f}},
    {{0.20f, 0.14f, 0.38f, 1.0f}, {0.55f, 0.35f, 1.0f, 0.35f}},
}};
constexpr Color kSkin{0.96f, 0.79f, 0.64f, 1.0f};
constexpr Color kShoes{0.17f, 0.19f, 0.24f, 1.0f};
// By material index: yellow, white, blue.
constexpr std::array<Color, 3> kSpecksColours = {
    {{1.0f, 0.88f, 0.19f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, {0.35f, 0.75f, 1.0f, 1.0f}}};
constexpr Color kSpecksBlue = kSpecksColours[2];
constexpr Color kSilhouette{0.55f, 0.85f, 1.0f, 0.5f};

struct Looks {
  MaterialHandle outfit, skin, shoes, specks, silhouette;
  platform::MeshHandle capsule, sphere, cube, lenses, cap, nose;
  std::vector<MaterialHandle> clothes, specksColours;
};

// The small round parts' stand-ins where the figure is small on screen (the level's camera).
constexpr float kCoarseBelowPixels = 64.0f;

// Two flattened lenses side by side, one mesh so that one renderer wears the specks colour.
platform::MeshData lensesMesh(int segments, int rings) {
  platform::MeshData mesh;
  for (const float side : {-1.0f, 1.0f}) {
    const glm::mat4 lens =
        glm::scale(glm::translate(glm::mat4(1.0f), {side * 0.075f, 0.0f, 0.0f}), {0.1f, 0.075f, 0.05f});
    mesh.append(platform::meshes::sphere(segments, rings), lens);
  }
  return mesh;
}

// A dome with its peak ahead (+z), one mesh so that the cap is one draw in the outfit's colour.
platform::MeshData capMesh(int segments, int rings) {
  platform::MeshData mesh = platform::meshes::sphere(segments, rings);
  mesh.append(platform::meshes::cube(),
              glm::scale(glm::translate(glm::mat4(1.0f), {0.0f, 0.05f, 0.6f}), {0.76f, 0.16f, 0.54f}));
  return mesh;
}

Looks makeLooks(SceneObject& root) {
  Looks looks;
  SceneRenderResources& resources = renderResourcesOn(root);
  auto plain = [&](Color color) {
    platform::MaterialDesc desc;
    desc.color = color;
    return resources.material(desc);
  };
  for (const Outfit& outfit : kOutfits) {
    platform::MaterialDesc desc;
    desc.color = outfit.color;
    desc.emission = outfit.emission;
    looks.clothes.push_back(resources.material(desc));
  }
  for (const Color& colour : kSpecksColours) {
    platform::MaterialDesc glow;
    glow.color = colour;
    glow.emission = {colour.r, colour.g, colour.b, 1.2f};
    looks.specksColours.push_back(resources.material(glow));
  }
  looks.outfit = looks.clothes[0];
  looks.specks = looks.specksColours[2];
  looks.skin = plain(kSkin);
  looks.shoes = plain(kShoes);
  platform::MaterialDesc seeThrough;
  seeThrough.color = kSilhouette;
  seeThrough.transparent = true;
  seeThrough.unlit = true;
  looks.silhouette = resources.material(seeThrough);
  looks.lenses = resources.mesh(lensesMesh(14, 10), lensesMesh(8, 6), kCoarseBelowPixels);
  looks.cap = resources.mesh(capMesh(16, 10), capMesh(10, 6), kCoarseBelowPixels);
  looks.nose = resources.mesh(platform::meshes::sphere(8, 6));
  if (const platform::Renderer* renderer = platform::rendererOf(root.world())) {
    looks.capsule = renderer->builtinMesh(BuiltinMesh::Capsule);
    looks.sphere = renderer->builtinMesh(BuiltinMesh::Sphere);
    looks.cube = renderer->builtinMesh(BuiltinMesh::Cube);
  }
  return looks;
}

SceneObject& pivot(SceneObject& parent, const char* name, const glm::vec3& position) {
  SceneObject& o = parent.world().create(name, &parent);
  o.setLocalPosition(position);
  return o;
}

// A visible part, with its see-through twin for the silhouette camera.
platform::MeshRenderer& part(SceneObject& parent, const char* name, platform::MeshHandle mesh, MaterialHandle material,
                             const glm::vec3& position, const glm::vec3& scale, const Looks& looks) {
  SceneObject& o = pivot(parent, name, position);
  o.setLocalScale(scale);
  auto& twin = pivot(o, "Silhouette", glm::vec3(0.0f)).addComponent<platform::MeshRenderer>(mesh, looks.silhouette);
  twin.layers = player::kSilhouetteLayer;
  twin.castShadows = false;
  twin.receiveShadows = false;
  return o.addComponent<platform::MeshRenderer>(mesh, material);
}

// An arm hangs from its shoulder pivot; `side` is -1 for the left, +1 for the right.
void arm(SceneObject& body, const char* name, const char* sleeve, const char* hand, float side, const Looks& looks,
         player::MaterialMirror& outfit) {
  SceneObject& shoulder = pivot(body, name, {side * 0.30f, 0.50f, 0.0f});
  outfit.mirrors.push_back(
      &part(shoulder, sleeve, looks.capsule, looks.outfit, {0.0f, -0.24f, 0.0f}, {0.13f, 0.25f, 0.13f}, looks));
  part(shoulder, hand, looks.sphere, looks.skin, {0.0f, -0.52f, 0.0f}, glm::vec3(0.13f), looks);
}

// A leg hangs from its hip pivot; the shoe's sole is at the feet's level.
void leg(SceneObject& root, const char* name, const char* trouser, const char* shoe, float side, const Looks& looks,
         player::MaterialMirror& outfit) {
  SceneObject& hip = pivot(root, name, {side * 0.12f, 0.85f, 0.0f});
  outfit.mirrors.push_back(
      &part(hip, trouser, looks.capsule, looks.outfit, {0.0f, -0.40f, 0.0f}, {0.17f, 0.40f, 0.17f}, looks));
  part(hip, shoe, looks.cube, looks.shoes, {0.0f, -0.80f, 0.05f}, {0.16f, 0.10f, 0.28f}, looks);
}

// What gives the figure a front, from the game's camera high above too: a cap in the outfit's
// colour whose peak points ahead, a nose under the specks, and a dark pack on its back.
void front(SceneObject& body, SceneObject& head, const Looks& looks, player::MaterialMirror& outfit) {
  outfit.mirrors.push_back(
      &part(head, "Cap", looks.cap, looks.outfit, {0.0f, 0.25f, -0.01f}, {0.37f, 0.22f, 0.37f}, looks));
  part(head, "Nose", looks.nose, looks.skin, {0.0f, 0.13f, 0.17f}, glm::vec3(0.07f), looks);
  part(body, "Backpack", looks.cube, looks.shoes, {0.0f, 0.33f, -0.19f}, {0.32f, 0.36f, 0.14f}, looks);
}

}  // namespace

CharacterFigure buildCharacterFigure(SceneObject& root) {
  const Looks looks = makeLooks(root);
  auto& outfit = root.addComponent<player::MaterialMirror>();
  CharacterFigure figure;

  SceneObject& body = pivot(root, "Body", {0.0f, 0.85f, 0.0f});
  figure.body =
      &part(body, "EthanBodyRenderer", looks.capsule, looks.outfit, {0.0f, 0.27f, 0.0f}, {0.46f, 0.29f, 0.32f}, looks);
  outfit.source = figure.body;

  SceneObject& head = pivot(body, "Head", {0.0f, 0.58f, 0.0f});
  part(head, "HeadMesh", looks.sphere, looks.skin, {0.0f, 0.17f, 0.0f}, glm::vec3(0.34f), looks);
  figure.specks =
      &part(head, "EthanSpecksRenderer", looks.lenses, looks.specks, {0.0f, 0.19f, 0.14f}, glm::vec3(1.0f), looks);
  figure.specks->castShadows = false;
  front(body, head, looks, outfit);

  SceneObject& lamp = pivot(head, "SpecksLightObject", {0.0f, 0.19f, 0.35f});
  auto& light = lamp.addComponent<platform::Light>(platform::LightType::Point);
  light.color = kSpecksBlue;
  light.intensity = 1.4f;
  light.range = 5.0f;
  light.castShadows = false;
  figure.specksLight = &lamp;

  arm(body, "LeftArm", "LeftSleeve", "LeftHand", -1.0f, looks, outfit);
  arm(body, "RightArm", "RightSleeve", "RightHand", 1.0f, looks, outfit);
  leg(root, "LeftLeg", "LeftTrouser", "LeftShoe", -1.0f, looks, outfit);
  leg(root, "RightLeg", "RightTrouser", "RightShoe", 1.0f, looks, outfit);
  figure.clothes = looks.clothes;
  figure.specksColours = looks.specksColours;
  return figure;
}

void dressFromSavedState(SceneObject& root, const CharacterFigure& figure) {
  auto& dresser = root.addComponent<shop::UpdateEthanOutfit>();
  dresser.EthanBodyRenderer = figure.body;
  dresser.EthanSpecksRenderer = figure.specks;
  dresser.Clothes = figure.clothes;
  dresser.SpecksColorMaterial = figure.specksColours;
}

}  // namespace mz::scenes
