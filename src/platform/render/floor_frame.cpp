/*
 * Draws a set of meshes as one textured, sunlit picture straight into the window and shows it. The
 * constructor gathers the meshes under the given roots and merges them, in world space, into a
 * single GL mesh, so draw() needs one draw call. It keeps its own program and texture. A current
 * GL context is needed to build, draw and destroy it.
 */
#include "platform/render/floor_frame.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <glm/gtc/type_ptr.hpp>

#include "platform/core/scene_object.h"
#include "platform/render/gl_util.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/procedural_textures.h"
#include "platform/render/renderer.h"

namespace mz::platform {
namespace {

constexpr int kTextureSize = 256;

// The merged vertices are in world space, so position alone gives the texture coordinates: the
// normal picks the plane to project on, and the texture repeats every 3 units. A floor vertex at
// (6, 0, 3) gets (2, 1).
constexpr std::string_view kFloorVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec2 vUv;
void main() {
  vNormal = aNormal;
  vec3 n = abs(aNormal);
  vUv = (n.x > 0.5 ? aPosition.zy : n.z > 0.5 ? aPosition.xy : aPosition.xz) / 3.0;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// uSun points the way the light travels, hence the minus. Brightness runs from 0.55 on faces
// turned away to 1.35 on faces square to the sun.
constexpr std::string_view kFloorFragment = R"(
in vec3 vNormal;
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec3 uSun;
out vec4 fragColor;
void main() {
  float light = 0.55 + 0.8 * max(dot(normalize(vNormal), -uSun), 0.0);
  fragColor = vec4(texture(uTexture, vUv).rgb * light, 1.0);
}
)";

// A child that is switched off drops its whole subtree. The root's own active flag is not tested,
// only that of its descendants.
void collect(const SceneObject& object, std::vector<StaticBatchItem>& items) {
  for (const auto& component : object.components()) {
    const auto* meshRenderer = dynamic_cast<const MeshRenderer*>(component.get());
    if (meshRenderer && meshRenderer->enabled()) items.push_back({meshRenderer->mesh, {}, object.worldMatrix()});
  }
  for (const SceneObject* child : object.children()) {
    if (child->activeSelf()) collect(*child, items);
  }
}

std::vector<StaticBatchItem> itemsUnder(std::span<SceneObject* const> roots) {
  std::vector<StaticBatchItem> items;
  for (const SceneObject* root : roots) {
    if (root) collect(*root, items);
  }
  return items;
}

GLuint makeTexture() {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  const std::vector<uint8_t> rgba = makeWallTexture(kTextureSize);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kTextureSize, kTextureSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  // Must follow the upload, as the smaller levels are made from level 0; the minifying filter
  // below needs them. Wrapping stays at GL's default, repeat, which the coordinates above 1 rely
  // on.
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  return texture;
}

}  // namespace

struct FloorFrame::Gl {
  GlMesh mesh;
  GLuint program = 0, texture = 0;
  GLint viewProjection = -1, sun = -1;

  // Runs GL calls, so the context must still be current when the owner is destroyed.
  ~Gl() {
    destroyGlMesh(mesh);
    if (program) glDeleteProgram(program);
    if (texture) glDeleteTextures(1, &texture);
  }
};

FloorFrame::FloorFrame(const Renderer& renderer, std::span<SceneObject* const> roots)
    : FloorFrame(renderer, itemsUnder(roots)) {}

FloorFrame::FloorFrame(const Renderer& renderer, std::span<const StaticBatchItem> items) {
  MeshData merged;
  for (const StaticBatchItem& item : items) {
    // Items whose mesh the renderer does not know are left out.
    if (const MeshRecord* mesh = renderer.mesh(item.mesh)) merged.append(mesh->data, item.world);
  }
  gl_ = std::make_unique<Gl>();
  gl_->mesh = createGlMesh(merged.vertices.data(), merged.vertices.size() * sizeof(Vertex), merged.indices.data(),
                           merged.indices.size(), 0);
  indexCount_ = merged.indices.size();
  gl_->program = buildProgram({"floor", kFloorVertex, kFloorFragment});
  gl_->viewProjection = glGetUniformLocation(gl_->program, "uViewProjection");
  gl_->sun = glGetUniformLocation(gl_->program, "uSun");
  gl_->texture = makeTexture();
}

// Defined here because the member's deleter needs the complete Gl type.
FloorFrame::~FloorFrame() = default;

void FloorFrame::draw(const glm::mat4& viewProjection, const glm::vec3& sunDirection, glm::ivec2 screen) {
  // Sets the state it depends on instead of trusting what the last pass left, and restores none of
  // it but the vertex array binding.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, screen.x, screen.y);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  // Must precede the clear, which obeys the depth mask; the scissor test is off for the same
  // reason, or only part of the window would be cleared.
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  glClearColor(0.6f, 0.75f, 0.9f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glUseProgram(gl_->program);
  glUniformMatrix4fv(gl_->viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniform3f(gl_->sun, sunDirection.x, sunDirection.y, sunDirection.z);
  // A sampler uniform starts at 0, which is this unit.
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, gl_->texture);
  glBindVertexArray(gl_->mesh.vao);
  glDrawElements(GL_TRIANGLES, gl_->mesh.indexCount, GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
  SDL_GL_SwapWindow(SDL_GL_GetCurrentWindow());  // the window the renderer made current
  // Blocks until the GPU has finished the frame's commands.
  glFinish();
}

}  // namespace mz::platform
