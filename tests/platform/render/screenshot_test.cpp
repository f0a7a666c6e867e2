// Offscreen pictures of real frames, checked for what a player would see. Skipped where the
// machine has no offscreen OpenGL 3.3. The pictures land in <build>/render_pictures/.
#include <gtest/gtest.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_texture.h"
#include "platform/render/sample_scene.h"
#include "platform/render/static_batcher.h"
#include "render_test_support.h"

namespace mz::platform::testing {
namespace {

constexpr int kWidth = 320, kHeight = 180;

// The weights add up to 1, so black gives 0, white 1 and pure red 0.3.
float luminance(glm::vec3 c) { return 0.3f * c.x + 0.59f * c.y + 0.11f * c.z; }

// Scene builders for the picture tests. makeOffscreen() has to succeed before darkStage() or box()
// is called, as both use renderer_ unchecked.
class ScreenshotTest : public RenderTest {
 protected:
  // A camera at `at` looking along +z that clears to black, in a world without sun or ambient.
  Camera& darkStage(glm::vec3 at = {0, 0, -5}) {
    Environment& env = renderer_->environment();
    // With no ambient light, what shows comes from lights the test adds or from unlit materials.
    env.ambientSky = env.ambientGround = {0, 0, 0, 1};
    env.fogEnd = 0;
    SceneObject& o = world_->create("Camera");
    o.setLocalPosition(at);
    Camera& camera = o.addComponent<Camera>();
    camera.clearMode = ClearMode::SolidColor;
    camera.clearColor = {0, 0, 0, 1};
    return camera;
  }

  MeshRenderer& box(glm::vec3 at, Color color, glm::vec3 scale = glm::vec3(1.0f)) {
    MaterialDesc desc;
    desc.color = color;
    // Unlit, so the colour reaches the picture as given even on the dark stage, where a lit box
    // would stay black.
    desc.unlit = true;
    SceneObject& o = world_->create("Box");
    o.setLocalPosition(at);
    o.setLocalScale(scale);
    return o.addComponent<MeshRenderer>(renderer_->builtinMesh(BuiltinMesh::Cube), renderer_->createMaterial(desc));
  }

  // Pixels whose red stands out: r > 0.5 with g and b under 0.2.
  static int redPixels(const Picture& p, int x0 = 0, int y0 = 0, int w = -1, int h = -1) {
    // A negative width selects the full width and height. x0 and y0 still shift the loops, so they
    // must be 0 then.
    if (w < 0) w = p.size.x, h = p.size.y;
    int count = 0;
    for (int y = y0; y < y0 + h; ++y) {
      for (int x = x0; x < x0 + w; ++x) {
        const glm::vec3 c = p.at(x, y);
        if (c.x > 0.5f && c.y < 0.2f && c.z < 0.2f) ++count;
      }
    }
    return count;
  }
};

TEST_F(ScreenshotTest, TheMazeHasSkyAboveAndWallsBelow) {
  Renderer* renderer = makeOffscreen(kWidth, kHeight);
  MZ_REQUIRE_GL(renderer);
  buildSampleMaze(*world_, *renderer);
  const Picture picture = render();
  save("maze");
  // Rows count from the bottom, so this is rows 172 to 179, the top edge of the picture.
  const glm::vec3 top = picture.mean(0, kHeight - 8, kWidth, 8);
  const glm::vec3 horizon = picture.mean(0, kHeight / 2 + 10, kWidth, 6);
  // The middle half of the lowest third: x from 80 to 239, y from 0 to 59.
  const glm::vec3 ground = picture.mean(kWidth / 4, 0, kWidth / 2, kHeight / 3);
  // Sky: blue, deeper at the top than near the horizon.
  EXPECT_GT(top.z, top.x + 0.15f);
  // Compares how far blue exceeds red, not brightness, so a sky that merely gets darker does not
  // pass.
  EXPECT_GT(top.z - top.x, horizon.z - horizon.x + 0.05f);
  // The walls in front are the warm stone, not sky.
  EXPECT_GT(ground.x, ground.z + 0.05f);
  // The two columns are walked in opposite directions: y = 0 sets (160, 0) against (106, 179).
  // Ground thus meets sky, and one pair that differs by more than 0.2 is enough.
  float spread = 0;
  for (int y = 0; y < kHeight; y += 9)
    spread = std::max(
        spread, std::abs(luminance(picture.at(kWidth / 2, y)) - luminance(picture.at(kWidth / 3, kHeight - 1 - y))));
  EXPECT_GT(spread, 0.2f) << "the picture is nearly one colour";
}

TEST_F(ScreenshotTest, InsideTheMazeTheCharactersLightReachesTheWalls) {
  Renderer* renderer = makeOffscreen(640, 360);
  MZ_REQUIRE_GL(renderer);
  const SampleMaze maze = buildSampleMaze(*world_, *renderer);
  // Baked before the figure is created, so the figure stays a separate renderer in front of
  // batched walls.
  StaticBatcher::bake(*maze.root);
  SceneObject& figure = world_->create("Character");
  figure.setLocalPosition({2, 1, 6});
  MaterialDesc outfit;
  outfit.color = {0.25f, 0.55f, 0.95f, 1};
  figure.addComponent<MeshRenderer>(renderer->builtinMesh(BuiltinMesh::Capsule), renderer->createMaterial(outfit));
  SceneObject& specks = world_->create("Specks", &figure);
  // Relative to the figure, which puts the light at (2, 1.6, 6) in the world.
  specks.setLocalPosition({0, 0.6f, 0});
  Light& light = specks.addComponent<Light>(LightType::Point);
  light.color = {0.3f, 0.6f, 1.0f, 1};
  light.range = 4;
  light.intensity = 1.5f;
  maze.camera->setLocalPosition({2, 3.0f, 1});
  // The rotation takes a direction, hence target minus eye: 1.5 down over 7 ahead.
  maze.camera->setLocalRotation(lookRotation(glm::vec3(2, 1.5f, 8) - glm::vec3(2, 3.0f, 1)));
  const Picture picture = render();
  save("corridor");
  // The picture is for a look; the assertion is that the first view took in exactly one point
  // light.
  EXPECT_EQ(renderer->lastFrame().views.at(0).pointLightCount, 1);
}

TEST_F(ScreenshotTest, ACameraFacingAWallSeesStone) {
  Renderer* renderer = makeOffscreen(kWidth, kHeight);
  MZ_REQUIRE_GL(renderer);
  SceneObject& wall = world_->create("Wall");
  wall.setLocalPosition({0, 1.5f, 3});
  // Centred 1.5 up and 3 high, the wall stands on y = 0; its near face is at z = 2.8, square to
  // the camera.
  wall.setLocalScale({8, 3, 0.4f});
  wall.addComponent<MeshRenderer>(renderer->builtinMesh(BuiltinMesh::Cube), createWallMaterial(*renderer, 3));
  SceneObject& sun = world_->create("Sun");
  sun.setLocalRotation(eulerDegrees(40, 20, 0));  // from behind the camera
  sun.addComponent<Light>(LightType::Directional);
  SceneObject& eye = world_->create("Camera");
  eye.setLocalPosition({0, 1.5f, 0});
  eye.addComponent<Camera>();
  const Picture picture = render();
  save("wall");
  // 40 x 40 pixels around the middle, enough for stone and mortar to average out.
  const glm::vec3 centre = picture.mean(kWidth / 2 - 20, kHeight / 2 - 20, 40, 40);
  EXPECT_GT(centre.x, centre.z + 0.08f);  // sandstone, not sky
  EXPECT_GT(luminance(centre), 0.3f);
  // Bricks: the mortar lines make the wall anything but flat.
  float darkest = 1, lightest = 0;
  // Going up one column crosses the level joints between the bricks, while a plain surface under
  // one sun would give nearly the same value throughout.
  for (int y = 20; y < kHeight - 20; ++y) {
    darkest = std::min(darkest, luminance(picture.at(kWidth / 2, y)));
    lightest = std::max(lightest, luminance(picture.at(kWidth / 2, y)));
  }
  EXPECT_GT(lightest - darkest, 0.1f);
}

TEST_F(ScreenshotTest, PlusXIsOnTheRightLookingAlongZ) {
  Renderer* renderer = makeOffscreen(kWidth, kHeight);
  MZ_REQUIRE_GL(renderer);
  darkStage();
  box({2, 0, 5}, {1, 0, 0, 1});
  const Picture picture = render();
  // The camera stands at z = -5, so the box is 10 ahead and 2 aside. A mirrored view would swap
  // the two counts, which is why the empty left half is checked as well.
  EXPECT_GT(redPixels(picture, kWidth / 2, 0, kWidth / 2, kHeight), 100);
  EXPECT_EQ(redPixels(picture, 0, 0, kWidth / 2, kHeight), 0);
}

TEST_F(ScreenshotTest, HiddenThingsLeaveNoPixels) {
  Renderer* renderer = makeOffscreen(kWidth, kHeight);
  MZ_REQUIRE_GL(renderer);
  darkStage();
  MeshRenderer& byObject = box({-1.5f, 0, 2}, {1, 0, 0, 1});
  MeshRenderer& byComponent = box({1.5f, 0, 2}, {1, 0, 0, 1});
  // Seen first, so that the zero below comes from hiding. Only the left half is counted here, the
  // side of byObject.
  EXPECT_GT(redPixels(render(), 0, 0, kWidth / 2, kHeight), 100);
  // Two separate ways to hide: the whole object switched off, and just its renderer disabled.
  byObject.object().setActive(false);
  byComponent.setEnabled(false);
  const Picture picture = render();
  save("hidden");
  EXPECT_EQ(redPixels(picture), 0);
}

TEST_F(ScreenshotTest, BakedWallsLookTheSameInAFewCalls) {
  Renderer* renderer = makeOffscreen(kWidth, kHeight);
  MZ_REQUIRE_GL(renderer);
  SceneObject& root = world_->create("Walls");
  // One material shared by all 900 walls, so that they can be merged.
  const MaterialHandle stone = createWallMaterial(*renderer, 2);
  for (int z = 0; z < 30; ++z) {
    for (int x = 0; x < 30; ++x) {
      SceneObject& wall = world_->create("Wall", &root);
      // Centres run from -45 to 42 in x and from 4 to 91 in z, 3 apart with walls 1.5 wide, which
      // leaves gaps to see through.
      wall.setLocalPosition({static_cast<float>(x) * 3 - 45, 1, static_cast<float>(z) * 3 + 4});
      wall.setLocalScale({1.5f, 2, 1.5f});
      wall.addComponent<MeshRenderer>(renderer->builtinMesh(BuiltinMesh::Cube), stone);
    }
  }
  SceneObject& sun = world_->create("Sun");
  sun.setLocalRotation(eulerDegrees(45, 30, 0));
  sun.addComponent<Light>(LightType::Directional);
  SceneObject& eye = world_->create("Camera");
  eye.setLocalPosition({0, 12, -6});
  eye.setLocalRotation(eulerDegrees(35, 0, 0));
  eye.addComponent<Camera>();

  // Without shadows: their map is fitted to the casters' bounds, which baking tightens.
  renderer->setQualityLevel(0);
  const Picture separate = render();
  // Read before the next render(), which replaces the record of the last frame.
  const int separateCalls = renderer->lastFrame().stats.sceneDrawCalls;
  StaticBatcher::bake(root);
  const Picture baked = render();
  save("baked");
  EXPECT_LE(renderer->lastFrame().stats.sceneDrawCalls, 16);  // a chunk at most, nearest first
  EXPECT_GE(separateCalls, 1);
  // Nothing may still be drawn wall by wall: if the separate renderers stayed on beside the batch,
  // the picture would look right but the work would be done twice.
  EXPECT_EQ(renderer->lastFrame().instances.size(), 0u);
  // Fewer than 57600 / 500 = 115 pixels may differ by more than 3 steps of 255, which leaves room
  // for rounding along edges.
  EXPECT_LT(separate.countDifferent(baked, 3), kWidth * kHeight / 500);
}

// A floor lit straight from above and a box hovering over its middle, seen from the side. The
// box is a moving caster alone, a baked one, or a moving one beside a baked pillar (so that it is
// stamped into a copy of the static map).
enum class Caster { Moving, Baked, MovingBesideBaked };

// Takes its parameter through WithParamInterface because ScreenshotTest already brings in the
// gtest base; TestWithParam would add a second one.
class ShadowTest : public ScreenshotTest, public ::testing::WithParamInterface<Caster> {
 protected:
  // Builds the scene on renderer_, which must exist by now, and returns the hovering box so that a
  // test can move or hide it.
  SceneObject& build(Caster caster) {
    SceneObject& statics = world_->create("Statics");
    SceneObject& floor = world_->create("Floor", &statics);
    floor.setLocalScale({20, 0.1f, 20});
    floor.setLocalPosition({0, -0.05f, 0});
    // The floor is baked in every case but casts nothing, so for Moving there is no baked caster
    // at all.
    floor.addComponent<MeshRenderer>(renderer_->builtinMesh(BuiltinMesh::Cube), renderer_->createMaterial({}))
        .castShadows = false;
    // Stands well away from the points that are probed, so its own shadow cannot be taken for the
    // box's.
    if (caster == Caster::MovingBesideBaked) cube("Pillar", {-6, 1, 4}, &statics);
    SceneObject& hovering = cube("Box", {0, 2, 0}, caster == Caster::Baked ? &statics : nullptr);
    // After the children are placed: for Baked the box is one of them and goes into the batch
    // where it stands now.
    StaticBatcher::bake(statics);
    SceneObject& sun = world_->create("Sun");
    // A pitch of 90 turns the light from +z to straight down, so the shadow lies right under the
    // box, about 0.5 to each side.
    sun.setLocalRotation(eulerDegrees(90, 0, 0));
    sun.addComponent<Light>(LightType::Directional);
    SceneObject& eye = world_->create("Camera");
    eye.setLocalPosition({0, 3, -6});
    // The negated position is the direction from the eye to the origin, the spot under the box.
    eye.setLocalRotation(lookRotation(-eye.localPosition()));
    eye.addComponent<Camera>();
    return hovering;
  }

  SceneObject& cube(const char* name, glm::vec3 at, SceneObject* parent) {
    SceneObject& o = world_->create(name, parent);
    o.setLocalPosition(at);
    o.addComponent<MeshRenderer>(renderer_->builtinMesh(BuiltinMesh::Cube), renderer_->createMaterial({}));
    return o;
  }

  // The pixel where a world point shows in the last frame.
  glm::ivec2 pixelOf(glm::vec3 p) const {
    // Uses the matrices the frame was really drawn with, so a frame must have been rendered. The
    // point has to lie in front of the camera, since the division by w would mirror one behind it.
    const ViewRecord& v = renderer_->lastFrame().views.at(0);
    const glm::vec4 clip = v.projection * v.view * glm::vec4(p, 1.0f);
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    // Maps -1..1 to 0..1 and then to pixels: the middle of a 320 x 180 view gives (160, 90). Only
    // the viewport's size enters, so the view has to start at the picture's corner.
    return glm::ivec2((ndc * 0.5f + 0.5f) * glm::vec2(v.viewport.z, v.viewport.w));
  }

  float floorAt(const Picture& picture, glm::vec3 p) const {
    const glm::ivec2 at = pixelOf(p);
    // The mean of 5 x 5 pixels around the point steadies the value against soft shadow edges; the
    // point must be at least two pixels inside the picture.
    return luminance(picture.mean(at.x - 2, at.y - 2, 5, 5));
  }

  bool shadowed(const Picture& picture, glm::vec3 p) const {
    // Relative to open floor in the same picture, so the test does not depend on how bright a
    // quality level is: with open floor at 0.5, anything under 0.4 is shadow. The picture must be
    // from the latest render(), whose camera pixelOf() uses.
    return floorAt(picture, p) < floorAt(picture, {0, 0, 4}) * 0.8f;  // {0, 0, 4}: open floor
  }
};

TEST_P(ShadowTest, TheBoxShadowsTheFloorBelowIt) {
  Renderer* renderer = makeOffscreen(kWidth, kHeight);
  MZ_REQUIRE_GL(renderer);
  build(GetParam());
  for (int level : {1, 2}) {
    renderer->setQualityLevel(level);
    const Picture picture = render();
    save(level == 1 ? "medium" : "high");
    EXPECT_TRUE(shadowed(picture, {0, 0, 0})) << "level " << level;
    // 2.5 aside is about 2 beyond the shadow's edge, so a floor that is dark all over fails here.
    EXPECT_FALSE(shadowed(picture, {2.5f, 0, 0})) << "level " << level;
  }
  renderer->setQualityLevel(0);
  // Level 0 has no shadow map, so the spot under the box must be as bright as the rest.
  EXPECT_FALSE(shadowed(render(), {0, 0, 0}));
}

// A class of its own only to get its own list of parameters: Baked is left out, as the box is
// moved after baking.
class MovingShadowTest : public ShadowTest {};

TEST_P(MovingShadowTest, AMovedCasterTakesItsShadowAlong) {
  Renderer* renderer = makeOffscreen(kWidth, kHeight);
  MZ_REQUIRE_GL(renderer);
  SceneObject& box = build(GetParam());
  renderer->setQualityLevel(1);
  // Drawing once before the move matters: a shadow map kept from this frame would show as a shadow
  // left at the old place.
  EXPECT_TRUE(shadowed(render(), {0, 0, 0}));
  box.setLocalPosition({2.5f, 2, 0});
  const Picture moved = render();
  save("moved");
  EXPECT_FALSE(shadowed(moved, {0, 0, 0}));
  EXPECT_TRUE(shadowed(moved, {2.5f, 0, 0}));
  // A hidden caster must drop out of the map too, not just out of the picture.
  box.setActive(false);
  EXPECT_FALSE(shadowed(render(), {2.5f, 0, 0}));
}

// gtest allows only letters, digits and underscores in these names. They also end up in the saved
// files' names, which keeps the cases from overwriting each other.
std::string casterName(const ::testing::TestParamInfo<Caster>& info) {
  return info.param == Caster::Moving ? "Moving" : info.param == Caster::Baked ? "Baked" : "MovingBesideBaked";
}

INSTANTIATE_TEST_SUITE_P(Casters, ShadowTest,
                         ::testing::Values(Caster::Moving, Caster::Baked, Caster::MovingBesideBaked), casterName);
INSTANTIATE_TEST_SUITE_P(Casters, MovingShadowTest, ::testing::Values(Caster::Moving, Caster::MovingBesideBaked),
                         casterName);

TEST_F(ScreenshotTest, TextIconsAndPanelsLandWhereTheyWereAsked) {
  Renderer* renderer = makeOffscreen(kWidth, kHeight);
  MZ_REQUIRE_GL(renderer);
  Draw2D& ui = renderer->draw2d();
  const Font& font = renderer->font();
  // 2D positions count pixels from the bottom left, as Picture does, so the probes below use the
  // same numbers as these calls.
  ui.rect({10, 120, 120, 50}, {0.2f, 0.4f, 0.8f, 1}, 16);
  ui.text("Mazeline", 20, 60, 36, {1, 1, 1, 1});
  ui.icon(Icon::Star, {260, 120, 48, 48}, {1, 0.8f, 0.1f, 1});
  const Picture picture = render();
  save("ui");

  const float width = font.advance("Mazeline", 36);
  int inside = 0, outside = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const glm::vec3 c = picture.at(x, y);
      // All three channels above 0.6 leaves out the panel, whose red is 0.2, and the star, whose
      // blue is 0.1.
      if (!(c.x > 0.6f && c.y > 0.6f && c.z > 0.6f)) continue;  // white glyph pixels
      // The text starts at x = 20 on a baseline at y = 60. Descent is a positive distance below
      // it; the margin of two pixels aside and one above and below allows for smoothed edges.
      const bool inText = x >= 18 && x <= 22 + width && y >= 60 - font.descent(36) - 1 && y <= 60 + font.ascent(36) + 1;
      (inText ? inside : outside) += 1;
    }
  }
  EXPECT_GT(inside, 300);
  // Catches both a shifted text and white pixels in the panel or the star.
  EXPECT_EQ(outside, 0);
  // The panel is blue inside and its rounded corner stays empty.
  const glm::vec3 panel = picture.at(70, 145);
  EXPECT_GT(panel.z, 0.7f);
  // The top left pixel of the panel, cut away by the corner radius of 16.
  EXPECT_LT(luminance(picture.at(10, 169)), 0.05f);
  // The star: gold in its middle, nothing at the corner of its square.
  const glm::vec3 star = picture.at(284, 142);
  // The star's square is centred on (284, 144), so this probe is just below its middle.
  EXPECT_GT(star.x, 0.8f);
  EXPECT_LT(star.z, 0.3f);
  EXPECT_LT(luminance(picture.at(261, 121)), 0.05f);
}

TEST_F(ScreenshotTest, ClippedItemsStopAtTheClip) {
  Renderer* renderer = makeOffscreen(kWidth, kHeight);
  MZ_REQUIRE_GL(renderer);
  Draw2D& ui = renderer->draw2d();
  ui.pushClip({100, 0, 50, kHeight});
  // Spans the whole width, so that the clip alone decides which 50 columns are filled.
  ui.rect({0, 50, kWidth, 40}, {1, 0, 0, 1});
  ui.popClip();
  const Picture picture = render();
  // An exact count works because all edges lie on whole pixels. The same 2000 for the whole
  // picture and for the clip's area means that nothing leaked out.
  EXPECT_EQ(redPixels(picture), 50 * 40);
  EXPECT_EQ(redPixels(picture, 100, 50, 50, 40), 50 * 40);
}

TEST_F(ScreenshotTest, ARenderTextureShowsItsCamerasPicture) {
  Renderer* renderer = makeOffscreen(kWidth, kHeight);
  MZ_REQUIRE_GL(renderer);
  darkStage();
  const RenderTargetHandle target = renderer->createRenderTarget(64, 64);
  SceneObject& portalEye = world_->create("Portal Camera");
  Camera& portal = portalEye.addComponent<Camera>();
  // With a target set, the camera draws into the texture instead of the screen, and its green must
  // not reach the main picture.
  portal.target = target;
  portal.clearMode = ClearMode::SolidColor;
  portal.clearColor = {0, 1, 0, 1};
  renderer->draw2d().image(renderer->renderTargetTexture(target), {200, 40, 80, 80}, {1, 1, 1, 1});
  // A single frame has to do: the target must be filled before the 2D image that shows it is
  // drawn.
  const Picture picture = render();
  // The middle of the 80 x 80 image placed at (200, 40).
  const glm::vec3 inside = picture.at(240, 80);
  EXPECT_GT(inside.y, 0.9f);
  EXPECT_LT(inside.x, 0.1f);
  EXPECT_LT(picture.at(100, 80).y, 0.1f);  // the main camera's black elsewhere
}

TEST_F(ScreenshotTest, AResizedRenderTextureStillShowsItsCamerasPicture) {
  Renderer* renderer = makeOffscreen(kWidth, kHeight);
  MZ_REQUIRE_GL(renderer);
  darkStage();
  SceneObject& eye = world_->create("Hint Camera");
  auto& texture = eye.addComponent<RenderTexture>();
  // A quarter of the screen: 80 x 45.
  ASSERT_TRUE(texture.makeScreenSized(0.25f));
  Camera& camera = eye.addComponent<Camera>();
  camera.target = texture.target();
  camera.clearMode = ClearMode::SolidColor;
  camera.clearColor = {0, 0, 1, 1};
  // A first frame at the old size, so that the resize meets a target that has already been drawn
  // to.
  render();
  ASSERT_TRUE(renderer->resizeRenderTarget(texture.target(), 50, 30));
  // Neither camera.target nor the texture handle is fetched again after the resize; both must lead
  // to the new storage.
  renderer->draw2d().image(texture.texture(), {200, 40, 80, 80}, {1, 1, 1, 1});
  const Picture picture = render();
  EXPECT_GT(picture.at(240, 80).z, 0.9f);
  EXPECT_LT(picture.at(240, 80).y, 0.1f);
  EXPECT_LT(picture.at(100, 80).z, 0.1f);
}

// Summed per pixel: one large face shows the pool in its middle.
TEST_F(ScreenshotTest, PointLightsColourTheWallsNearThem) {
  Renderer* renderer = makeOffscreen(kWidth, kHeight);
  MZ_REQUIRE_GL(renderer);
  // The highest level sums the lights per pixel. This wall has corners only at its ends, too far
  // from the light to carry the pool.
  renderer->setQualityLevel(renderer->qualityLevelCount() - 1);
  darkStage({0, 1, -2});
  SceneObject& wall = world_->create("Wall");
  wall.setLocalPosition({0, 1, 3});
  wall.setLocalScale({10, 4, 0.2f});
  wall.addComponent<MeshRenderer>(renderer->builtinMesh(BuiltinMesh::Cube), renderer->createMaterial({}));
  // Measured before the light exists, to show that the brightness below is the light's doing.
  const float unlit = luminance(render().mean(kWidth / 2 - 10, kHeight / 2 - 10, 20, 20));
  SceneObject& speck = world_->create("Specks Light");
  // 0.9 in front of the wall's near face at z = 2.9, well within the range of 4.
  speck.setLocalPosition({0, 1, 2});
  Light& light = speck.addComponent<Light>(LightType::Point);
  light.color = {0.2f, 0.4f, 1.0f, 1};
  light.range = 4;
  light.intensity = 2;
  const Picture picture = render();
  save("speck");
  const glm::vec3 lit = picture.mean(kWidth / 2 - 10, kHeight / 2 - 10, 20, 20);
  EXPECT_LT(unlit, 0.02f);
  EXPECT_GT(lit.z, 0.5f);
  // The light has five times as much blue as red; asking for twice leaves room for blue that is
  // cut off at full brightness.
  EXPECT_GT(lit.z, lit.x * 2);
  // It fades with distance: the far edge of the wall stays darker.
  EXPECT_LT(luminance(picture.at(2, kHeight / 2)), luminance(lit) * 0.5f);
}

// Below High the lights are summed at the corners: over tiles smaller than a point light's reach
// its pool keeps its place and strength.
TEST_F(ScreenshotTest, APointLightsPoolOnTilesLooksAlikeAtEveryQuality) {
  Renderer* renderer = makeOffscreen(kWidth, kHeight);
  MZ_REQUIRE_GL(renderer);
  Camera& camera = darkStage({0, 6, 0});
  // Tipped slightly off the vertical, because looking exactly straight down leaves the turn about
  // the view axis undefined.
  camera.object().setLocalRotation(lookRotation(glm::vec3(0, -1, 0.001f)));
  const MaterialHandle stone = renderer->createMaterial({});
  for (int x = -5; x < 5; ++x) {
    for (int z = -5; z < 5; ++z) {
      SceneObject& tile = world_->create("Tile");
      // Ten by ten tiles from -5 to 5 with their tops at y = 0. At a side of 1 against a reach of
      // 3, several tile corners lie within the light.
      tile.setLocalPosition({x + 0.5f, -0.05f, z + 0.5f});
      tile.setLocalScale({1, 0.1f, 1});
      tile.addComponent<MeshRenderer>(renderer->builtinMesh(BuiltinMesh::Cube), stone);
    }
  }
  SceneObject& glow = world_->create("Glow");
  glow.setLocalPosition({0, 1, 0});
  Light& light = glow.addComponent<Light>(LightType::Point);
  light.range = 3;
  light.intensity = 2;
  // Mean brightness of the 30 x 30 pixels in the middle, right under the light.
  const auto pool = [&](const Picture& p) { return luminance(p.mean(kWidth / 2 - 15, kHeight / 2 - 15, 30, 30)); };
  renderer->setQualityLevel(renderer->qualityLevelCount() - 1);
  const Picture perPixel = render();
  EXPECT_GT(pool(perPixel), 0.3f);
  EXPECT_LT(luminance(perPixel.at(2, 2)), 0.05f);  // beyond the reach
  // Stops before the last level, which is the reference the others are held against.
  for (int level = 0; level + 1 < renderer->qualityLevelCount(); ++level) {
    renderer->setQualityLevel(level);
    const Picture perVertex = render();
    save(std::string(renderer->qualityLevelName(level)).c_str());
    // Within a quarter of the reference either way, so a pool that is lost or doubled at the
    // corners fails.
    EXPECT_NEAR(pool(perVertex), pool(perPixel), 0.25f * pool(perPixel)) << "level " << level;
    EXPECT_LT(luminance(perVertex.at(2, 2)), 0.05f) << "level " << level;
  }
}

TEST_F(ScreenshotTest, TheSkyIsLeftOutOnlyWhereCoveredGroundHidesIt) {
  Renderer* renderer = makeOffscreen(kWidth, kHeight);
  MZ_REQUIRE_GL(renderer);
  // A slab with its top at y = 0 from -100 to 100, the same area that the GroundCover below
  // declares. The two must agree, or sky would be left out where no ground is drawn.
  box({0, -0.5f, 0}, {0.3f, 0.6f, 0.3f, 1}, {200, 1, 200});
  SceneObject& eye = world_->create("Camera");
  eye.setLocalPosition({0, 3, 0});
  eye.addComponent<Camera>();
  const GroundCover ground{0.0f, {-100, -100}, {100, 100}};
  for (const float pitch : {0.0f, 90.0f}) {  // at the horizon, then straight down
    eye.setLocalRotation(eulerDegrees(pitch, 0, 0));
    // With no cover declared, the sky is drawn everywhere; this frame is the reference.
    renderer->environment().ground = {};
    const Picture whole = render();
    renderer->environment().ground = ground;
    const Picture covered = render();
    // Level, the view reaches above the horizon and still needs the sky. Straight down, every ray
    // meets the slab, so the sky is not drawn at all.
    EXPECT_EQ(renderer->lastFrame().stats.skyDrawCalls, pitch == 0.0f ? 1 : 0) << pitch;
    // Leaving sky out may save work but must not change a pixel.
    EXPECT_EQ(whole.countDifferent(covered, 2), 0) << pitch;
  }
}

TEST_F(ScreenshotTest, EveryQualityLevelDrawsTheSameScene) {
  Renderer* renderer = makeOffscreen(kWidth, kHeight);
  MZ_REQUIRE_GL(renderer);
  SampleMazeOptions small;
  small.cells = 8;
  buildSampleMaze(*world_, *renderer, small);
  std::vector<Picture> pictures;
  for (int level = 0; level < renderer->qualityLevelCount(); ++level) {
    renderer->setQualityLevel(level);
    pictures.push_back(render());
    save(std::string(renderer->qualityLevelName(level)).c_str());
  }
  for (size_t i = 1; i < pictures.size(); ++i) {
    // Shadows and edges differ; the picture as a whole does not.
    EXPECT_LT(pictures[0].countDifferent(pictures[i], 40), kWidth * kHeight / 6) << "level " << i;
  }
}

TEST_F(ScreenshotTest, AResizedWindowDrawsAtItsNewSize) {
  Renderer* renderer = makeOffscreen(kWidth, kHeight);
  MZ_REQUIRE_GL(renderer);
  darkStage();
  box({0, 0, 5}, {1, 0, 0, 1});
  // Changed before the first frame, while the renderer was made for 320 x 180; both the picture
  // and the view's viewport have to follow.
  renderer->setScreenSize(400, 240);
  const Picture picture = render();
  ASSERT_EQ(picture.size, glm::ivec2(400, 240));
  EXPECT_EQ(renderer->lastFrame().views.at(0).viewport, glm::ivec4(0, 0, 400, 240));
  // The 60 x 60 square around the new middle, (200, 120). A box 22 across fills some 484 pixels of
  // it.
  EXPECT_GT(redPixels(picture, 170, 90, 60, 60), 300);  // still centred, about 22 pixels across
}

TEST_F(ScreenshotTest, ThePngFileHoldsTheLastFrame) {
  Renderer* renderer = makeOffscreen(kWidth, kHeight);
  MZ_REQUIRE_GL(renderer);
  darkStage();
  box({0, 0, 5}, {1, 0, 0, 1});
  const Picture picture = render();
  const std::filesystem::path file = artifactDir() / "capture_check" / "frame.png";
  // Keep refuses a name that is taken, so a file from an earlier run would fail the capture.
  std::filesystem::remove(file);
  ASSERT_TRUE(renderer->capturePng(file, ExistingFile::Keep));
  int w = 0, h = 0, channels = 0;
  // The 4 asks for four channels whatever the file holds, which the offset below depends on.
  unsigned char* png = stbi_load(file.c_str(), &w, &h, &channels, 4);
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(w, kWidth);
  EXPECT_EQ(h, kHeight);
  // PNG rows run from the top; the captured picture's from the bottom.
  const glm::vec3 centre = picture.at(kWidth / 2, kHeight / 2);
  // Row 90 from the bottom is row 180 - 1 - 90 = 89 from the top.
  const unsigned char* p = png + (static_cast<size_t>(kHeight - 1 - kHeight / 2) * kWidth + kWidth / 2) * 4;
  EXPECT_NEAR(p[0] / 255.0f, centre.x, 0.01f);
  // A saved frame must be opaque, or viewers would show it see-through.
  EXPECT_EQ(p[3], 255);
  stbi_image_free(png);
}

}  // namespace
}  // namespace mz::platform::testing
