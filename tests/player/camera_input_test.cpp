/*
 * Runs the third-person camera, the object follower and the character silhouette in a headless
 * engine and checks the poses and flags they produce. In the camera tests, pointer events reach a
 * full-screen FixedTouchField, whose movement per frame the camera turns into a yaw angle and then
 * into a position around the character. Events take effect when a frame runs, so the order of
 * pointer calls and engine.frames matters throughout. Settings are written to the preferences
 * before the press, and the follower and silhouette tests place their objects directly in the
 * world.
 */
#include <gtest/gtest.h>

#include <optional>

#include "fixtures/engine_fixture.h"
#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_builder.h"
#include "platform/ui/ui_query.h"
#include "player/character_silhouette.h"
#include "player/fixed_touch_field.h"
#include "player/third_person_camera_input.h"
#include "player/transform_follower.h"
#include "state/pref_keys.h"

namespace mz::player {
namespace {

using platform::kMousePointerId;
using platform::SceneObject;
namespace ui = platform::ui;

// The character at a known spot, the camera orbiting it, and a touch area over the screen.
class CameraTest : public ::testing::Test {
 protected:
  // Builds the scene and runs one frame before asking for the centre of the touch area, so that
  // the position comes from a finished layout. That frame also means the camera has already
  // updated once with default settings before a test body starts.
  void SetUp() override {
    ASSERT_TRUE(engine.ok());
    platform::World& world = engine->world();
    character = &world.create("Player");
    character->setWorldPosition({3.0f, -2.0f, 7.0f});
    SceneObject& canvas = ui::canvas(world, "Canvas");
    SceneObject& area = ui::image(canvas, "TouchField", {ui::Anchor::Stretch, {0.0f, 0.0f}, {0.0f, 0.0f}}, ui::kClear);
    field = &area.addComponent<FixedTouchField>();
    camera = &world.create("MainCamera").addComponent<ThirdPersonCameraInput>();
    camera->TouchField = field;
    camera->Player = character->ref();
    camera->CameraTransform = {0.0f, 3.0f, -5.0f};
    engine.frames(1);
    centre = platform::screenCenter(area);
  }

  // Starts a drag at the centre of the touch area and remembers the position, because drag moves
  // on from there. Tests run a frame after the press, so that the later movement counts for a
  // frame of its own.
  void press() {
    pointer = centre;
    engine->ui().pointerDown(kMousePointerId, pointer);
  }
  // Offsets are relative and add up, unlike an absolute target. Several drags before the next
  // frame therefore form one movement.
  void drag(glm::vec2 by) {
    pointer += by;
    engine->ui().pointerMove(kMousePointerId, pointer);
  }

  testing::HeadlessEngine engine{"camera"};
  SceneObject* character = nullptr;
  FixedTouchField* field = nullptr;
  ThirdPersonCameraInput* camera = nullptr;
  glm::vec2 centre{0.0f};
  glm::vec2 pointer{0.0f};
};

void expectNear(const glm::vec3& actual, const glm::vec3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(CameraTest, AtYawNinetyItStandsOnTheLeftAndLooksAboveTheCharacter) {
  camera->CameraAngle = 90.0f;
  engine.frames(1);
  const glm::vec3 target = character->worldPosition();
  const SceneObject& eye = camera->object();
  // The offset (0, 3, -5) turned by a yaw of 90 degrees becomes (-5, 3, 0): what was behind the
  // character along z now lies along negative x, and the height is unchanged.
  expectNear(eye.worldPosition(), target + glm::vec3(-5.0f, 3.0f, 0.0f));
  expectNear(eye.forward(), glm::normalize(target + glm::vec3(0.0f, 2.55f, 0.0f) - eye.worldPosition()));
  // Without roll, the vertical part of the up vector equals the cosine of the pitch, which is also
  // the horizontal length of the unit forward vector. Any roll would make up.y smaller.
  EXPECT_NEAR(eye.up().y, glm::length(glm::vec2(eye.forward().x, eye.forward().z)), 1e-4f);  // no roll
}

struct SpeedCase {
  std::optional<float> setting;  // none: the key is absent
  float degreesPerPixel;
};

class CameraSpeedTest : public CameraTest, public ::testing::WithParamInterface<SpeedCase> {};

// The preference is written after SetUp has run a frame, so the camera must read it later than its
// first update. A 100 px drag at the default 0.3 gives 30 degrees.
TEST_P(CameraSpeedTest, TurnsBySettingDegreesPerPixelWithSlowSettingsRaised) {
  if (GetParam().setting) engine->prefs().setFloat(state::kCameraSpeedSett, *GetParam().setting);
  press();
  engine.frames(1);
  drag({100.0f, 0.0f});
  engine.frames(1);
  EXPECT_NEAR(camera->CameraAngle, 100.0f * GetParam().degreesPerPixel, 1e-4f);
  EXPECT_NEAR(camera->CameraAngleSpeed, GetParam().degreesPerPixel, 1e-6f);
}

// The values sit around the threshold: an absent key, 0 and 0.1 all give 0.3, while 0.11 is
// already used as it stands. A setting just above the threshold is thus slower than the lowest
// one.
INSTANTIATE_TEST_SUITE_P(Settings, CameraSpeedTest,
                         ::testing::Values(SpeedCase{std::nullopt, 0.3f}, SpeedCase{0.0f, 0.3f}, SpeedCase{0.1f, 0.3f},
                                           SpeedCase{0.11f, 0.11f}, SpeedCase{1.5f, 1.5f}));

struct InvertCase {
  std::optional<int> stored;  // none: the key is absent
  float turnPerPixel;         // at the default speed
};

class InvertCameraTest : public CameraTest, public ::testing::WithParamInterface<InvertCase> {};

TEST_P(InvertCameraTest, OnlyAStoredOneTurnsTheCameraAgainstTheDrag) {
  if (GetParam().stored) engine->prefs().setInt(state::kInvertCameraSett, *GetParam().stored);
  press();
  engine.frames(1);
  drag({100.0f, 0.0f});
  engine.frames(1);
  EXPECT_NEAR(camera->CameraAngle, 100.0f * GetParam().turnPerPixel, 1e-4f);
}

// The values 2 and -1 show that the stored number is compared with 1 and not treated as a true or
// false flag.
INSTANTIATE_TEST_SUITE_P(Settings, InvertCameraTest,
                         ::testing::Values(InvertCase{std::nullopt, 0.3f}, InvertCase{0, 0.3f}, InvertCase{1, -0.3f},
                                           InvertCase{2, 0.3f}, InvertCase{-1, 0.3f}));

TEST_F(CameraTest, OnlyHorizontalDragTurnsAndReleaseStopsTheTurnAtOnce) {
  press();
  engine.frames(1);
  drag({0.0f, 250.0f});
  engine.frames(1);
  EXPECT_EQ(camera->CameraAngle, 0.0f);

  // Drag and release both happen before the next frame, so when that frame runs the pointer is
  // already up and the 40 px of horizontal movement must be dropped.
  drag({40.0f, -30.0f});
  engine->ui().pointerUp(kMousePointerId, pointer);
  engine.frames(1);
  EXPECT_EQ(field->TouchDist, glm::vec2(0.0f));
  EXPECT_EQ(camera->CameraAngle, 0.0f);  // the movement before the release never became a turn
}

TEST_F(CameraTest, LeavesThePoseToARunningAnimatorOfTheCamera) {
  // An enabled Animator on the camera's own object is enough to make the camera input leave the
  // transform alone, so the position set by hand survives the frame.
  auto& flight = camera->object().addComponent<platform::Animator>();
  camera->object().setWorldPosition({50.0f, 60.0f, 70.0f});
  engine.frames(1);
  expectNear(camera->object().worldPosition(), {50.0f, 60.0f, 70.0f});

  flight.setEnabled(false);
  engine.frames(1);
  // Once the animator is disabled the next frame puts the camera back in its orbit. The angle is
  // still 0, so the offset applies unrotated: (3, -2, 7) + (0, 3, -5) = (3, 1, 2).
  expectNear(camera->object().worldPosition(), character->worldPosition() + camera->CameraTransform);
}

TEST_F(CameraTest, TheAngleKeepsGrowingPastAFullTurn) {
  press();
  engine.frames(1);
  for (int i = 0; i < 15; ++i) {
    drag({100.0f, 0.0f});
    engine.frames(1);
  }
  // Fifteen drags of 100 px at 0.3 degrees add up to 450, which is not wrapped to 90. The
  // tolerance is wider than elsewhere because fifteen float additions accumulate rounding.
  EXPECT_NEAR(camera->CameraAngle, 450.0f, 1e-3f);
  // 450 degrees is one full turn plus 90, so the camera stands where a yaw of 90 puts it.
  expectNear(camera->object().worldPosition(), character->worldPosition() + glm::vec3(-5.0f, 3.0f, 0.0f));
}

TEST_F(CameraTest, TouchDistIsThePointerMovementOfEachFrame) {
  press();
  engine.frames(1);
  drag({12.0f, 5.0f});
  drag({3.0f, -1.0f});
  engine.frames(1);
  // The two moves within one frame are summed: 12 + 3 and 5 - 1.
  EXPECT_EQ(field->TouchDist, glm::vec2(15.0f, 4.0f));
  engine.frames(1);
  EXPECT_EQ(field->TouchDist, glm::vec2(0.0f));  // held still
}

class FollowerTest : public ::testing::Test {
 protected:
  // The target is turned by 90 degrees so that an offset in its own frame and one in world axes
  // lead to different places. With no rotation the two space settings could not be told apart.
  void SetUp() override {
    ASSERT_TRUE(engine.ok());
    target = &engine->world().create("Target");
    target->setWorldPosition({1.0f, 2.0f, 3.0f});
    target->setWorldRotation(platform::yawDegrees(90.0f));
    follower = &engine->world().create("Follower").addComponent<TransformFollower>();
    follower->target = target->ref();
    follower->offsetPosition = {0.0f, 1.0f, -2.0f};
  }
  testing::HeadlessEngine engine{"follower"};
  SceneObject* target = nullptr;
  TransformFollower* follower = nullptr;
};

TEST_F(FollowerTest, OffsetInTheTargetsFrameAndAimedAtIt) {
  engine.frames(1);
  // Turned by 90 degrees, the offset (0, 1, -2) becomes (-2, 1, 0), and adding it to (1, 2, 3)
  // gives (-1, 3, 3). From there the target lies in the direction (2, -1, 0).
  expectNear(follower->object().worldPosition(), {-1.0f, 3.0f, 3.0f});
  expectNear(follower->object().forward(), glm::normalize(glm::vec3(2.0f, -1.0f, 0.0f)));
}

TEST_F(FollowerTest, OffsetInWorldAxesCopyingTheRotation) {
  follower->offsetPositionSpace = Space::World;
  follower->lookAt = false;
  engine.frames(1);
  // The offset is added without rotation: (1, 2, 3) + (0, 1, -2). The forward vector below is the
  // target's own, since a yaw of 90 degrees turns z into x.
  expectNear(follower->object().worldPosition(), {1.0f, 3.0f, 1.0f});
  expectNear(follower->object().forward(), {1.0f, 0.0f, 0.0f});
}

TEST_F(FollowerTest, WithoutTargetItWarnsEveryFrameAndStays) {
  int warnings = 0;
  // The sink captures a local counter by reference, so it must be removed before the test returns.
  const int sink = platform::addLogSink([&](platform::LogLevel, std::string_view line) {
    if (line == "Missing target ref !") ++warnings;
  });
  follower->object().setWorldPosition({5.0f, 5.0f, 5.0f});
  engine->world().destroy(*target);
  engine.frames(3);
  platform::removeLogSink(sink);
  EXPECT_EQ(warnings, 3);
  expectNear(follower->object().worldPosition(), {5.0f, 5.0f, 5.0f});
}

// The silhouette overlay belongs to the main camera's picture: it shows through a wall only while
// that camera draws (a hint view switches it off).
TEST(CharacterSilhouette, ShowsBehindAWallOnlyWhileTheMainCameraDraws) {
  testing::HeadlessEngine engine("silhouette");
  ASSERT_TRUE(engine.ok());
  platform::World& world = engine->world();
  SceneObject& character = world.create("Player");
  SceneObject& eye = world.create("MainCamera");
  eye.setWorldPosition({0.0f, 1.0f, -6.0f});
  auto& lens = eye.addComponent<platform::Camera>();
  auto& overlay = world.create("SilhouetteCamera", &eye).addComponent<platform::Camera>();
  // The overlay starts disabled, so finding it enabled later proves that the silhouette component
  // switched it on.
  overlay.setEnabled(false);
  auto& silhouette = eye.addComponent<CharacterSilhouette>();
  silhouette.Player = character.ref();
  silhouette.overlay = &overlay;
  SceneObject& wall = world.create("Wall");
  // The eye is at z = -6 and the character at the origin, so a thin wall at z = -3 cuts the line
  // of sight between them.
  wall.setWorldPosition({0.0f, 1.0f, -3.0f});
  wall.addComponent<platform::BoxCollider>().setSize({4.0f, 4.0f, 0.2f});

  engine.frames(2);
  EXPECT_TRUE(overlay.enabled());
  // The wall is still in place here, so the camera being off is the one reason left for hiding the
  // overlay.
  lens.setEnabled(false);
  engine.frames(1);
  EXPECT_FALSE(overlay.enabled());
  lens.setEnabled(true);
  // The opposite case: the camera draws again but nothing blocks the view any longer.
  world.destroy(wall);
  engine.frames(2);
  EXPECT_FALSE(overlay.enabled());
}

}  // namespace
}  // namespace mz::player
