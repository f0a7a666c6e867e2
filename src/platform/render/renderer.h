// Draws the scene and the interface. Two backends share this interface: the GL one (a window or an
// offscreen surface) and the headless one, which draws nothing and records what would be drawn.
// Resources are owned here and reached through generation-checked handles. Scene components
// (MeshRenderer, Camera, Light) find the renderer through their world (rendererOf) and register
// while they are enabled and shown; see docs/engine.md, "Rendering".
#pragma once

#include <array>
#include <filesystem>
#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/draw2d.h"
#include "platform/render/frame_planner.h"
#include "platform/render/frame_record.h"
#include "platform/render/mesh_data.h"
#include "platform/render/png_writer.h"
#include "platform/render/render_resources.h"
#include "platform/render/render_types.h"
#include "platform/render/window.h"

namespace mz::platform {

class World;

struct RendererOptions {
  bool headless = true;    // no window, no GL
  bool offscreen = false;  // GL into an offscreen surface (SDL_VIDEODRIVER=offscreen)
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  std::optional<glm::ivec2> position;  // the window's corner; centred when absent
  bool vsync = true;
  std::string title = "Mazeline";
};

class Renderer {
 public:
  // Never null; check ok() for the window and OpenGL 3.3.
  static std::unique_ptr<Renderer> create(const RendererOptions& options);
  virtual ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // False, with a clear log line, when the window or OpenGL 3.3 cannot be had.
  virtual bool ok() const = 0;
  virtual bool headless() const = 0;
  // Drawing on the processor (Mesa's llvmpipe and its kin): the game starts such machines on the
  // lowest quality level, where a frame with a moving shadow caster would cost too much.
  virtual bool softwareRasterizer() const { return false; }

  // Makes this renderer the one the world's components register with (until it is destroyed).
  void attach(World& world);
  // Draws every enabled camera in depth order, then the 2D items of this frame, and presents.
  void renderFrame(World& world);
  // In a window: a frame that would show the picture already shown is not drawn again (menus that
  // stand still), though at least every kMaxFramesKept frames, so an uncovered window repaints.
  void setKeepUnchangedFrames(bool keep) { keepUnchanged_ = keep; }
  // The window's picture was lost (uncovered): the next frame is drawn even if unchanged.
  void drawNextFrame() { pictureLost_ = true; }
  static constexpr int kMaxFramesKept = 15;
  // What the last renderFrame drew (cameras, draw commands, instances, 2D items, counts).
  const FrameRecord& lastFrame() const { return last_; }
  // Waits until every frame drawn so far is done (benchmarks: queued frames would hide their cost).
  virtual void finish() {}

  // Window. Sizes are in pixels of the drawable surface.
  virtual glm::ivec2 screenSize() const = 0;
  virtual void setScreenSize(int width, int height) = 0;
  virtual void toggleFullscreen() = 0;
  virtual bool fullscreen() const = 0;
  // The display's refresh rate; 0 when unknown, offscreen and headless.
  virtual double displayRefreshHz() const { return 0.0; }
  // Where the window stands now, to open it there next time; none without a window.
  virtual std::optional<WindowPlacement> windowPlacement() const { return std::nullopt; }
  // The SDL_Window, for the input module's event pump only; null headless.
  // The last presented frame, RGBA with the bottom row first. Headless: a blank frame of the
  // sky's horizon colour (nothing is drawn).
  virtual bool captureRgba(std::vector<uint8_t>& rgba, glm::ivec2& size) = 0;
  // Writes captureRgba() as a PNG file (F12 saves one into the data folder).
  bool capturePng(const std::filesystem::path& file, ExistingFile existing);

  // Meshes.
  MeshHandle createMesh(MeshData data);
  // With a stand-in of fewer triangles, drawn where the mesh covers fewer than `coarseBelowPixels`
  // pixels across; freed with it.
  MeshHandle createMesh(MeshData data, MeshData coarse, float coarseBelowPixels);
  MeshHandle builtinMesh(BuiltinMesh mesh) const { return builtinMeshes_[static_cast<size_t>(mesh)]; }
  bool freeMesh(MeshHandle mesh);
  bool alive(MeshHandle mesh) const { return resources_.meshes.contains(mesh); }
  const MeshRecord* mesh(MeshHandle mesh) const { return resources_.meshes.get(mesh); }

  // Textures: rgba has width × height × 4 bytes, rows from the bottom.
  TextureHandle createTexture(int width, int height, std::span<const uint8_t> rgba, TextureOptions options = {});
  TextureHandle builtinTexture(BuiltinTexture texture) const { return builtinTextures_[static_cast<size_t>(texture)]; }
  // Render-target textures go with their target.
  bool freeTexture(TextureHandle texture);
  bool alive(TextureHandle texture) const { return resources_.textures.contains(texture); }
  glm::ivec2 textureSize(TextureHandle texture) const;

  // Materials: shared by every renderer that uses them; a change shows in the next frame.
  MaterialHandle createMaterial(const MaterialDesc& desc);
  const MaterialDesc* material(MaterialHandle material) const { return resources_.materials.get(material); }
  bool setMaterial(MaterialHandle material, const MaterialDesc& desc);
  bool freeMaterial(MaterialHandle material);
  bool alive(MaterialHandle material) const { return resources_.materials.contains(material); }

  // Render textures with a depth buffer; their colour is a texture for materials and images.
  RenderTargetHandle createRenderTarget(int width, int height);
  TextureHandle renderTargetTexture(RenderTargetHandle target) const;
  glm::ivec2 renderTargetSize(RenderTargetHandle target) const;
  // New storage of another size under the same handles (its picture is lost until drawn again);
  // false, leaving it as it was, for a gone target or a size that cannot be made.
  bool resizeRenderTarget(RenderTargetHandle target, int width, int height);
  // Keeps the target at `scale` (0..1] of the screen's size, from now and whenever the window
  // changes size; 0 leaves it at the size it has. False for a gone target or a scale out of range.
  bool setRenderTargetFollowsScreen(RenderTargetHandle target, float scale);
  bool freeRenderTarget(RenderTargetHandle target);
  bool alive(RenderTargetHandle target) const { return resources_.renderTargets.contains(target); }

  // Static geometry merged into a few buffers in spatial chunks, built once (after the maze is
  // carved). Items whose mesh or material is gone are skipped.
  StaticBatchHandle createStaticBatch(std::span<const StaticBatchItem> items, StaticBatchOptions options = {});
  void setStaticBatchVisible(StaticBatchHandle batch, bool visible);
  bool freeStaticBatch(StaticBatchHandle batch);
  bool alive(StaticBatchHandle batch) const { return resources_.staticBatches.contains(batch); }
  const StaticBatchRecord* staticBatch(StaticBatchHandle batch) const { return resources_.staticBatches.get(batch); }

  // Sky, ambient and fog.
  Environment& environment() { return environment_; }
  const Environment& environment() const { return environment_; }

  // Quality levels, lowest first ("Low", "Medium", "High").
  int qualityLevelCount() const;
  std::string_view qualityLevelName(int index) const;
  const QualityLevel& qualityLevelSettings(int index) const;
  int qualityLevel() const { return quality_; }
  // Out-of-range indices are clamped.
  void setQualityLevel(int index);

  // The interface's drawing for this frame and the font its layout uses.
  Draw2D& draw2d() { return pending_.ui; }
  const Font& font() const { return font_; }

  // Called by the scene components while they are enabled and shown.
  void addMeshRenderer(MeshRenderer& renderer);
  void removeMeshRenderer(MeshRenderer& renderer);
  void addCamera(Camera& camera);
  void removeCamera(Camera& camera);
  void addLight(Light& light);
  void removeLight(Light& light);
  void addParticleSystem(ParticleSystem& system);
  void removeParticleSystem(ParticleSystem& system);
  const SceneRegistry& registry() const { return registry_; }

 protected:
  Renderer();
  // Creates the built-in meshes and textures once the backend is ready.
  void createBuiltins();
  const RenderResources& resources() const { return resources_; }
  const QualityLevel& currentQuality() const { return qualityLevelSettings(quality_); }

  // Backend hooks: GPU objects follow the records. A backend without a GPU is handed no merged
  // static geometry (a 100 × 100 maze's is 14 MB).
  virtual bool uploadsGeometry() const { return false; }
  virtual void uploadMesh(MeshHandle, const MeshRecord&) {}
  virtual void releaseMesh(MeshHandle) {}
  virtual void uploadTexture(TextureHandle, const TextureRecord&, std::span<const uint8_t>) {}
  virtual void releaseTexture(TextureHandle) {}
  virtual void uploadRenderTarget(RenderTargetHandle, const RenderTargetRecord&) {}
  virtual void releaseRenderTarget(RenderTargetHandle) {}
  virtual void uploadStaticBatch(StaticBatchHandle, const MeshData&) {}
  virtual void releaseStaticBatch(StaticBatchHandle) {}
  // Draws and presents a planned frame.
  virtual void execute(const FrameRecord& frame) = 0;

 private:
  void releaseRecord(TextureHandle texture);
  void fitRenderTargetsToScreen(glm::ivec2 screen);
  bool showsSamePicture() const;

  Font font_;
  RenderResources resources_;
  SceneRegistry registry_;
  Environment environment_;
  int quality_ = 1;
  // None until the backend is ready (a renderer that is not ok() has none).
  std::array<MeshHandle, static_cast<size_t>(BuiltinMesh::Count)> builtinMeshes_{};
  std::array<TextureHandle, static_cast<size_t>(BuiltinTexture::Count)> builtinTextures_{};
  FramePlanner planner_;
  FrameRecord pending_;  // being filled: the UI submits into its 2D list during the frame
  FrameRecord last_;
  World* attached_ = nullptr;
  glm::ivec2 fittedScreen_{0};  // the screen size the screen-sized render textures were made for
  bool keepUnchanged_ = false;
  // What the shown picture was drawn with beyond its record.
  uint64_t materialChanges_ = 0, shownMaterialChanges_ = 0;
  Environment shownEnvironment_;
  int shownQuality_ = -1;
  bool pictureLost_ = false;
  int framesKept_ = 0;
};

// The renderer a world's components register with, or null (a world without drawing).
Renderer* rendererOf(const World& world);

}  // namespace mz::platform
