// Handles to the renderer's resources: generation checks, and what goes with what.
#include <gtest/gtest.h>

#include <limits>

#include "platform/render/handles.h"
#include "platform/render/render_texture.h"
#include "render_test_support.h"

namespace mz::platform::testing {
namespace {

// A slot's index alone does not identify a value: once the slot is taken again, only the newer
// handle may reach it.
TEST(SlotPool, AReusedSlotDoesNotRevive) {
  SlotPool<int, MeshHandle> pool;
  const MeshHandle first = pool.add(1);
  ASSERT_TRUE(pool.remove(first));
  const MeshHandle second = pool.add(2);
  EXPECT_EQ(second.index, first.index);  // the slot is reused...
  EXPECT_EQ(pool.get(first), nullptr);   // ...but the old handle stays gone
  ASSERT_NE(pool.get(second), nullptr);
  EXPECT_EQ(*pool.get(second), 2);
  // Were the old handle accepted here, it would throw out the value that now belongs to second.
  EXPECT_FALSE(pool.remove(first));
  EXPECT_EQ(pool.get(MeshHandle{}), nullptr);
  // An index past the pool's one slot gives null instead of a read out of range.
  EXPECT_EQ(pool.get(MeshHandle{99, 1}), nullptr);
}

// Runs on the headless renderer, so the handle rules are checked even where the GL tests are
// skipped.
class ResourceTest : public RenderTest {
 protected:
  void SetUp() override { makeHeadless(); }
};

TEST_F(ResourceTest, EveryKindReadsAsGoneOnceFreed) {
  Renderer& r = *renderer_;
  const uint8_t pixel[4] = {1, 2, 3, 4};
  const MeshHandle mesh = r.createMesh(meshes::cube());
  const TextureHandle texture = r.createTexture(1, 1, pixel);
  const MaterialHandle material = r.createMaterial({});
  const RenderTargetHandle target = r.createRenderTarget(64, 32);
  const StaticBatchItem item{mesh, material};
  // The batch is built from handles, so its mesh and material have to exist first.
  const StaticBatchHandle batch = r.createStaticBatch({&item, 1});
  ASSERT_TRUE(r.alive(mesh) && r.alive(texture) && r.alive(material) && r.alive(target) && r.alive(batch));

  EXPECT_TRUE(r.freeMesh(mesh));
  EXPECT_TRUE(r.freeTexture(texture));
  EXPECT_TRUE(r.freeMaterial(material));
  EXPECT_TRUE(r.freeRenderTarget(target));
  EXPECT_TRUE(r.freeStaticBatch(batch));
  EXPECT_FALSE(r.alive(mesh) || r.alive(texture) || r.alive(material) || r.alive(target) || r.alive(batch));
  EXPECT_EQ(r.mesh(mesh), nullptr);
  EXPECT_EQ(r.material(material), nullptr);
  // A dead handle has size 0, not the size it last had.
  EXPECT_EQ(r.textureSize(texture), glm::ivec2(0));
  EXPECT_EQ(r.renderTargetSize(target), glm::ivec2(0));
  // Freeing twice is harmless.
  EXPECT_FALSE(r.freeMesh(mesh));
  EXPECT_FALSE(r.freeRenderTarget(target));
}

TEST_F(ResourceTest, ARenderTexturesColourGoesWithItsTarget) {
  Renderer& r = *renderer_;
  const RenderTargetHandle target = r.createRenderTarget(128, 64);
  const TextureHandle color = r.renderTargetTexture(target);
  EXPECT_EQ(r.textureSize(color), glm::ivec2(128, 64));
  EXPECT_FALSE(r.freeTexture(color));  // it belongs to the target
  EXPECT_TRUE(r.alive(color));
  // Freeing the target is what ends its colour texture, even though the test still holds that
  // handle.
  r.freeRenderTarget(target);
  EXPECT_FALSE(r.alive(color));
}

// Resizing has to happen behind the handles: a new one would leave every image and material that
// holds the old one showing nothing.
TEST_F(ResourceTest, AResizedRenderTextureKeepsItsHandles) {
  Renderer& r = *renderer_;
  const RenderTargetHandle target = r.createRenderTarget(64, 32);
  const TextureHandle color = r.renderTargetTexture(target);
  ASSERT_TRUE(r.resizeRenderTarget(target, 200, 100));
  EXPECT_EQ(r.renderTargetTexture(target), color);  // what images and materials hold still shows it
  EXPECT_EQ(r.renderTargetSize(target), glm::ivec2(200, 100));
  EXPECT_EQ(r.textureSize(color), glm::ivec2(200, 100));
  // A size that cannot be made leaves it as it was.
  EXPECT_FALSE(r.resizeRenderTarget(target, 0, 100));
  // Refused for its width alone; the expectation below also proves that the height was not taken
  // over on its own.
  EXPECT_FALSE(r.resizeRenderTarget(target, 9000, 100));
  EXPECT_EQ(r.renderTargetSize(target), glm::ivec2(200, 100));
  r.freeRenderTarget(target);
  EXPECT_FALSE(r.resizeRenderTarget(target, 10, 10));
}

TEST_F(ResourceTest, AScreenSizedRenderTextureFollowsTheWindow) {
  Renderer& r = *renderer_;  // 1280 x 720
  const RenderTargetHandle half = r.createRenderTarget(16, 16);
  const RenderTargetHandle fixed = r.createRenderTarget(16, 16);
  ASSERT_TRUE(r.setRenderTargetFollowsScreen(half, 0.5f));
  // Applied at once, before a frame is drawn: half of 1280 x 720.
  EXPECT_EQ(r.renderTargetSize(half), glm::ivec2(640, 360));
  r.setScreenSize(1920, 1080);
  // The new window size is checked after a frame, and half of 1920 x 1080 is 960 x 540.
  r.renderFrame(*world_);
  EXPECT_EQ(r.renderTargetSize(half), glm::ivec2(960, 540));
  EXPECT_EQ(r.renderTargetSize(fixed), glm::ivec2(16, 16));
  // Scales outside (0, 1] are refused; 0 stops following.
  for (const float bad : {-0.5f, 1.5f, std::numeric_limits<float>::quiet_NaN()}) {
    // NaN is in the list because it fails every comparison: a check written as "below 0 or above
    // 1" would let it through.
    EXPECT_FALSE(r.setRenderTargetFollowsScreen(fixed, bad)) << bad;
  }
  ASSERT_TRUE(r.setRenderTargetFollowsScreen(half, 0.0f));
  r.setScreenSize(640, 480);
  r.renderFrame(*world_);
  // Keeps the last size it followed to, neither its first 16 x 16 nor half of the new window.
  EXPECT_EQ(r.renderTargetSize(half), glm::ivec2(960, 540));
}

// The component owns its target. If a copied object took over the handle, destroying the copy
// would free the picture the first object still uses.
TEST_F(ResourceTest, ARenderTextureGoesWithItsObjectAndIsNotShared) {
  Renderer& r = *renderer_;
  SceneObject& owner = world_->create("Preview");
  auto& texture = owner.addComponent<RenderTexture>();
  ASSERT_TRUE(texture.make({128, 128}));
  const RenderTargetHandle target = texture.target();
  SceneObject& copy = world_->instantiate(owner, {0, 0, 0}, {1, 0, 0, 0});
  EXPECT_FALSE(copy.getComponent<RenderTexture>()->target());
  world_->destroy(copy);
  // destroy() is followed by a flush before the target is looked at, so the check sees the state
  // after the components are gone.
  world_->flushDestroyed();
  EXPECT_TRUE(r.alive(target));
  world_->destroy(owner);
  world_->flushDestroyed();
  EXPECT_FALSE(r.alive(target));
}

// No renderer is attached to this world, so the component must refuse and keep an empty handle.
TEST(RenderTextureWithoutRenderer, MakesNothing) {
  World world;
  auto& texture = world.create("Preview").addComponent<RenderTexture>();
  EXPECT_FALSE(texture.make({64, 64}));
  EXPECT_FALSE(texture.makeScreenSized(1.0f));
  EXPECT_FALSE(texture.texture());
}

TEST_F(ResourceTest, BadInputGivesNoResource) {
  Renderer& r = *renderer_;
  const uint8_t pixel[4] = {};
  // 2 x 2 pixels of four bytes need 16, and there are 4.
  EXPECT_FALSE(r.createTexture(2, 2, pixel));  // too few bytes
  EXPECT_FALSE(r.createTexture(0, 1, pixel));
  EXPECT_FALSE(r.createRenderTarget(0, 10));
  EXPECT_FALSE(r.createRenderTarget(100000, 10));
  MeshData broken = meshes::quad();
  // An index without a vertex behind it has to be caught on creation, before drawing could read
  // past the vertex data.
  broken.indices.push_back(400);
  EXPECT_FALSE(r.createMesh(broken));
}

// Changes are made in place, so renderers that already hold the handle pick them up without being
// told.
TEST_F(ResourceTest, MaterialChangesShowThroughTheSameHandle) {
  Renderer& r = *renderer_;
  const MaterialHandle material = r.createMaterial({});
  MaterialDesc gold;
  gold.color = {1.0f, 0.8f, 0.2f, 1};
  EXPECT_TRUE(r.setMaterial(material, gold));
  EXPECT_EQ(r.material(material)->color, gold.color);
  r.freeMaterial(material);
  EXPECT_FALSE(r.setMaterial(material, gold));
}

TEST_F(ResourceTest, QualityLevelsAreNamedAndClamped) {
  Renderer& r = *renderer_;
  ASSERT_GE(r.qualityLevelCount(), 3);
  EXPECT_EQ(r.qualityLevelName(0), "Low");
  EXPECT_EQ(r.qualityLevelName(1), "Medium");
  EXPECT_EQ(r.qualityLevelName(2), "High");
  // Level 0 has no shadow map at all; the shadow pictures rely on this to show an unshadowed
  // floor.
  EXPECT_EQ(r.qualityLevelSettings(0).shadowMapSize, 0);
  EXPECT_GT(r.qualityLevelSettings(2).shadowMapSize, 0);
  r.setQualityLevel(99);
  // Out-of-range levels land on the nearest end instead of being ignored: 99 on the last one, -3
  // on 0.
  EXPECT_EQ(r.qualityLevel(), r.qualityLevelCount() - 1);
  r.setQualityLevel(-3);
  EXPECT_EQ(r.qualityLevel(), 0);
}

TEST_F(ResourceTest, BuiltinsExistFromTheStart) {
  Renderer& r = *renderer_;
  // Runs up to Count, so a mesh added to the enum is covered without touching the test.
  for (int i = 0; i < static_cast<int>(BuiltinMesh::Count); ++i) {
    EXPECT_TRUE(r.alive(r.builtinMesh(static_cast<BuiltinMesh>(i)))) << i;
  }
  EXPECT_EQ(r.textureSize(r.builtinTexture(BuiltinTexture::White)), glm::ivec2(1, 1));
  EXPECT_GT(r.textureSize(r.builtinTexture(BuiltinTexture::Wall)).x, 1);
  EXPECT_GT(r.textureSize(r.builtinTexture(BuiltinTexture::Floor)).x, 1);
}

}  // namespace
}  // namespace mz::platform::testing
