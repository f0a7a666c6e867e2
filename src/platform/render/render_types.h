// Plain descriptions the renderer takes: materials, textures, the environment, quality levels and
// static batch items.
#pragma once

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string_view>

#include "platform/render/draw2d.h"
#include "platform/render/handles.h"

namespace mz::platform {

// Where a material's texture coordinates come from.
enum class UvMode : uint8_t {
  Mesh,    // the mesh's own uv
  World,   // world position projected along the face's main axis: bricks keep their size on any box
  Screen,  // the fragment's place on the screen: a render texture seen through a surface (portals)
};

struct MaterialDesc {
  Color color{1, 1, 1, 1};
  TextureHandle texture;               // none: plain colour
  Color emission{0, 0, 0, 0};          // added after lighting; rgb × a
  glm::vec2 textureScale{1.0f, 1.0f};  // repeats per uv unit (per metre with UvMode::World)
  UvMode uvMode = UvMode::Mesh;
  bool transparent = false;  // blended with color.a, drawn after the opaque things
  bool unlit = false;        // colour × texture as is: screens, glows
  // Colour × vertex colour, × its alpha, added onto what is behind without lighting, fog-faded,
  // drawn after everything else from both sides: light shafts, sparks (cheap: no lighting).
  bool additive = false;
};

struct TextureOptions {
  bool repeat = true;
  bool mipmaps = true;
  bool smooth = true;  // linear filtering
};

enum class Projection : uint8_t { Perspective, Orthographic };

// What a camera does to its target before drawing.
enum class ClearMode : uint8_t {
  Sky,         // the environment's sky gradient behind everything
  SolidColor,  // the camera's clear colour
  DepthOnly,   // keeps the picture below (an overlay camera)
  Nothing,
};

enum class BuiltinMesh : uint8_t { Cube, Quad, Sphere, Capsule, Cylinder, Count };
enum class BuiltinTexture : uint8_t {
  White,  // 1 × 1 white
  Wall,   // brick-like stone, darker towards its bottom edge; one tile spans a wall's height
  Floor,  // subtle square tiles, one tile per uv unit
  Count
};

// Level ground the scene covers with something opaque (a lawn out past the fog), from above:
// where a view meets only this, no sky shows through and none is drawn.
struct GroundCover {
  float height = 0.0f;
  glm::vec2 min{0.0f}, max{0.0f};  // x and z; empty: nothing is covered

  bool empty() const { return !(min.x < max.x && min.y < max.y); }
  bool operator==(const GroundCover&) const = default;
};

// Sky, ambient light and fog shared by every camera.
struct Environment {
  Color skyTop{0.36f, 0.62f, 0.93f, 1};
  Color skyHorizon{0.80f, 0.90f, 0.98f, 1};
  Color skyGround{0.77f, 0.70f, 0.64f, 1};      // below the horizon, where nothing covers the view
  Color ambientSky{0.60f, 0.64f, 0.72f, 1};     // light from above on up-facing surfaces
  Color ambientGround{0.48f, 0.44f, 0.40f, 1};  // bounce light on down-facing surfaces
  float fogStart = 25.0f;                       // metres from the camera where fog begins
  float fogEnd = 140.0f;                        // fully the horizon colour here; fogEnd <= fogStart turns fog off
  GroundCover ground;

  bool operator==(const Environment&) const = default;
};

struct QualityLevel {
  std::string_view name;
  int shadowMapSize = 0;  // texels per side; 0: no shadows
  bool softShadows = false;
  int msaaSamples = 0;
  float resolutionScale = 1.0f;  // 3D scene resolution relative to the window
  // Every light but the sun's shadow worked out per vertex: the same over flat faces for the sky
  // and the sun, a coarser pool of a point light over faces near its reach in size.
  bool vertexLighting = false;
  bool blendMipLevels = true;  // trilinear filtering; else the nearest mip level, filtered in it
};

struct StaticBatchItem {
  MeshHandle mesh;
  MaterialHandle material;
  glm::mat4 world{1.0f};
  bool castShadows = true;
};

struct StaticBatchOptions {
  float chunkSize = 0;  // metres per chunk side on the ground; 0 picks about 4 × 4 chunks
};

}  // namespace mz::platform
