/*
 * Keeps the GL objects behind the renderer's handles in tables indexed by handle and turns a
 * planned frame record into a picture. Uploads and releases fill and empty table slots; drawing
 * only looks them up, so a resource must be uploaded before a frame names it. A frame goes through
 * the shadow maps, then its views, then a copy to the output where the scene has buffers of its
 * own, and last the interface. Showing a frame and capturing one share that path and differ only
 * in the output framebuffer. Work that needs GL waits on one flag, set once the window and shaders
 * are ready.
 */
#include "platform/render/gl_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/core/log.h"
#include "platform/render/gl_scene_pass.h"
#include "platform/render/gl_ui_pass.h"
#include "platform/render/gl_util.h"
#include "platform/render/window.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// WebGL names itself only "WebKit WebGL"; the debug extension, where the browser offers it, names
// the rasteriser behind it (Chromium's SwiftShader without a GPU).
// clang-format off
EM_JS(bool, webglRendersInSoftware, (), {
  const gl = typeof GLctx !== "undefined" ? GLctx : null;
  const info = gl && gl.getExtension("WEBGL_debug_renderer_info");
  const name = info ? String(gl.getParameter(info.UNMASKED_RENDERER_WEBGL)) : "";
  return /SwiftShader|llvmpipe|softpipe/i.test(name);
});
// clang-format on
#endif

namespace mz::platform {

// Owns the GL names, so it must be destroyed while the GL context still exists.
struct GlRenderer::Gl {
  GlTables tables;
  GlScenePass scene;
  GlUiPass ui;
  // The scene's own buffers when it needs another resolution or multisampling than the output.
  GLuint sceneFbo = 0, sceneColor = 0, sceneDepth = 0;
  // The sizes the scene buffers were last made for. They start at zero, which no computed scene
  // size equals, so the first frame always sets them up.
  glm::ivec2 screenSize{0}, sceneSize{0};
  int sceneSamples = 0;
  // When false, the views are drawn straight into the output and sceneFbo stays 0.
  bool sceneSeparate = false;
  std::vector<Rect2> interfaceMask;  // kept between frames for its memory
  // Where a capture draws the last frame again.
  GLuint captureFbo = 0, captureColor = 0, captureDepth = 0;
  glm::ivec2 captureSize{0};

  ~Gl() {
    for (GlMesh& mesh : tables.meshes) destroyGlMesh(mesh);
    for (GlMesh& batch : tables.batches) destroyGlMesh(batch);
    for (GLuint texture : tables.textures) {
      if (texture) glDeleteTextures(1, &texture);
    }
    // A target's colour texture sits in the texture table and is deleted with the textures above,
    // so only the framebuffer and its depth buffer are left to delete here.
    for (GlTarget& target : tables.targets) {
      if (target.fbo) glDeleteFramebuffers(1, &target.fbo);
      if (target.depth) glDeleteRenderbuffers(1, &target.depth);
    }
    deleteBuffers(sceneFbo, sceneColor, sceneDepth);
    deleteBuffers(captureFbo, captureColor, captureDepth);
  }

  // Zeroes the caller's names after deleting them, so a second call does nothing and a later
  // allocation starts clean.
  static void deleteBuffers(GLuint& fbo, GLuint& color, GLuint& depth) {
    if (fbo) glDeleteFramebuffers(1, &fbo);
    if (color) glDeleteRenderbuffers(1, &color);
    if (depth) glDeleteRenderbuffers(1, &depth);
    fbo = color = depth = 0;
  }
};

namespace {

// Zero samples gives plain storage. The new renderbuffer stays bound on return.
GLuint makeRenderbuffer(GLenum format, glm::ivec2 size, int samples) {
  GLuint rb = 0;
  glGenRenderbuffers(1, &rb);
  glBindRenderbuffer(GL_RENDERBUFFER, rb);
  if (samples > 0) {
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, size.x, size.y);
  } else {
    glRenderbufferStorage(GL_RENDERBUFFER, format, size.x, size.y);
  }
  return rb;
}

// Checks whichever framebuffer is bound at the moment, so call it right after attaching. A failure
// is logged; the callers here carry on with the framebuffer they made.
bool framebufferComplete(const char* what) {
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status == GL_FRAMEBUFFER_COMPLETE) return true;
  logError(std::string("The ") + what + " framebuffer is incomplete (status " + std::to_string(status) + ")");
  return false;
}

}  // namespace

// Each early return leaves ok_ false, which turns uploads, releases, drawing and captures into
// no-ops. The order matters: the window comes first because the passes compile their shaders in
// its GL context.
GlRenderer::GlRenderer(const RendererOptions& options) {
  WindowOptions windowOptions;
  windowOptions.title = options.title;
  windowOptions.width = options.width;
  windowOptions.height = options.height;
  windowOptions.fullscreen = options.fullscreen;
  windowOptions.position = options.position;
  windowOptions.offscreen = options.offscreen;
  // An offscreen surface has no display to wait for, so vsync is dropped there.
  windowOptions.vsync = options.vsync && !options.offscreen;
  window_ = Window::create(windowOptions);
  if (!window_) return;
  gl_ = std::make_unique<Gl>();
  if (!gl_->scene.init() || !gl_->ui.init(font())) {
    logError("The renderer's shaders do not build on this OpenGL; run with --headless to play without drawing.");
    return;
  }
  // glGetString may return null, and a string_view must not be built from a null pointer.
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const std::string_view renderer = name ? name : "";
  software_ = renderer.find("llvmpipe") != std::string_view::npos ||
              renderer.find("softpipe") != std::string_view::npos || renderer.find("swrast") != std::string_view::npos;
#ifdef __EMSCRIPTEN__
  // Replaces the result of the name search above, since the plain WebGL name does not tell the
  // rasteriser.
  software_ = webglRendersInSoftware();
#endif
  ok_ = true;
}

// The body runs before the members are destroyed, so the GL objects are deleted while the window
// still exists.
GlRenderer::~GlRenderer() { gl_.reset(); }

// Without a window the size is 1 by 1 rather than zero, so callers can divide by it.
glm::ivec2 GlRenderer::screenSize() const { return window_ ? window_->drawableSize() : glm::ivec2(1, 1); }

void GlRenderer::setScreenSize(int width, int height) {
  if (window_) window_->setSize(width, height);
}

void GlRenderer::toggleFullscreen() {
  if (window_) window_->toggleFullscreen();
}

bool GlRenderer::fullscreen() const { return window_ && window_->fullscreen(); }

double GlRenderer::displayRefreshHz() const { return window_ ? window_->refreshHz() : 0.0; }

std::optional<WindowPlacement> GlRenderer::windowPlacement() const {
  if (!window_) return std::nullopt;
  return window_->placement();
}

// Vertices and indices go to the slot at the handle's index. The scene pass's instance buffer is
// handed over as well, because meshes are drawn instanced.
void GlRenderer::uploadMesh(MeshHandle handle, const MeshRecord& record) {
  if (!ok_) return;
  const MeshData& data = record.data;
  GlTables::at(gl_->tables.meshes, handle.index) =
      createGlMesh(data.vertices.data(), data.vertices.size() * sizeof(Vertex), data.indices.data(),
                   data.indices.size(), gl_->scene.instanceBuffer());
}

// An index beyond the table means nothing was uploaded under that handle, and is ignored.
void GlRenderer::releaseMesh(MeshHandle handle) {
  if (ok_ && handle.index < gl_->tables.meshes.size()) destroyGlMesh(gl_->tables.meshes[handle.index]);
}

// Empty pixels reserve storage with undefined content, for a texture that is to be drawn into.
void GlRenderer::uploadTexture(TextureHandle handle, const TextureRecord& record, std::span<const uint8_t> rgba) {
  if (!ok_) return;
  GLuint& texture = GlTables::at(gl_->tables.textures, handle.index);
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, record.width, record.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               rgba.empty() ? nullptr : rgba.data());
  const TextureOptions& o = record.options;
  // Without pixels there is nothing to build smaller levels from.
  const bool mipmaps = o.mipmaps && !rgba.empty();
  if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
  const GLint wrap = o.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, o.smooth ? GL_LINEAR : GL_NEAREST);
  // The filter must follow `mipmaps`, not the option: a texture without its smaller levels is
  // incomplete under a mipmap filter and would not sample properly. A smooth texture with mipmaps
  // blends between two levels, while a smooth one without pixels falls back to GL_LINEAR.
  glTexParameteri(
      GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
      mipmaps ? (o.smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST) : (o.smooth ? GL_LINEAR : GL_NEAREST));
}

void GlRenderer::releaseTexture(TextureHandle handle) {
  if (!ok_ || handle.index >= gl_->tables.textures.size()) return;
  GLuint& texture = gl_->tables.textures[handle.index];
  if (texture) glDeleteTextures(1, &texture);
  // GL may hand the freed name out again, so a stale copy here could later delete another texture.
  texture = 0;
}

// The colour texture has to be uploaded first, as its GL name is read from the texture table here.
// Depth gets a private renderbuffer of the same size.
void GlRenderer::uploadRenderTarget(RenderTargetHandle handle, const RenderTargetRecord& record) {
  if (!ok_) return;
  GlTarget& target = GlTables::at(gl_->tables.targets, handle.index);
  glGenFramebuffers(1, &target.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gl_->tables.textures[record.color.index],
                         0);
  target.depth = makeRenderbuffer(GL_DEPTH_COMPONENT24, {record.width, record.height}, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depth);
  framebufferComplete("render texture");
}

// The colour texture is left alone; it has its own handle and is released through releaseTexture.
void GlRenderer::releaseRenderTarget(RenderTargetHandle handle) {
  if (!ok_ || handle.index >= gl_->tables.targets.size()) return;
  GlTarget& target = gl_->tables.targets[handle.index];
  if (target.fbo) glDeleteFramebuffers(1, &target.fbo);
  if (target.depth) glDeleteRenderbuffers(1, &target.depth);
  target = {};
}

// Passes 0 where meshes pass the instance buffer: batch ranges are drawn without instances.
void GlRenderer::uploadStaticBatch(StaticBatchHandle handle, const MeshData& geometry) {
  if (!ok_) return;
  GlTables::at(gl_->tables.batches, handle.index) =
      createGlMesh(geometry.vertices.data(), geometry.vertices.size() * sizeof(Vertex), geometry.indices.data(),
                   geometry.indices.size(), 0);
}

void GlRenderer::releaseStaticBatch(StaticBatchHandle handle) {
  if (ok_ && handle.index < gl_->tables.batches.size()) destroyGlMesh(gl_->tables.batches[handle.index]);
}

namespace {

// A framebuffer of colour and depth renderbuffers.
GLuint makeFramebuffer(glm::ivec2 size, int samples, GLuint& color, GLuint& depth) {
  GLuint fbo = 0;
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  color = makeRenderbuffer(GL_RGBA8, size, samples);
  depth = makeRenderbuffer(GL_DEPTH_COMPONENT24, size, samples);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
  framebufferComplete("scene");
  return fbo;
}

}  // namespace

// Runs at the start of each drawn frame and reallocates only when the screen size, scene size or
// sample count changed, so a quality change takes effect on the next frame.
void GlRenderer::ensureSceneBuffers(glm::ivec2 screen) {
  const QualityLevel& quality = currentQuality();
  const int samples = quality.msaaSamples;
  // Multisampled pictures resolve only at their own size.
  const float scale = samples > 0 ? 1.0f : std::clamp(quality.resolutionScale, 0.25f, 1.0f);
  // A 1920x1080 screen at scale 0.75 gives a 1440x810 scene. The lower limit of one pixel keeps a
  // tiny screen from rounding to an empty buffer.
  const glm::ivec2 sceneSize = glm::max(glm::ivec2(glm::round(glm::vec2(screen) * scale)), glm::ivec2(1));
  Gl& g = *gl_;
  if (g.screenSize == screen && g.sceneSize == sceneSize && g.sceneSamples == samples) return;
  Gl::deleteBuffers(g.sceneFbo, g.sceneColor, g.sceneDepth);
  g.screenSize = screen;
  g.sceneSize = sceneSize;
  g.sceneSamples = samples;
  // With no multisampling and equal sizes the extra buffer and its copy would gain nothing, so
  // none is made and the names stay 0.
  g.sceneSeparate = samples > 0 || sceneSize != screen;
  if (g.sceneSeparate) g.sceneFbo = makeFramebuffer(sceneSize, samples, g.sceneColor, g.sceneDepth);
}

// Draws the shadow maps and all views but not the interface. Expects ensureSceneBuffers and the
// instance upload to have run for this frame.
void GlRenderer::drawViews(const FrameRecord& frame, unsigned output) {
  Gl& g = *gl_;
  const QualityLevel& quality = currentQuality();
  const GlScenePass::Context context{
      resources(),           g.tables,
      environment(),         g.tables.textures[builtinTexture(BuiltinTexture::White).index],
      quality.softShadows,   quality.vertexLighting,
      quality.blendMipLevels};
  // Comes before the views because they read the maps. Otherwise the maps still hold what an
  // earlier frame drew.
  if (frame.stats.shadowMapRedrawn) g.scene.drawShadows(frame, context, quality.shadowMapSize);

  const GLuint sceneFbo = g.sceneSeparate ? g.sceneFbo : output;
  // Scene pixels per screen pixel on each axis, 1 when the sizes match. The max avoids dividing by
  // zero for an empty screen.
  const glm::vec2 scale = glm::vec2(g.sceneSize) / glm::vec2(glm::max(frame.screenSize, glm::ivec2(1)));
  interfaceMaskRects(frame.ui, scale, g.interfaceMask);
  g.scene.setInterfaceMask(g.interfaceMask);
  // The screen starts black unless its first camera covers all of it anyway.
  const auto firstScreen =
      std::find_if(frame.views.begin(), frame.views.end(), [](const ViewRecord& v) { return v.target.isNone(); });
  // Only Sky and SolidColor count as covering; with another clear mode, or a viewport smaller than
  // the screen, old pixels could show through. With no screen view at all, the screen is cleared
  // too.
  const bool covered = firstScreen != frame.views.end() &&
                       firstScreen->viewport == glm::ivec4(0, 0, frame.screenSize) &&
                       (firstScreen->clear == ClearMode::Sky || firstScreen->clear == ClearMode::SolidColor);
  glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
  if (!covered) {
    glViewport(0, 0, g.sceneSize.x, g.sceneSize.y);
    // glClear obeys both the scissor test and the depth mask, so whatever state is left from
    // earlier drawing must be reset or part of the buffer would keep its old content.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  for (const ViewRecord& view : frame.views) {
    // A render target's viewport is already in its own pixels and is used unchanged; only screen
    // views are scaled.
    glm::ivec4 viewport = view.viewport;
    if (view.target) {
      glBindFramebuffer(GL_FRAMEBUFFER, g.tables.targets[view.target.index].fbo);
    } else {
      glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
      // A right half at 960,0 sized 960x1080 becomes 720,0 sized 720x810 at scale 0.75. The size
      // is kept to at least one pixel.
      const glm::ivec2 origin = glm::ivec2(glm::round(glm::vec2(viewport.x, viewport.y) * scale));
      const glm::ivec2 size =
          glm::max(glm::ivec2(glm::round(glm::vec2(viewport.z, viewport.w) * scale)), glm::ivec2(1));
      viewport = {origin, size};
    }
    g.scene.drawView(frame, view, viewport, context);
  }
}

// Shared by execute and captureRgba. The instances are uploaded before any view or shadow draw
// that indexes them.
void GlRenderer::drawFrame(const FrameRecord& frame, unsigned output) {
  Gl& g = *gl_;
  const glm::ivec2 screen = frame.screenSize;
  ensureSceneBuffers(screen);
  g.scene.uploadInstances(frame.instances);
  drawViews(frame, output);
  if (g.sceneSeparate) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, g.sceneFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, output);
    // A multisampled scene has the screen's size, so this resolves pixel for pixel and needs no
    // filtering. A scene of another resolution is stretched with linear filtering. Only colour is
    // copied, as nothing after this needs the scene's depth.
    glBlitFramebuffer(0, 0, g.sceneSize.x, g.sceneSize.y, 0, 0, screen.x, screen.y, GL_COLOR_BUFFER_BIT,
                      g.sceneSamples > 0 ? GL_NEAREST : GL_LINEAR);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, output);
  // Drawn after the copy and at full screen size, so the interface stays sharp whatever the
  // scene's resolution.
  g.ui.draw(frame.ui, frame.uiRuns, screen, resources(), g.tables);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderer::execute(const FrameRecord& frame) {
  if (!ok_) return;
  drawFrame(frame, 0);
  window_->swap();
  // Allows captures from now on; before this there is no last frame to draw again.
  framesDrawn_ = true;
}

// Blocks until GL has completed all the commands given so far.
void GlRenderer::finish() {
  if (ok_) glFinish();
}

// Returns false and leaves both outputs untouched if nothing was drawn yet. Otherwise `rgba` holds
// four bytes per pixel, starting with GL's bottom row, and the window is not swapped.
bool GlRenderer::captureRgba(std::vector<uint8_t>& rgba, glm::ivec2& size) {
  if (!ok_ || !framesDrawn_) {
    logError("No frame has been drawn yet to capture");
    return false;
  }
  // The shown buffer cannot be read back after the swap, so the last frame's record is drawn
  // again into a buffer of its own.
  Gl& g = *gl_;
  const FrameRecord& frame = lastFrame();
  // The capture buffer is kept between captures and remade only when the frame's size differs.
  if (g.captureSize != frame.screenSize) {
    Gl::deleteBuffers(g.captureFbo, g.captureColor, g.captureDepth);
    g.captureSize = frame.screenSize;
    g.captureFbo = makeFramebuffer(g.captureSize, 0, g.captureColor, g.captureDepth);
  }
  drawFrame(frame, g.captureFbo);
  size = g.captureSize;
  // The cast makes the whole product size_t, so large sizes do not overflow int. 1920x1080 needs
  // 8,294,400 bytes.
  rgba.resize(static_cast<size_t>(size.x) * size.y * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, g.captureFbo);
  // Rows are packed without padding, to match the size reserved above.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // the interface leaves alpha partial
  return true;
}

}  // namespace mz::platform
