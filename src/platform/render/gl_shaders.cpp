/*
 * Holds the GLSL for the scene, sky, glow, mask and interface programs, and assembles it into
 * complete stage sources. Each accessor hands out a named pair of vertex and fragment bodies;
 * shaderText puts the version line, the caller's defines, default values and any shared functions
 * in front of a body. Variants are chosen by the preprocessor, so both stages of a program need
 * the same defines or their inputs and outputs no longer match. Vertex attribute locations agree
 * across the lit, depth and glow shaders, which lets them draw the same geometry.
 */
#include "platform/render/gl_shaders.h"

namespace mz::platform {
namespace {

// Both stages of the lit shader. The lights are summed per pixel, or per vertex (VERTEX_LIGHTING)
// where the quality level cannot pay for them on every pixel: over a flat face the sky's and the
// sun's are the same either way, and a point light's pool keeps its place and strength over the
// maze's tiles, summed at their corners. Shadows stay per pixel.
constexpr std::string_view kLitShared = R"(
#ifndef VERTEX_LIGHTING
#define VERTEX_LIGHTING 0
#endif
#define PIXEL_POINT_LIGHTS (POINT_LIGHTS > 0 && VERTEX_LIGHTING == 0)
uniform vec3 uSunDirection;  // the way the light travels
uniform vec3 uSunColor;      // colour × intensity; black without a sun
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
#if POINT_LIGHTS
// As many as the view has: a fixed count unrolls, which software rasterisers need.
uniform vec4 uPointPosRange[POINT_LIGHTS];  // position, 1 / range
uniform vec3 uPointColor[POINT_LIGHTS];
#endif

vec3 skyLight(vec3 n) { return mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5); }
float sunFacing(vec3 n) { return max(dot(n, -uSunDirection), 0.0); }

#if POINT_LIGHTS
vec3 pointLights(vec3 position, vec3 n) {
  vec3 light = vec3(0.0);
  // One inverse square root and no division: the lights cover every pixel of a view.
  for (int i = 0; i < POINT_LIGHTS; ++i) {
    vec3 toLight = uPointPosRange[i].xyz - position;
    float squared = max(dot(toLight, toLight), 1e-8);
    float inverse = inversesqrt(squared);
    float fade = clamp(1.0 - squared * inverse * uPointPosRange[i].w, 0.0, 1.0);
    light += uPointColor[i] * (fade * fade * max(dot(n, toLight) * inverse, 0.0));
  }
  return light;
}
#endif
)";

// Attributes 4-7: the model matrix per instance (a constant identity for static batches).
constexpr std::string_view kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;

uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
#if SHADOWS
uniform float uShadowBias;  // one texel of the map in depth
#endif
uniform int uUvMode;
uniform vec2 uTextureScale;
uniform vec4 uColor;

// Kept few: a software rasteriser interpolates every one of them for every pixel.
#if PIXEL_POINT_LIGHTS
out vec3 vWorldPos;
#endif
#if VERTEX_LIGHTING
// The colour times the light of the sky and the point lights, and of the sun unless shadows take
// it per pixel: the colour is one a triangle, so the product interpolates as the light alone would.
out vec3 vLitColor;
#if SHADOWS
out vec3 vSunColor;  // the colour times the sun on this face, before its shadow
#endif
#else
out vec3 vNormal;
#endif
#if TEXTURED
out vec2 vUv;
#endif
flat out vec4 vColor;  // one colour per triangle: low-poly parts are coloured whole
#if SHADOWS
out vec3 vShadowPos;  // biased by how squarely the face meets the sun
#endif

void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  mat3 m = mat3(model);
  // Rotation times scale: dividing by the squared scales gives the inverse transpose.
  vec3 scale2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
  vec3 normal = m * (aNormal / max(scale2, vec3(1e-8)));
#if TEXTURED
  vec2 uv = aUv;
  if (uUvMode == 1) {
    vec3 n = abs(normal);
    if (n.x >= n.y && n.x >= n.z) uv = world.zy;
    else if (n.z >= n.y) uv = world.xy;
    else uv = world.xz;
  }
  vUv = uv * uTextureScale;
#endif
  vColor = aColor * uColor;
#if PIXEL_POINT_LIGHTS
  vWorldPos = world.xyz;
#endif
#if VERTEX_LIGHTING
  vec3 n = normalize(normal);
  float facing = sunFacing(n);
  vec3 light = skyLight(n);
#if POINT_LIGHTS
  light += pointLights(world.xyz, n);
#endif
#if SHADOWS
  vLitColor = vColor.rgb * light;
  vSunColor = vColor.rgb * uSunColor * facing;
#else
  vLitColor = vColor.rgb * (light + uSunColor * facing);
#endif
#else
  vNormal = normal;
  float facing = sunFacing(normalize(normal));
#endif
#if SHADOWS
  vShadowPos = (uLightViewProjection * world).xyz * 0.5 + 0.5 -
               vec3(0.0, 0.0, uShadowBias * (1.0 + 3.0 * (1.0 - facing)));
#endif
  gl_Position = uViewProjection * world;
}
)";

// Light comes from one of three paths: none for UNLIT, the interpolated vertex sums, or a full sum
// per pixel. Emission is added after the light, so it shows in the dark, and fog is mixed in last
// and covers both; alpha is touched by neither. With uUvMode 2 the texture is fixed to the view:
// in a viewport starting at x 100 and 200 wide, the pixel centre 150.5 reads u = 0.2525. Soft
// shadows average four compared lookups, so three lit and one dark give 0.75. The shadow sampler
// names its precision because GLSL ES has no default for that type.
constexpr std::string_view kLitFragment = R"(
#if PIXEL_POINT_LIGHTS
in vec3 vWorldPos;
#endif
#if VERTEX_LIGHTING
in vec3 vLitColor;
#if SHADOWS
in vec3 vSunColor;
#endif
#else
in vec3 vNormal;
#endif
#if TEXTURED
in vec2 vUv;
#endif
flat in vec4 vColor;  // material colour × vertex colour

uniform vec4 uEmission;
uniform sampler2D uTexture;
uniform int uUvMode;
uniform vec4 uViewport;  // x, y, 1 / width, 1 / height in pixels of the target

uniform vec3 uFogColor;
uniform vec2 uFog;  // start², 1 / (end² - start²) of the view depth; 0 turns it off

#if SHADOWS
in vec3 vShadowPos;
uniform mediump sampler2DShadow uShadowMap;
uniform float uShadowTexel;  // one texel of the map in uv
uniform float uIgnoreShadows;  // 1 for things that receive none

// No branches: a software rasteriser runs both sides of one for every pixel. Depths beyond the
// map's range clamp to it, so receivers behind every caster still compare right.
float sunVisibility() {
  vec3 p = vShadowPos;
#if SOFT_SHADOWS
  float o = uShadowTexel * 1.2;
  float lit = (texture(uShadowMap, p + vec3(-o, -o, 0.0)) + texture(uShadowMap, p + vec3(o, -o, 0.0)) +
               texture(uShadowMap, p + vec3(-o, o, 0.0)) + texture(uShadowMap, p + vec3(o, o, 0.0))) * 0.25;
#else
  float lit = texture(uShadowMap, p);
#endif
  return max(lit, uIgnoreShadows);
}
#endif

out vec4 fragColor;

void main() {
#if TEXTURED
  vec2 uv = vUv;
  if (uUvMode == 2) uv = (gl_FragCoord.xy - uViewport.xy) * uViewport.zw;
  vec4 texel = texture(uTexture, uv);
#else
  const vec4 texel = vec4(1.0);  // plain colour: no lookup of a white texel
#endif
  vec4 albedo = vColor * texel;
#if UNLIT
  vec3 color = albedo.rgb;
#elif VERTEX_LIGHTING
#if SHADOWS
  vec3 color = texel.rgb * (vLitColor + vSunColor * sunVisibility());
#else
  vec3 color = texel.rgb * vLitColor;
#endif
#else
  vec3 n = normalize(vNormal);
  vec3 light = skyLight(n);
#if SHADOWS
  light += uSunColor * (sunFacing(n) * sunVisibility());
#else
  light += uSunColor * sunFacing(n);
#endif
#if POINT_LIGHTS
  light += pointLights(vWorldPos, n);
#endif
  vec3 color = albedo.rgb * light;
#endif
  color += uEmission.rgb * uEmission.a;
  // By the view depth (1 / w), squared: no interpolated position or square root per pixel.
  float depth = 1.0 / gl_FragCoord.w;
  float fog = clamp((depth * depth - uFog.x) * uFog.y, 0.0, 1.0);
  fragColor = vec4(mix(color, uFogColor, fog), albedo.a);
}
)";

// Uses locations 0 and 4-7 exactly as the lit shader does, so bindGeometry can feed it the same
// vertex arrays, instance matrices and constant identity. The remaining attributes are ignored.
// uLightViewProjection must be the matrix that the lit shader receives, or lookups would miss the
// stored depths.
constexpr std::string_view kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
uniform mat4 uLightViewProjection;
void main() {
  gl_Position = uLightViewProjection * mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
}
)";

// Depth is written without any help from the shader, so the body is empty. The mask program shares
// it, and as the colour output is then undefined, a target with a colour buffer needs its colour
// writes masked off.
constexpr std::string_view kDepthFragment = R"(
void main() {}
)";

// A grid over the whole viewport at the far plane, so only uncovered pixels get sky. Each vertex
// works out its gradient colour from its view direction; the pixels only blend them and add the
// sun's disc and halo.
constexpr std::string_view kSkyVertex = R"(
uniform mat4 uInverseViewProjection;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyGround;
uniform int uColumns;
out vec3 vColor;
out vec3 vDirection;
void main() {
  // Two triangles per cell, six vertices each, cells row by row.
  int cell = gl_VertexID / 6;
  int corner = gl_VertexID - cell * 6;
  int cx = cell - (cell / uColumns) * uColumns + ((corner == 1 || corner == 2 || corner == 4) ? 1 : 0);
  int cy = cell / uColumns + ((corner == 2 || corner == 4 || corner == 5) ? 1 : 0);
  vec2 p = vec2(float(cx), float(cy)) / float(uColumns) * 2.0 - 1.0;
  vec4 nearPoint = uInverseViewProjection * vec4(p, -1.0, 1.0);
  vec4 farPoint = uInverseViewProjection * vec4(p, 1.0, 1.0);
  vec3 dir = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
  vColor = dir.y >= 0.0 ? mix(uSkyHorizon, uSkyTop, sqrt(dir.y)) : mix(uSkyHorizon, uSkyGround, min(-dir.y * 2.0, 0.7));
  vDirection = dir;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The direction is normalised again because blending between vertices shortens it. The disc's edge
// fades between cosines 0.9986 and 0.9992, about 3.0 to 2.3 degrees from the sun's centre. The
// squarings raise d to the 16th power for the halo: d = 0.9 gives about 0.185, and a quarter of
// that is added. Clamping d at zero matters, since an even power would otherwise put a second halo
// opposite the sun.
constexpr std::string_view kSkyFragment = R"(
in vec3 vColor;
in vec3 vDirection;
uniform vec3 uSunToward;  // unit vector towards the sun
uniform vec3 uSunGlow;    // its colour; black without a sun
out vec4 fragColor;
void main() {
  float d = max(dot(normalize(vDirection), uSunToward), 0.0);
  float disc = smoothstep(0.9986, 0.9992, d);
  float halo = d * d;
  halo *= halo;
  halo *= halo;
  fragColor = vec4(vColor + uSunGlow * (disc + 0.25 * halo * halo), 1.0);
}
)";

// Additive glows: no lighting, no texture, faded by the fog like the lit things behind them.
constexpr std::string_view kGlowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
uniform mat4 uViewProjection;
uniform vec4 uColor;
out vec4 vColor;
void main() {
  vColor = aColor * uColor;
  gl_Position = uViewProjection * mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
}
)";

// Fades towards black rather than the fog colour, because the result is added to what is already
// there and black adds nothing. Alpha acts as strength: with alpha 0.5 and fog 0.6 the colour is
// scaled by 0.5 × 0.4 = 0.2. uFog must hold the same values as the lit shader's for both to fade
// alike.
constexpr std::string_view kGlowFragment = R"(
in vec4 vColor;
uniform vec2 uFog;  // as the lit shader's
out vec4 fragColor;
void main() {
  float depth = 1.0 / gl_FragCoord.w;
  float fog = clamp((depth * depth - uFog.x) * uFog.y, 0.0, 1.0);
  fragColor = vec4(vColor.rgb * (vColor.a * (1.0 - fog)), 1.0);
}
)";

// The interface's opaque rectangles (interface_mask.h) at the near plane, depth only: six vertices
// a rectangle, read from a uniform array, so the mask needs no buffer.
constexpr std::string_view kMaskVertex = R"(
#ifndef MASK_RECTS
#define MASK_RECTS 1
#endif
uniform vec4 uRects[MASK_RECTS];  // x, y, width, height in pixels of the bound framebuffer
uniform vec4 uViewport;           // the same for the viewport
void main() {
  vec4 rect = uRects[gl_VertexID / 6];
  int corner = gl_VertexID - gl_VertexID / 6 * 6;
  // Clockwise, as the scene's front faces.
  vec2 at = vec2((corner == 2 || corner == 4 || corner == 5) ? 1.0 : 0.0, (corner == 1 || corner == 2 || corner == 4) ? 1.0 : 0.0);
  vec2 pixel = rect.xy + at * rect.zw;
  gl_Position = vec4((pixel - uViewport.xy) / uViewport.zw * 2.0 - 1.0, -1.0, 1.0);
}
)";

// A program per kind of quad (UI_MODE), since the software rasteriser runs every branch of a
// shader on every pixel: 0, a rounded rectangle from its signed distance; 1, a glyph or icon from
// the SDF atlas; 2, an image. A quad's colour, half size and radius are the same at its four
// corners: flat, so only the texture coordinates and the offset are interpolated per pixel.
constexpr std::string_view kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;   // pixel offset from the rectangle's centre, half size
layout(location = 4) in float aRadius;  // of the corners
uniform vec2 uScreen;
out vec2 vUv;
out vec2 vOffset;
flat out vec4 vColor;
flat out vec2 vHalf;
flat out float vRadius;
void main() {
  vUv = aUv;
  vColor = aColor;
  vOffset = aShape.xy;
  vHalf = aShape.zw;
  vRadius = aRadius;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// In mode 0, d is the distance in pixels to the rounded edge, negative inside, and the clamp
// spreads the edge over one pixel. For half size (50, 20) and radius 8, the offset (50, 0) gives q
// = (8, -12) and d = 0, so half the alpha; the corner (50, 20) gives d ≈ 3.3 and vanishes. In mode
// 1 the edge is at 0.5 and its softness follows the screen derivative; the minimum of 1 / 255
// keeps the two smoothstep edges apart, as equal ones are undefined. In mode 2 the vertex colour
// tints the image.
constexpr std::string_view kUiFragment = R"(
in vec2 vUv;
in vec2 vOffset;
flat in vec4 vColor;
flat in vec2 vHalf;
flat in float vRadius;
uniform sampler2D uAtlas;
uniform sampler2D uImage;
out vec4 fragColor;
void main() {
  vec4 color = vColor;
#if UI_MODE == 0
  float r = vRadius;
  vec2 q = abs(vOffset) - vHalf + r;
  float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
  color.a *= clamp(0.5 - d, 0.0, 1.0);
#elif UI_MODE == 1
  float dist = texture(uAtlas, vUv).r;
  float w = max(fwidth(dist) * 0.7, 1.0 / 255.0);
  color.a *= smoothstep(0.5 - w, 0.5 + w, dist);
#else
  color *= texture(uImage, vUv);
#endif
  fragColor = color;
}
)";

}  // namespace

// The only source with shared text: the light functions go into both stages, so a variant can call
// them from either. The static is made on the first call and lasts until the program ends, so
// callers may keep the reference.
const ShaderSource& litShader() {
  static const ShaderSource source{"lit", kLitVertex, kLitFragment, kLitShared};
  return source;
}
const ShaderSource& depthShader() {
  static const ShaderSource source{"depth", kDepthVertex, kDepthFragment};
  return source;
}
// Has no vertex attributes; a draw must supply uColumns × uColumns × 6 vertices for the grid to
// fill the viewport.
const ShaderSource& skyShader() {
  static const ShaderSource source{"sky", kSkyVertex, kSkyFragment};
  return source;
}
const ShaderSource& glowShader() {
  static const ShaderSource source{"glow", kGlowVertex, kGlowFragment};
  return source;
}
// Pairs the rectangle vertices with the empty depth fragment. MASK_RECTS has to come in through
// the defines to hold more than one rectangle.
const ShaderSource& maskShader() {
  static const ShaderSource source{"mask", kMaskVertex, kDepthFragment};
  return source;
}
// One source for the three kinds of quad; UI_MODE in the defines picks one, and without it
// shaderText's default of 0 gives the rounded rectangle.
const ShaderSource& uiShader() {
  static const ShaderSource source{"ui", kUiVertex, kUiFragment};
  return source;
}

// Builds one stage; the caller runs it once for each with the same defines and shared text. Each
// line in defines must end with a newline, or it would run into the line after it.
std::string shaderText(std::string_view body, ShaderDialect dialect, std::string_view defines,
                       std::string_view shared) {
  // The version has to be the first line of the source. GLSL ES gives fragment shaders no default
  // precision for floats, so that dialect states one for everything that follows.
  std::string text = dialect == ShaderDialect::Glsl330
                         ? "#version 330 core\n"
                         : "#version 300 es\nprecision highp float;\nprecision highp int;\n";
  text += "#ifndef SHADOWS\n#define SHADOWS 0\n#endif\n";
  // The defines go directly after the version line, ahead of the defaults, so a caller's value
  // wins. With "#define SHADOWS 1" inserted, the following #ifndef SHADOWS finds it set and skips
  // the 0. Placed after the defaults, the same define would redefine the macro with another value,
  // which is an error.
  text.insert(text.find('\n') + 1, defines);
  // Every switch tested with #if needs some value, because GLSL does not treat an undefined name
  // as 0 there. A new switch used in a body therefore needs a default here or in the body itself.
  text += "#ifndef SOFT_SHADOWS\n#define SOFT_SHADOWS 0\n#endif\n";
  text += "#ifndef POINT_LIGHTS\n#define POINT_LIGHTS 0\n#endif\n";
  text += "#ifndef UI_MODE\n#define UI_MODE 0\n#endif\n";
  text += "#ifndef UNLIT\n#define UNLIT 0\n#endif\n";
  // Defaults to 1, unlike the other switches: a lit program samples its texture unless the defines
  // set this to 0.
  text += "#ifndef TEXTURED\n#define TEXTURED 1\n#endif\n";
  // Comes after the defaults, which its own #if lines read, and before the body, since GLSL needs
  // a function declared before it is called.
  text += shared;
  text += body;
  return text;
}

}  // namespace mz::platform
