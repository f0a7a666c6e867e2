// The floor under a drawn frame, for benchmarks: the same pieces merged into one static vertex
// buffer and drawn in one call with a plain textured, sun-lit shader, into the window, each frame
// finished. Whatever a frame costs above this is what the renderer adds to the bare geometry.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <span>
#include <vector>

#include "platform/render/render_types.h"

namespace mz::platform {

class Renderer;
class SceneObject;

class FloorFrame {
 public:
  // Merges every mesh renderer's mesh under `roots` (static batched or not) in world space. Needs
  // the GL renderer's context current.
  FloorFrame(const Renderer& renderer, std::span<SceneObject* const> roots);
  // The same for items drawn without renderers of their own (a baked maze's pieces).
  FloorFrame(const Renderer& renderer, std::span<const StaticBatchItem> items);
  ~FloorFrame();
  FloorFrame(const FloorFrame&) = delete;
  FloorFrame& operator=(const FloorFrame&) = delete;

  // Draws the merged buffer into the window with `viewProjection`, presents, and waits for it.
  void draw(const glm::mat4& viewProjection, const glm::vec3& sunDirection, glm::ivec2 screen);
  size_t triangleCount() const { return indexCount_ / 3; }

 private:
  struct Gl;
  std::unique_ptr<Gl> gl_;
  size_t indexCount_ = 0;
};

}  // namespace mz::platform
