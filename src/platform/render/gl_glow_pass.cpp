// The additive glows of a view: one small program, no lighting and no texture, so that a light
// shaft or a spark costs its few pixels and little more.
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/gl_scene_pass.h"

namespace mz::platform {

void GlScenePass::drawGlows(const FrameRecord& frame, const ViewRecord& view, const Context& context) {
  bool any = false;
  for (uint32_t i = view.firstDraw; i < view.firstDraw + view.drawCount && !any; ++i) {
    any = frame.draws[i].pass == RenderPass::Additive;
  }
  if (!any) return;
  glUseProgram(glowProgram_);
  const glm::mat4 viewProjection = view.projection * view.view;
  glUniformMatrix4fv(glowViewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
  const Environment& env = context.environment;
  const bool fog = env.fogEnd > env.fogStart && !view.orthographic;
  const float start2 = std::max(env.fogStart, 0.0f) * std::max(env.fogStart, 0.0f);
  glUniform2f(glowFog_, start2, fog ? 1.0f / (env.fogEnd * env.fogEnd - start2) : 0.0f);
  glBlendFunc(GL_ONE, GL_ONE);
  glDisable(GL_CULL_FACE);
  bool batchBound = false;
  for (uint32_t i = view.firstDraw; i < view.firstDraw + view.drawCount; ++i) {
    const DrawCommand& command = frame.draws[i];
    if (command.pass != RenderPass::Additive) continue;
    const MaterialDesc* material = context.resources.materials.get(command.material);
    if (!material) continue;
    glUniform4f(glowColor_, material->color.r, material->color.g, material->color.b, material->color.a);
    bindGeometry(command, context, batchBound);
  }
  glEnable(GL_CULL_FACE);
}

}  // namespace mz::platform
