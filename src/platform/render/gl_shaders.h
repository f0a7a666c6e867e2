// The renderer's GLSL, embedded. Sources are written once and given a version header for desktop
// GLSL 3.30 core or for GLSL ES 3.00, so they stay within what both accept.
#pragma once

#include <string>
#include <string_view>

namespace mz::platform {

enum class ShaderDialect { Glsl330, GlslEs300 };
// The desktop's OpenGL 3.3 core, or WebGL 2 in the browser.
#ifdef __EMSCRIPTEN__
inline constexpr ShaderDialect kContextDialect = ShaderDialect::GlslEs300;
#else
inline constexpr ShaderDialect kContextDialect = ShaderDialect::Glsl330;
#endif

struct ShaderSource {
  std::string_view name;
  std::string_view vertex;
  std::string_view fragment;
  std::string_view shared;  // declarations both stages use, before each stage's body
};

// The lit material shader, the shadow depth shader, the sky gradient, additive glows, the
// interface's depth mask and the 2D interface.
const ShaderSource& litShader();
const ShaderSource& depthShader();
const ShaderSource& skyShader();
const ShaderSource& glowShader();
const ShaderSource& maskShader();
const ShaderSource& uiShader();

// The full text of one stage: version line, precision (ES), then `defines` ("#define X 1\n"...),
// then `shared` and `body`.
std::string shaderText(std::string_view body, ShaderDialect dialect, std::string_view defines = {},
                       std::string_view shared = {});

}  // namespace mz::platform
