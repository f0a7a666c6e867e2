/*
 * Draws a frame's 3D content from recorded draw commands: drawShadows fills the sun's depth map,
 * then drawView renders a camera using that map. The GL context must be current, and init must
 * have succeeded before anything is drawn. Instance matrices go through uploadInstances before the
 * draws that index them, and setInterfaceMask before the views it should affect. Within a view the
 * order is clear, interface mask, opaque, sky, transparent, glows, each step relying on the depth
 * and blend state left by the one before. Commands whose mesh, batch or material no longer exists
 * are skipped.
 */
#include "platform/render/gl_scene_pass.h"

#include <algorithm>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>
#include <string>

#include "platform/core/log.h"

namespace mz::platform {
namespace {

// Sent to the sky shader as uColumns and also used for the vertex count, so both agree: 8 × 8
// cells of 6 vertices make 384.
constexpr int kSkyColumns = 8;

// A template because LitProgram is private to GlScenePass and a free function cannot name it. A
// uniform that the variant's defines compile out gets -1, which glUniform calls ignore;
// setViewUniforms also tests for it to skip work on lights and shadows.
void loadLocations(GLuint id, auto& p) {
  const auto at = [id](const char* name) { return glGetUniformLocation(id, name); };
  p.viewProjection = at("uViewProjection");
  p.lightViewProjection = at("uLightViewProjection");
  p.uvMode = at("uUvMode");
  p.textureScale = at("uTextureScale");
  p.color = at("uColor");
  p.emission = at("uEmission");
  p.texture = at("uTexture");
  p.viewport = at("uViewport");
  p.sunDirection = at("uSunDirection");
  p.sunColor = at("uSunColor");
  p.ambientSky = at("uAmbientSky");
  p.ambientGround = at("uAmbientGround");
  p.fogColor = at("uFogColor");
  p.fog = at("uFog");
  p.pointPosRange = at("uPointPosRange");
  p.pointColor = at("uPointColor");
  p.shadowMap = at("uShadowMap");
  p.shadowTexel = at("uShadowTexel");
  p.shadowBias = at("uShadowBias");
  p.ignoreShadows = at("uIgnoreShadows");
}

// Alpha is dropped; scale carries an intensity, so the shader receives colour and strength as one
// product.
void setColor3(GLint location, const Color& c, float scale = 1.0f) {
  glUniform3f(location, c.r * scale, c.g * scale, c.b * scale);
}

// Creates the objects on the first call and afterwards only reallocates the storage under the same
// names. The compare mode makes a lookup return a lit fraction instead of a depth, which
// sampler2DShadow requires. It leaves the framebuffer bound and the filter linear, and drawShadows
// records that filter in shadowMap_.
void makeShadowMap(GLuint& fbo, GLuint& texture, int size) {
  if (!texture) glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  if (!fbo) glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
  // There is no colour attachment, so colour output and reads are turned off for this framebuffer.
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
}

// One texel of a map, in its uv and in its depth, from the light's orthographic scales (rows 0
// and 2 of projection × view).
glm::vec2 texelSizes(const glm::mat4& m, int size) {
  // The lengths of the rows are clip units per world unit. For a light box 40 wide and 100 deep
  // with a 2048 map, scaleX is 2 / 40 = 0.05 and scaleZ is 2 / 100 = 0.02, so a texel is 0.02 /
  // (0.05 × 2048) ≈ 0.0002 in depth. The factors of two from clip space to 0..1 cancel out.
  const float scaleX = glm::length(glm::vec3(m[0][0], m[1][0], m[2][0]));
  const float scaleZ = glm::length(glm::vec3(m[0][2], m[1][2], m[2][2]));
  // Keeps the divisions below defined for a size of zero; a zero scaleX, from an unset matrix,
  // falls back to a fixed bias.
  const float texels = static_cast<float>(std::max(size, 1));
  return {1.0f / texels, scaleX > 0 ? scaleZ / (scaleX * texels) : 0.001f};
}

}  // namespace

// Needs the GL context still current if anything was created. With every id at zero, no GL call is
// made.
GlScenePass::~GlScenePass() {
  for (LitProgram& p : lit_) {
    if (p.id) glDeleteProgram(p.id);
  }
  if (unlit_.id) glDeleteProgram(unlit_.id);
  if (depthProgram_) glDeleteProgram(depthProgram_);
  if (skyProgram_) glDeleteProgram(skyProgram_);
  if (maskProgram_) glDeleteProgram(maskProgram_);
  if (glowProgram_) glDeleteProgram(glowProgram_);
  if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
  if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
  if (shadowMap_.fbo) glDeleteFramebuffers(1, &shadowMap_.fbo);
  if (shadowMap_.texture) glDeleteTextures(1, &shadowMap_.texture);
}

bool GlScenePass::init() {
  depthProgram_ = buildProgram(depthShader());
  skyProgram_ = buildProgram(skyShader());
  glowProgram_ = buildProgram(glowShader());
  // The array size in the shader comes from the same constant that caps setInterfaceMask, so an
  // upload cannot exceed it.
  maskProgram_ = buildProgram(maskShader(), "#define MASK_RECTS " + std::to_string(kMaxInterfaceMaskRects) + "\n");
  // The plain variant without shadows or point lights is built now because drawView falls back to
  // it when another variant fails to build.
  if (!depthProgram_ || !skyProgram_ || !glowProgram_ || !maskProgram_ || !litProgram(ShadowMode::Off, 0, false) ||
      !buildLit(unlit_, "#define UNLIT 1\n"))
    return false;
  glowViewProjection_ = glGetUniformLocation(glowProgram_, "uViewProjection");
  glowColor_ = glGetUniformLocation(glowProgram_, "uColor");
  glowFog_ = glGetUniformLocation(glowProgram_, "uFog");
  depthLightViewProjection_ = glGetUniformLocation(depthProgram_, "uLightViewProjection");
  skyInverse_ = glGetUniformLocation(skyProgram_, "uInverseViewProjection");
  skyTop_ = glGetUniformLocation(skyProgram_, "uSkyTop");
  skyHorizon_ = glGetUniformLocation(skyProgram_, "uSkyHorizon");
  skyGround_ = glGetUniformLocation(skyProgram_, "uSkyGround");
  skyColumns_ = glGetUniformLocation(skyProgram_, "uColumns");
  skySunToward_ = glGetUniformLocation(skyProgram_, "uSunToward");
  skySunGlow_ = glGetUniformLocation(skyProgram_, "uSunGlow");
  maskRects_ = glGetUniformLocation(maskProgram_, "uRects");
  maskViewport_ = glGetUniformLocation(maskProgram_, "uViewport");
  // A core profile refuses to draw without a vertex array bound, even when the shader works only
  // from gl_VertexID, as the sky and mask do.
  glGenVertexArrays(1, &emptyVao_);
  glGenBuffers(1, &instanceBuffer_);
  return true;
}

// Packs the three choices into one index. If kMaxPointLights were 4, Soft (2) with 3 lights per
// vertex would give (2 × 5 + 3) × 2 + 1 = 27 of 30 slots. pointLights must lie in
// 0..kMaxPointLights, or the index would land on another variant or past the array. A failed build
// leaves the id at zero, so the next request tries again.
GlScenePass::LitProgram* GlScenePass::litProgram(ShadowMode shadows, int pointLights, bool perVertex) {
  const size_t variant = (static_cast<size_t>(shadows) * (kMaxPointLights + 1) + static_cast<size_t>(pointLights)) * 2 +
                         (perVertex ? 1 : 0);
  LitProgram& p = lit_[variant];
  if (p.id) return &p;
  std::string defines;
  if (shadows != ShadowMode::Off) defines += "#define SHADOWS 1\n";
  if (shadows == ShadowMode::Soft) defines += "#define SOFT_SHADOWS 1\n";
  if (pointLights > 0) defines += "#define POINT_LIGHTS " + std::to_string(pointLights) + "\n";
  if (perVertex) defines += "#define VERTEX_LIGHTING 1\n";
  return buildLit(p, defines) ? &p : nullptr;
}

// Sampler units are program state and persist, so they are set once here: 0 for the material's
// texture, 1 for the shadow map. They must differ, since GL rejects a draw where two sampler types
// share a unit. The program is left in use.
bool GlScenePass::buildLit(LitProgram& p, const std::string& defines) {
  p.id = buildProgram(litShader(), defines);
  if (!p.id) return false;
  loadLocations(p.id, p);
  glUseProgram(p.id);
  glUniform1i(p.texture, 0);
  glUniform1i(p.shadowMap, 1);
  return true;
}

// Replaces the buffer's contents from the start, so every firstInstance counts from the latest
// upload.
void GlScenePass::uploadInstances(const std::vector<glm::mat4>& instances) {
  if (instances.empty()) return;
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  const size_t bytes = instances.size() * sizeof(glm::mat4);
  // Grows to twice the need, so a slowly growing scene seldom reallocates: 100 matrices take 6400
  // bytes and reserve 12800, after which 150 matrices (9600 bytes) fit.
  if (bytes > instanceCapacity_) {
    instanceCapacity_ = bytes * 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());
}

// Issues the draw as well as binding. A static batch draws a range of its own index buffer; a mesh
// draws all its indices once per instance. batchBound belongs to the caller's loop and starts
// false in each, so the identity matrix is set once for the batches of that loop.
void GlScenePass::bindGeometry(const DrawCommand& command, const Context& context, bool& batchBound) {
  const GlTables& tables = context.tables;
  // A capture draws a recorded frame again; what was freed since is skipped.
  if (command.batch ? !context.resources.staticBatches.contains(command.batch)
                    : !context.resources.meshes.contains(command.mesh)) {
    return;
  }
  if (command.batch) {
    glBindVertexArray(tables.batches[command.batch.index].vao);
    if (!batchBound) {  // no instance array: the model matrix is a constant identity
      glVertexAttrib4f(4, 1, 0, 0, 0);
      glVertexAttrib4f(5, 0, 1, 0, 0);
      glVertexAttrib4f(6, 0, 0, 1, 0);
      glVertexAttrib4f(7, 0, 0, 0, 1);
      batchBound = true;
    }
    // With an index buffer bound, the pointer argument is a byte offset: firstIndex 300 starts at
    // byte 1200.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<size_t>(command.firstIndex) * sizeof(uint32_t)));
    return;
  }
  const GlMesh& mesh = tables.meshes[command.mesh.index];
  glBindVertexArray(mesh.vao);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  pointInstances(command.firstInstance);
  glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                          static_cast<GLsizei>(command.instanceCount));
}

// With no redraw asked for, the map keeps its earlier contents and size. Otherwise it leaves its
// own framebuffer and viewport bound, so the caller binds the view's target before drawView.
void GlScenePass::drawShadows(const FrameRecord& frame, const Context& context, int mapSize) {
  const SunRecord& sun = frame.sun;
  if (sun.redraw == ShadowRedraw::None) return;
  if (shadowMap_.size != mapSize) {
    makeShadowMap(shadowMap_.fbo, shadowMap_.texture, mapSize);
    shadowMap_.size = mapSize;
    shadowMap_.filter = GL_LINEAR;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, shadowMap_.fbo);
  glViewport(0, 0, mapSize, mapSize);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes stored depths away from the light, more on steep slopes, so a surface does not shadow
  // itself. The lit vertex shader adds its own bias on the receiving side.
  glPolygonOffset(1.5f, 3.0f);
  if (sun.redraw == ShadowRedraw::Rect) {
    const glm::ivec4& r = sun.redrawRect;
    glEnable(GL_SCISSOR_TEST);
    // The scissor limits glClear as well as the draws, so depths outside the rectangle survive
    // from the earlier redraw.
    glScissor(r.x, r.y, r.z, r.w);
  } else {
    glDisable(GL_SCISSOR_TEST);
  }
  glClear(GL_DEPTH_BUFFER_BIT);
  glUseProgram(depthProgram_);
  glUniformMatrix4fv(depthLightViewProjection_, 1, GL_FALSE, glm::value_ptr(sun.lightViewProjection));
  bool batchBound = false;
  for (const DrawCommand& command : frame.draws) {
    if (command.pass == RenderPass::Shadow) bindGeometry(command, context, batchBound);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_SCISSOR_TEST);
}

void GlScenePass::drawView(const FrameRecord& frame, const ViewRecord& view, glm::ivec4 viewport,
                           const Context& context) {
  glViewport(viewport.x, viewport.y, viewport.z, viewport.w);
  // A scissor of zero width means the whole viewport. The viewport itself stays unchanged, so a
  // partial redraw lands on the same pixels as a full one.
  const glm::ivec4 drawn = view.scissor.z > 0 ? view.scissor : viewport;
  glScissor(drawn.x, drawn.y, drawn.z, drawn.w);
  glEnable(GL_SCISSOR_TEST);
  // glClear obeys the depth mask, so writing must be on before the switch below.
  glDepthMask(GL_TRUE);
  switch (view.clear) {
    case ClearMode::Sky:
      glClear(GL_DEPTH_BUFFER_BIT);
      break;  // the sky fills what stays uncovered
    case ClearMode::SolidColor:
      glClearColor(view.clearColor.r, view.clearColor.g, view.clearColor.b, view.clearColor.a);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    case ClearMode::DepthOnly:
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case ClearMode::Nothing:
      break;
  }
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);
  // Comes after the clear, which would erase the mask's depths, and after the depth test and
  // culling are set. Views into a render texture have no interface over them.
  if (!view.target) drawInterfaceMask(viewport);

  // The map's texture must exist as well as the sun's flag, as no map is made until drawShadows
  // first redraws.
  const ShadowMode shadows = !(frame.sun.shadows && shadowMap_.texture) ? ShadowMode::Off
                             : context.softShadows                      ? ShadowMode::Soft
                                                                        : ShadowMode::Hard;
  LitProgram* program = litProgram(shadows, view.pointLightCount, context.vertexLighting);
  if (!program) program = litProgram(ShadowMode::Off, 0, false);
  if (!program) return;
  // Uniforms belong to a program, so both that drawCommands may switch between receive the view's
  // values up front.
  for (const LitProgram* p : {&unlit_, program}) {
    glUseProgram(p->id);
    setViewUniforms(*p, frame, view, viewport, context);
  }
  drawCommands(frame, view, RenderPass::Opaque, *program, context);
  if (view.clear == ClearMode::Sky) drawSky(frame.sun, view, context);

  glEnable(GL_BLEND);
  // Alpha is blended with a source factor of one so that an opaque target stays opaque: drawing
  // 0.5 over 1 gives 0.5 + 1 × 0.5 = 1, where the colour's factor would leave 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Transparent things test against the opaque depths but do not hide one another; they blend in
  // the order of the commands.
  glDepthMask(GL_FALSE);
  drawCommands(frame, view, RenderPass::Transparent, *program, context);
  drawGlows(frame, view, context);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
}

// Expects p to be the program in use, as glUniform calls act on that one. The viewport needs a
// non-zero width and height, since both are divided by here.
void GlScenePass::setViewUniforms(const LitProgram& p, const FrameRecord& frame, const ViewRecord& view,
                                  glm::ivec4 viewport, const Context& context) {
  const Environment& env = context.environment;
  const glm::mat4 viewProjection = view.projection * view.view;
  glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniformMatrix4fv(p.lightViewProjection, 1, GL_FALSE, glm::value_ptr(frame.sun.lightViewProjection));
  glUniform4f(p.viewport, static_cast<float>(viewport.x), static_cast<float>(viewport.y),
              1.0f / static_cast<float>(viewport.z), 1.0f / static_cast<float>(viewport.w));
  const glm::vec3 sunDirection = frame.sun.present ? frame.sun.direction : glm::vec3(0, -1, 0);
  glUniform3f(p.sunDirection, sunDirection.x, sunDirection.y, sunDirection.z);
  setColor3(p.sunColor, frame.sun.present ? frame.sun.color : Color{0, 0, 0, 1}, frame.sun.intensity);
  setColor3(p.ambientSky, env.ambientSky);
  setColor3(p.ambientGround, env.ambientGround);
  setColor3(p.fogColor, env.skyHorizon);
  // Fog is off in orthographic views because the shader takes depth from gl_FragCoord.w, which is
  // constant there.
  const bool fog = env.fogEnd > env.fogStart && !view.orthographic;
  // For fog from 10 to 30, start² is 100 and the factor 1 / (900 - 100) = 0.00125, so depth 20
  // gets (400 - 100) × 0.00125 = 0.375. A factor of zero gives no fog at any depth.
  const float start2 = std::max(env.fogStart, 0.0f) * std::max(env.fogStart, 0.0f);
  glUniform2f(p.fog, start2, fog ? 1.0f / (env.fogEnd * env.fogEnd - start2) : 0.0f);

  float positions[kMaxPointLights * 4] = {};
  float colors[kMaxPointLights * 3] = {};
  for (int i = 0; i < view.pointLightCount; ++i) {
    // The view holds indices into the frame's list of lights; its count must not exceed
    // kMaxPointLights, the size of the arrays above.
    const PointLightRecord& light = frame.pointLights[view.pointLights[i]];
    positions[i * 4 + 0] = light.position.x;
    positions[i * 4 + 1] = light.position.y;
    positions[i * 4 + 2] = light.position.z;
    positions[i * 4 + 3] = light.range;
    colors[i * 3 + 0] = light.color.r * light.intensity;
    colors[i * 3 + 1] = light.color.g * light.intensity;
    colors[i * 3 + 2] = light.color.b * light.intensity;
  }
  if (p.pointPosRange >= 0) {
    glUniform4fv(p.pointPosRange, view.pointLightCount, positions);  // the variant has that many
    glUniform3fv(p.pointColor, view.pointLightCount, colors);
  }
  if (p.shadowMap >= 0) setShadowUniforms(p, frame.sun, context.softShadows);
}

void GlScenePass::setShadowUniforms(const LitProgram& p, const SunRecord& sun, bool soft) {
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowMap_.texture);
  // Hard shadows compare one texel a pixel; a software rasteriser pays four for a filtered one.
  const GLint filter = soft ? GL_LINEAR : GL_NEAREST;
  // The filter is stored in the texture, so it is changed only when the wanted one differs from
  // the one last set.
  if (shadowMap_.filter != filter) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    shadowMap_.filter = filter;
  }
  // Back to unit 0, because drawCommands binds material textures without choosing a unit.
  glActiveTexture(GL_TEXTURE0);
  const glm::vec2 texel = texelSizes(sun.lightViewProjection, shadowMap_.size);
  glUniform1f(p.shadowTexel, texel.x);
  glUniform1f(p.shadowBias, texel.y);
}

// Walks the view's slice of the frame's commands in order, takes those of one pass, and sends
// state only when it changes from the previous command.
void GlScenePass::drawCommands(const FrameRecord& frame, const ViewRecord& view, RenderPass pass, const LitProgram& lit,
                               const Context& context) {
  const LitProgram* active = nullptr;
  MaterialHandle current;
  int receive = -1;
  bool batchBound = false;
  for (uint32_t i = view.firstDraw; i < view.firstDraw + view.drawCount; ++i) {
    const DrawCommand& command = frame.draws[i];
    if (command.pass != pass) continue;
    const MaterialDesc* material = context.resources.materials.get(command.material);
    if (!material) continue;
    // Unlit things (the lawn, screens, glows) skip every light and shadow lookup: a software
    // rasteriser would run a branch's both sides.
    const LitProgram* wanted = material->unlit ? &unlit_ : &lit;
    if (wanted != active) {
      active = wanted;
      glUseProgram(active->id);
      // The new program holds its own material uniforms, so the remembered material and shadow
      // flag no longer apply; -1 matches neither flag value and forces an upload.
      current = {};
      receive = -1;
    }
    const LitProgram& p = *active;
    if (!(command.material == current)) {
      current = command.material;
      glUniform4f(p.color, material->color.r, material->color.g, material->color.b, material->color.a);
      glUniform4f(p.emission, material->emission.r, material->emission.g, material->emission.b, material->emission.a);
      glUniform1i(p.uvMode, static_cast<int>(material->uvMode));
      glUniform2f(p.textureScale, material->textureScale.x, material->textureScale.y);
      // White leaves the material's colour unchanged when multiplied, so it stands in where there
      // is no usable texture.
      GLuint texture = context.whiteTexture;
      const TextureRecord* record = context.resources.textures.get(material->texture);
      // A render texture cannot be read while it is drawn into.
      if (record && !(record->owner && record->owner == view.target))
        texture = context.tables.textures[material->texture.index];
      glBindTexture(GL_TEXTURE_2D, texture);
    }
    if (receive != (command.receiveShadows ? 1 : 0)) {
      receive = command.receiveShadows ? 1 : 0;
      glUniform1f(p.ignoreShadows, receive ? 0.0f : 1.0f);
    }
    bindGeometry(command, context, batchBound);
  }
}

void GlScenePass::setInterfaceMask(std::span<const Rect2> rects) {
  // Rectangles beyond the limit are dropped and simply stay unmasked. An empty span sets the count
  // to zero, which turns the mask off. The uploaded values stay in the program for the following
  // views.
  maskRectCount_ = static_cast<int>(std::min(rects.size(), static_cast<size_t>(kMaxInterfaceMaskRects)));
  if (maskRectCount_ == 0) return;
  glUseProgram(maskProgram_);
  static_assert(sizeof(Rect2) == 4 * sizeof(float));
  glUniform4fv(maskRects_, maskRectCount_, &rects.front().x);
}

// Before anything of the view: its fragments under the interface then fail the depth test early.
void GlScenePass::drawInterfaceMask(glm::ivec4 viewport) {
  if (maskRectCount_ == 0) return;
  glUseProgram(maskProgram_);
  glUniform4f(maskViewport_, static_cast<float>(viewport.x), static_cast<float>(viewport.y),
              static_cast<float>(viewport.z), static_cast<float>(viewport.w));
  // Only depth is written, at the near plane. Later fragments there fail GL_LESS, and the sky's
  // far depth fails GL_LEQUAL too. The colour mask must be restored afterwards, as it also governs
  // draws and colour clears.
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, maskRectCount_ * 6);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void GlScenePass::drawSky(const SunRecord& sun, const ViewRecord& view, const Context& context) {
  const Environment& env = context.environment;
  // The sky lies exactly at depth 1, equal to the cleared value, so GL_LESS would reject it
  // everywhere.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  // The grid's triangles wind counter-clockwise while front faces are clockwise, so culling would
  // remove them all.
  glDisable(GL_CULL_FACE);
  glUseProgram(skyProgram_);
  const glm::mat4 inverse = glm::inverse(view.projection * view.view);
  glUniformMatrix4fv(skyInverse_, 1, GL_FALSE, glm::value_ptr(inverse));
  setColor3(skyTop_, env.skyTop);
  setColor3(skyHorizon_, env.skyHorizon);
  setColor3(skyGround_, env.skyGround);
  // The sun's direction is the way its light travels, so the sky needs it reversed. Without a sun
  // the glow is black and the direction has no effect.
  const glm::vec3 toward = sun.present ? -sun.direction : glm::vec3(0, 1, 0);
  glUniform3f(skySunToward_, toward.x, toward.y, toward.z);
  setColor3(skySunGlow_, sun.present ? sun.color : Color{0, 0, 0, 1}, sun.present ? sun.intensity : 0.0f);
  glUniform1i(skyColumns_, kSkyColumns);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, kSkyColumns * kSkyColumns * 6);
  glEnable(GL_CULL_FACE);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
}

}  // namespace mz::platform
