// Draws the scene and the interface. The headless backend draws nothing and records what would be
// drawn. (Owned by the render module; the engine creates it and calls renderFrame() once per frame.)
#pragma once

#include <memory>

namespace mz::platform {

class World;

struct RendererOptions {
  bool headless = true;   // no window, no GL
  bool offscreen = false; // GL into an offscreen surface
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
};

class Renderer {
 public:
  static std::unique_ptr<Renderer> create(const RendererOptions& options);
  virtual ~Renderer() = default;
  // False, with a clear log line, when the window or OpenGL 3.3 cannot be had.
  virtual bool ok() const = 0;
  virtual void renderFrame(World& world) = 0;
};

}  // namespace mz::platform
