// The embedded shaders stay within GLSL ES 3.00, so the same sources serve phones: each one is
// compiled by a real OpenGL ES 3 context (Mesa's offscreen EGL). Skipped where none can be had.
#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/render/gl_shaders.h"

namespace mz::platform {
namespace {

// Holds SDL's video subsystem, a small window and a GL context for as long as it lives. Shader
// calls need a current context, so the object must outlive each compileLog call.
class GlesContext {
 public:
  GlesContext() {
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // Leaving here, or failing at the window, keeps the remaining pointers null: ok() then answers
    // false and the destructor skips what was never made.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    // SDL reads these attributes while it creates the window and the context, so they have to be
    // set first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    window_ = SDL_CreateWindow("gles", 0, 0, 16, 16, SDL_WINDOW_OPENGL);
    if (window_) context_ = SDL_GL_CreateContext(window_);
  }
  ~GlesContext() {
    // The context goes before the window it was made for. Resetting the attributes keeps the ES
    // profile from leaking into a context that a later test in the same process asks for.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_GL_ResetAttributes();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  // The null check comes first because epoxy can only query a current context.
  bool ok() const { return context_ != nullptr && !epoxy_is_desktop_gl(); }

 private:
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
};

// Empty when it compiles, else the compiler's log.
std::string compileLog(GLenum stage, const std::string& text) {
  const GLuint shader = glCreateShader(stage);
  const char* source = text.c_str();
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  std::string log;
  if (!ok) {
    char info[4096] = {};
    glGetShaderInfoLog(shader, sizeof info, nullptr, info);
    // An empty string means success to the caller, so a failure without a log needs some text.
    log = info[0] ? info : "failed without a log";
  }
  glDeleteShader(shader);
  return log;
}

TEST(ShaderDialect, EveryShaderCompilesAsGlslEs300) {
  GlesContext gles;
  if (!gles.ok()) GTEST_SKIP() << "no OpenGL ES 3 context on this machine";
  // Eleven define blocks, six shaders and two stages make 132 compilations; none of them is
  // linked.
  const std::string variants[] = {"",
                                  "#define SHADOWS 1\n",
                                  "#define SHADOWS 1\n#define SOFT_SHADOWS 1\n",
                                  "#define UI_MODE 1\n",
                                  "#define UI_MODE 2\n",
                                  "#define POINT_LIGHTS 2\n",
                                  "#define POINT_LIGHTS 2\n#define VERTEX_LIGHTING 1\n",
                                  "#define POINT_LIGHTS 1\n#define VERTEX_LIGHTING 1\n#define SHADOWS 1\n",
                                  "#define VERTEX_LIGHTING 1\n",
                                  "#define TEXTURED 0\n#define POINT_LIGHTS 1\n",
                                  "#define UNLIT 1\n#define TEXTURED 0\n"};
  for (const ShaderSource* source :
       {&litShader(), &depthShader(), &skyShader(), &glowShader(), &maskShader(), &uiShader()}) {
    for (const std::string& defines : variants) {
      for (auto [stage, body] : {std::pair{GL_VERTEX_SHADER, source->vertex}, {GL_FRAGMENT_SHADER, source->fragment}}) {
        // EXPECT lets the loops go on after a failure, so one run names every combination that
        // fails.
        EXPECT_EQ(compileLog(stage, shaderText(body, ShaderDialect::GlslEs300, defines, source->shared)), "")
            << source->name << (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") << " with [" << defines << "]";
      }
    }
  }
}

}  // namespace
}  // namespace mz::platform
