/*
 * Puts a player and two portals into a small world and checks what PortalTeleporter, PortalCamera
 * and PortalTextureSetup make of them after a set number of frames. The PortalTest fixture builds
 * the scene with the entry portal at the origin, and the tests dispatch the trigger events by
 * hand. A passage needs a fixed order: place the player, report the entry, then run a frame in
 * which the teleporter can react. The view and texture tests add a camera object of their own and
 * read its state after one frame.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "fixtures/play_fixture.h"
#include "level/portal_camera.h"
#include "level/portal_teleporter.h"
#include "level/portal_texture_setup.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"

namespace mz::level {
namespace {

using platform::SceneObject;

// Yaw about world up; a portal's frame is turned so that its up axis points out of its front.
glm::quat portalFacing(float yawDegrees) {
  // The right-hand factor applies first: 90° about x tips the up axis (0, 1, 0) onto +z, and the
  // yaw then swings it round the vertical. Yaw 0 so gives a front towards +z and yaw 90 one
  // towards +x. The two factors can't be swapped.
  return platform::eulerDegrees(0.0f, yawDegrees, 0.0f) * platform::eulerDegrees(90.0f, 0.0f, 0.0f);
}

// Heading from the forward vector: 0 along +z, 90 along +x, within -180 to 180. Comparisons go
// through std::remainder, because 180 and -180 are the same heading.
float yawOf(const SceneObject& object) {
  const glm::vec3 f = object.forward();
  return glm::degrees(std::atan2(f.x, f.z));
}

class PortalTest : public testing::PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    player = &world().create("Player");
    player->setTag("Player");
    portal = &world().create("Portal");
    portal->setWorldPosition({0.0f, 0.0f, 0.0f});
    portal->setWorldRotation(portalFacing(0.0f));  // front towards +z
    reciever = &world().create("Reciever");
    // Away from the origin in x and z, so that an offset taken from the wrong portal fails the
    // position checks.
    reciever->setWorldPosition({20.0f, 0.0f, 8.0f});
    teleporter = &portal->addComponent<PortalTeleporter>();
    teleporter->Player = player->ref();
    teleporter->Reciever = reciever->ref();
    // The portal serves as its own TeleportLevel, so portal->activeSelf() shows whether a passage
    // has switched that object off.
    teleporter->TeleportLevel = portal->ref();
    engine.frames(1);
  }

  void placePlayer(const glm::vec3& at, float yaw) {
    player->setWorldPosition(at);
    player->setWorldRotation(platform::eulerDegrees(0.0f, yaw, 0.0f));
  }

  SceneObject* player = nullptr;
  SceneObject* portal = nullptr;
  SceneObject* reciever = nullptr;
  PortalTeleporter* teleporter = nullptr;
};

TEST_F(PortalTest, ACharacterThatLeavesThroughTheFrontIsNotMoved) {
  reciever->setWorldRotation(portalFacing(0.0f));
  placePlayer({0.5f, 0.0f, 1.0f}, 180.0f);
  world().dispatchTriggerEntered(*portal, *player);
  engine.frames(3);
  // The exit has to come before the move behind the plane. With the flag still set, the next frame
  // at z = -1 would count as a passage.
  world().dispatchTriggerExited(*portal, *player);
  player->setWorldPosition({0.5f, 0.0f, -1.0f});  // behind the plane, but outside the volume now
  engine.frames(3);
  EXPECT_NEAR(player->worldPosition().z, -1.0f, 1e-5f);
  EXPECT_FALSE(teleporter->PlayerIsOverLapping);
}

TEST_F(PortalTest, AColliderWithoutThePlayerTagNeverSetsTheFlag) {
  SceneObject& box = world().create("Crate");
  world().dispatchTriggerEntered(*portal, box);
  EXPECT_FALSE(teleporter->PlayerIsOverLapping);
  world().dispatchTriggerEntered(*portal, *player);
  EXPECT_TRUE(teleporter->PlayerIsOverLapping);
  world().dispatchTriggerExited(*portal, box);
  EXPECT_TRUE(teleporter->PlayerIsOverLapping) << "only the character's exit clears it";
}

// The angle is unsigned: a receiver turned either way by 90° turns the character by -90°.
struct TurnCase {
  const char* name;
  float recieverYaw;
  float expectedTurn;
  glm::vec3 expectedOffset;  // from the receiving portal, for a character 0.3 behind and 0.5 right
};

// Takes WithParamInterface rather than TestWithParam, since PortalTest already brings in
// ::testing::Test as a base.
class PortalTurnTest : public PortalTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(PortalTurnTest, PassingTurnsAndMovesTheCharacter) {
  const TurnCase& c = GetParam();
  reciever->setWorldRotation(portalFacing(c.recieverYaw));
  placePlayer({0.5f, 0.0f, 0.4f}, 180.0f);
  world().dispatchTriggerEntered(*portal, *player);
  engine.frames(1);
  EXPECT_NEAR(player->worldPosition().z, 0.4f, 1e-5f) << "still in front: not moved";
  // Only z changes, from 0.4 in front to 0.3 behind the plane, so the crossing alone sets off the
  // move in the next frame.
  player->setWorldPosition({0.5f, 0.0f, -0.3f});
  engine.frames(1);
  const glm::vec3 offset = player->worldPosition() - reciever->worldPosition();
  EXPECT_NEAR(offset.x, c.expectedOffset.x, 1e-4f);
  EXPECT_NEAR(offset.y, c.expectedOffset.y, 1e-4f);
  EXPECT_NEAR(offset.z, c.expectedOffset.z, 1e-4f);
  // Wraps the difference to a whole turn: a heading read as -180 against an expected 180 gives
  // -360, whose remainder is 0.
  EXPECT_NEAR(std::remainder(yawOf(*player) - (180.0f + c.expectedTurn), 360.0f), 0.0f, 1e-2f);
  // No exit was dispatched, so the passage itself must have cleared the flag.
  EXPECT_FALSE(teleporter->PlayerIsOverLapping);
}

INSTANTIATE_TEST_SUITE_P(Rotations, PortalTurnTest,
                         ::testing::Values(TurnCase{"SameRotation", 0.0f, 0.0f, {0.5f, 0.0f, -0.3f}},
                                           // -90° about up takes (0.5, 0, -0.3) to (0.3, 0, 0.5).
                                           TurnCase{"TurnedLeft", -90.0f, -90.0f, {0.3f, 0.0f, 0.5f}},
                                           TurnCase{"TurnedRight", 90.0f, -90.0f, {0.3f, 0.0f, 0.5f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PortalTest, APassageUsesThePortalUp3Point5GameSecondsLater) {
  SceneObject& eye = world().create("PortalCamera");
  auto& camera = eye.addComponent<platform::Camera>();
  teleporter->PortalCamera = &camera;
  reciever->setWorldRotation(portalFacing(0.0f));
  // Already behind the plane on entry, so the single frame after the event completes the passage
  // and starts the wait.
  placePlayer({0.0f, 0.0f, -0.2f}, 180.0f);
  world().dispatchTriggerEntered(*portal, *player);
  engine.frames(1);
  // With the time scale at 0 the wait must not advance; a timer running on real time would have
  // expired long before the 600 frames are over.
  time().setTimeScale(0.0f);
  engine.frames(600);  // ten real seconds with game time standing still
  EXPECT_TRUE(portal->activeSelf());
  time().setTimeScale(1.0f);
  engine.frames(205);  // 3.42 s
  EXPECT_TRUE(portal->activeSelf());
  EXPECT_TRUE(camera.enabled());
  // At 60 frames a second, 205 frames are 3.42 s and these 6 make it 211, or 3.52 s, just past the
  // 3.5 s limit.
  engine.frames(6);
  EXPECT_FALSE(portal->activeSelf());
  EXPECT_FALSE(camera.enabled());
}

TEST_F(PortalTest, TheViewCameraStandsAtTheOtherPortalAsThePlayerDoesAtThisOne) {
  SceneObject& playerCamera = world().create("MainCamera");
  playerCamera.setWorldPosition({1.0f, 2.0f, 5.0f});
  playerCamera.setWorldRotation(platform::eulerDegrees(10.0f, 200.0f, 0.0f));
  reciever->setWorldRotation(portalFacing(90.0f));
  SceneObject& eye = world().create("PortalCamera");
  eye.addComponent<platform::Camera>();
  auto& view = eye.addComponent<PortalCamera>();
  view.PlayerCamera = playerCamera.ref();
  // Portal is the receiving end, where the view camera stands; OtherPortal is the one the player
  // looks into.
  view.Portal = reciever->ref();
  view.OtherPortal = portal->ref();
  engine.frames(1);
  const glm::vec3 at = eye.worldPosition();
  // The player camera's offset from the entry portal, (1, 2, 5), is added to the receiver at (20,
  // 0, 8) without being turned. The receiver's rotation shows up in the yaw alone: 200 + 90.
  EXPECT_NEAR(at.x, 21.0f, 1e-4f);
  EXPECT_NEAR(at.y, 2.0f, 1e-4f);
  EXPECT_NEAR(at.z, 13.0f, 1e-4f);
  EXPECT_NEAR(std::remainder(yawOf(eye) - (200.0f + 90.0f), 360.0f), 0.0f, 0.05f);
  // A pitch of 10° by itself lowers up.y to cos 10°, about 0.985, which the tolerance of 0.05
  // admits.
  EXPECT_NEAR(eye.up().y, 1.0f, 0.05f) << "world up stays up";
  // The receiving portal's plane clips: its front side (towards +x) is cut away.
  const glm::vec4 plane = eye.getComponent<platform::Camera>()->clipPlane;
  // A negative product means the point is cut away: (21, 0, 8) in front of the receiver is cut,
  // (19, 0, 8) behind it is kept.
  EXPECT_LT(glm::dot(plane, glm::vec4(reciever->worldPosition() + glm::vec3(1, 0, 0), 1.0f)), 0.0f);
  EXPECT_GT(glm::dot(plane, glm::vec4(reciever->worldPosition() - glm::vec3(1, 0, 0), 1.0f)), 0.0f);
}

// A wall between the view camera and the receiving portal would hide the view: the oblique near
// plane cuts it away, and keeps what lies past the portal's plane.
TEST_F(PortalTest, TheViewCutsWhatStandsBetweenItAndTheReceivingPortal) {
  SceneObject& playerCamera = world().create("MainCamera");
  playerCamera.setWorldPosition({0.5f, 1.0f, 6.0f});
  playerCamera.setWorldRotation(platform::eulerDegrees(0.0f, 180.0f, 0.0f));  // into the portal's front
  reciever->setWorldRotation(portalFacing(0.0f));
  SceneObject& eye = world().create("PortalCamera");
  auto& camera = eye.addComponent<platform::Camera>();
  auto& view = eye.addComponent<PortalCamera>();
  view.PlayerCamera = playerCamera.ref();
  view.Portal = reciever->ref();
  view.OtherPortal = portal->ref();
  engine.frames(1);
  // A point is in view when its clip coordinates lie within -w to w on each axis. The test on w
  // comes first to drop points behind the camera.
  const auto inView = [&](const glm::mat4& projection, const glm::vec3& point) {
    const glm::vec4 clip = projection * camera.viewMatrix() * glm::vec4(point, 1.0f);
    return clip.w > 0.0f && std::abs(clip.x) <= clip.w && std::abs(clip.y) <= clip.w && std::abs(clip.z) <= clip.w;
  };
  // Looking along -z from (20.5, 1, 14), this point is 4 units ahead and the next one 10, both on
  // the line of sight, so only the clip plane can tell them apart.
  const glm::vec3 between{20.5f, 1.0f, 10.0f};  // the camera stands at z = 14, the receiver's plane at z = 8
  const glm::vec3 past{20.5f, 1.0f, 4.0f};
  EXPECT_TRUE(inView(camera.unclippedProjection(16.0f / 9.0f), between));
  EXPECT_FALSE(inView(camera.projectionMatrix(16.0f / 9.0f), between));
  EXPECT_TRUE(inView(camera.projectionMatrix(16.0f / 9.0f), past));
}

TEST_F(PortalTest, TheRenderTextureFollowsTheScreenSizeAtSceneStart) {
  platform::Renderer& renderer = engine->renderer();
  for (const glm::ivec2 screen : {glm::ivec2(1280, 720), glm::ivec2(800, 600)}) {
    renderer.setScreenSize(screen.x, screen.y);
    SceneObject& eye = world().create("PortalCamera_B");
    auto& camera = eye.addComponent<platform::Camera>();
    // 64 by 64 matches neither screen size, so the later size check can't pass with the old target
    // still in place.
    const platform::RenderTargetHandle old = renderer.createRenderTarget(64, 64);
    camera.target = old;
    const platform::MaterialHandle surface = renderer.createMaterial({});
    auto& setup = eye.addComponent<PortalTextureSetup>();
    setup.PortalCamera_B = &camera;
    setup.CameraMaterial_B = surface;
    engine.frames(1);
    EXPECT_FALSE(renderer.alive(old)) << "the camera's earlier texture is released";
    EXPECT_EQ(renderer.renderTargetSize(camera.target), screen);
    EXPECT_EQ(renderer.material(surface)->texture, renderer.renderTargetTexture(camera.target));
  }
}

}  // namespace
}  // namespace mz::level
