/*
 * For each portal pair in the level settings, builds a door frame at both ends, a picture surface
 * and a trigger volume at the entry, and a camera whose image that surface shows. The passage runs
 * one way: the exit gets a frame and a reference object, but no surface or trigger. The camera,
 * the surface's material and the teleporter are created first and then pointed at each other. The
 * context must already hold the player and the main camera, so the player has to be built before
 * the portals.
 */
#include "scenes/portals.h"

#include <cmath>
#include <string>

#include "level/portal_camera.h"
#include "level/portal_teleporter.h"
#include "level/portal_texture_setup.h"
#include "maze/level_cells.h"
#include "maze/level_settings.h"
#include "platform/engine/engine.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "player/character_silhouette.h"
#include "scenes/level_context.h"
#include "scenes/scene_resources.h"

namespace mz::scenes {

using platform::SceneObject;

namespace {

// The surfaces are left out of every portal camera's picture: a texture never shows itself.
constexpr uint32_t kPortalSurfaceLayer = 1u << 2;
// The opening is square. With a post on either side the frame is 0.8 + 2 * 0.12 = 1.04 cells wide.
constexpr float kOpening = 0.8f;  // of the cell's width and height
constexpr float kPost = 0.12f;    // the frame's posts and lintel, in cells
constexpr platform::Color kFrameColor{0.30f, 0.55f, 0.95f, 1.0f};

float yawOf(maze::Facing facing) {
  switch (facing) {
    case maze::Facing::North:
      return 0.0f;
    case maze::Facing::East:
      return 90.0f;
    case maze::Facing::South:
      return 180.0f;
    case maze::Facing::West:
      return 270.0f;
  }
  // Reached only by a value outside the enum. The switch has no default, so a compiler can warn
  // when a facing is added without its yaw.
  return 0.0f;
}

// A portal's frame object: at the opening's centre, its up axis out of the front.
SceneObject& frameAxes(SceneObject& portal, const char* name, float s) {
  SceneObject& frame = portal.world().create(name, &portal);
  frame.setLocalPosition({0.0f, 0.5f * kOpening * s, 0.0f});
  // The quarter turn about x sends local y out of the front and local z straight down. Entry and
  // exit both use this helper, so a position relative to one frame means the same relative to the
  // other.
  frame.setLocalRotation(platform::eulerDegrees(90.0f, 0.0f, 0.0f));
  return frame;
}

void addDoorFrame(SceneObject& portal, float s, platform::MaterialHandle material, platform::MeshHandle cube) {
  // For a cell 4 wide, w = 3.2 and t = 0.48: the posts are centred at x = ±1.84, so their inner
  // faces lie at ±1.6, the edges of the opening. The lintel is centred at 3.44 and spans 4.16 to
  // cover both posts.
  const float w = kOpening * s;
  const float t = kPost * s;
  const struct {
    glm::vec3 centre, size;
  } pieces[] = {{{-0.5f * (w + t), 0.5f * w, 0.0f}, {t, w, t}},
                {{0.5f * (w + t), 0.5f * w, 0.0f}, {t, w, t}},
                {{0.0f, w + 0.5f * t, 0.0f}, {w + 2.0f * t, t, t}}};
  for (const auto& piece : pieces) {
    SceneObject& part = portal.world().create("FramePiece", &portal);
    part.setLocalPosition(piece.centre);
    part.setLocalScale(piece.size);
    part.addComponent<platform::MeshRenderer>(cube, material);
  }
}

SceneObject& portalStand(LevelContext& context, const std::string& name, int cell, maze::Facing facing) {
  SceneObject& portal = context.engine.world().create(name, context.root);
  portal.setWorldPosition(maze::cellFloorCentre(context.settings, cell));
  portal.setWorldRotation(platform::eulerDegrees(0.0f, yawOf(facing), 0.0f));
  return portal;
}

// The surface faces the front (the built-in quad faces -z); its renderer is returned, the plane is
// its parent.
platform::MeshRenderer& teleportationPlane(SceneObject& portal, float s, platform::MaterialHandle surface,
                                           platform::MeshHandle quad) {
  // The plane gets no transform of its own, so whatever is placed under it stands as if placed on
  // the portal itself.
  SceneObject& plane = portal.world().create("TeleportationPlane", &portal);
  SceneObject& picture = plane.world().create("PortalSurface", &plane);
  picture.setLocalPosition({0.0f, 0.5f * kOpening * s, 0.0f});
  picture.setLocalRotation(platform::eulerDegrees(0.0f, 180.0f, 0.0f));
  picture.setLocalScale({kOpening * s, kOpening * s, 1.0f});
  auto& shown = picture.addComponent<platform::MeshRenderer>(quad, surface);
  // Has to be a different bit from the silhouette layer, which the main camera leaves out;
  // otherwise the player would not see the surface either.
  shown.layers = kPortalSurfaceLayer;
  return shown;
}

// The passage's volume reaches from half a cell in front of the plane to just behind it: far
// enough that a character crossing from the front is still inside, short enough that one walking
// across the back of the cell never touches it (the volume only asks which side it is on).
level::PortalTeleporter& passage(SceneObject& plane, float s) {
  SceneObject& frame = frameAxes(plane, "PortalTeleporter", s);
  auto& box = frame.addComponent<platform::BoxCollider>();
  // In the frame's turned axes x is the width, y the depth and z the height. With a centre at
  // 0.225 * s and a depth of 0.55 * s, the box runs from -0.05 * s to 0.5 * s; for a cell of 4,
  // from 0.2 behind the plane to 2 in front.
  box.setSize({s * 0.9f, 0.55f * s, kOpening * s});
  box.setCenter({0.0f, 0.225f * s, 0.0f});
  box.setTrigger(true);
  return frame.addComponent<level::PortalTeleporter>();
}

platform::Camera& viewCamera(LevelContext& context, const std::string& name) {
  SceneObject& object = context.engine.world().create(name, context.root);
  const auto* lens = context.mainCamera->getComponent<platform::Camera>();
  auto& camera = object.addComponent<platform::Camera>();
  // The surface samples its picture by screen position, so this lens has to match the main
  // camera's or the view would not line up with the opening. The values are copied once, here.
  camera.fieldOfView = lens->fieldOfView;
  camera.nearClip = lens->nearClip;
  camera.farClip = lens->farClip;
  // A lower depth draws this camera before the main one, so the surface has its picture by the
  // time the main camera draws it.
  camera.depth = lens->depth - 1.0f;
  camera.cullingMask = ~(player::kSilhouetteLayer | kPortalSurfaceLayer);
  return camera;
}

BuiltPortal buildPair(LevelContext& context, const maze::PortalPair& pair, int index) {
  const auto s = static_cast<float>(context.settings.sizeWall);
  const std::string number = std::to_string(index + 1);
  SceneRenderResources& resources = renderResourcesOn(*context.root);
  platform::MaterialDesc frameLook;
  frameLook.color = kFrameColor;
  frameLook.emission = {0.3f, 0.55f, 1.0f, 0.4f};
  const platform::MaterialHandle frameMaterial = resources.material(frameLook);
  platform::MaterialDesc surfaceLook;
  // Screen coordinates make the surface a window on the picture instead of stretching it over the
  // quad. Unlit, because the picture already holds the lighting of the scene it shows.
  surfaceLook.uvMode = platform::UvMode::Screen;
  surfaceLook.unlit = true;
  const platform::MaterialHandle surface = resources.material(surfaceLook);
  // A world may have no renderer. The mesh handles then stay empty, but the objects, trigger and
  // references are still built.
  platform::Renderer* renderer = platform::rendererOf(context.engine.world());
  const platform::MeshHandle cube =
      renderer ? renderer->builtinMesh(platform::BuiltinMesh::Cube) : platform::MeshHandle{};
  const platform::MeshHandle quad =
      renderer ? renderer->builtinMesh(platform::BuiltinMesh::Quad) : platform::MeshHandle{};

  SceneObject& entry = portalStand(context, "Portal_" + number, pair.from, pair.facing);
  addDoorFrame(entry, s, frameMaterial, cube);
  platform::MeshRenderer& shown = teleportationPlane(entry, s, surface, quad);
  SceneObject& plane = *shown.object().parent();
  SceneObject& exit = portalStand(context, "PortalReciever_" + number, pair.to, pair.facing);
  addDoorFrame(exit, s, frameMaterial, cube);
  SceneObject& reciever = frameAxes(exit, "Reciever", s);

  platform::Camera& camera = viewCamera(context, "PortalCamera_" + number);
  camera.shownOn = &shown;
  auto& view = camera.object().addComponent<level::PortalCamera>();
  view.PlayerCamera = context.mainCamera->ref();
  // Portal is the frame at the exit and OtherPortal the one at the entry. The teleporter's own
  // object serves for the entry because its axes match the reciever's, which the plane's do not.
  view.Portal = reciever.ref();
  level::PortalTeleporter& teleporter = passage(plane, s);
  view.OtherPortal = teleporter.object().ref();
  auto& texture = camera.object().addComponent<level::PortalTextureSetup>();
  texture.PortalCamera_B = &camera;
  texture.CameraMaterial_B = surface;

  teleporter.Player = context.player->ref();
  teleporter.Reciever = reciever.ref();
  teleporter.PortalCamera = &camera;
  teleporter.TeleportLevel = entry.ref();
  return {&entry, &plane};
}

}  // namespace

// The result keeps the order of the settings, so entry i belongs to pair i and to the objects
// numbered i + 1. A level without portals gives an empty list.
std::vector<BuiltPortal> buildPortals(LevelContext& context) {
  std::vector<BuiltPortal> built;
  for (size_t i = 0; i < context.settings.portals.size(); ++i) {
    built.push_back(buildPair(context, context.settings.portals[i], static_cast<int>(i)));
  }
  return built;
}

}  // namespace mz::scenes
