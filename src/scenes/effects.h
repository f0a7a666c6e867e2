// The level's effects, built in code: the meshes of the exit's arrow, its column of light and
// floor mark, the small shapes particles are drawn with, and particle systems in additive colours.
#pragma once

#include <span>

#include "platform/render/draw2d.h"
#include "platform/render/mesh_data.h"
#include "platform/render/render_types.h"

namespace mz::platform {
class ParticleSystem;
class SceneObject;
}  // namespace mz::platform

namespace mz::scenes {

// Unlit, added onto what is behind: `colour` × its alpha.
platform::MaterialDesc glowMaterial(const platform::Color& colour);
// A particle system on a new object `name` under `parent`, drawing `mesh` in up to four glowing
// colours; its meshes and materials go with the object.
platform::ParticleSystem& addParticles(platform::SceneObject& parent, const char* name, int capacity,
                                       platform::MeshData mesh, std::span<const platform::Color> colours);

// An arrow pointing down, tip at the origin, one unit tall: a flat arrow with thickness, crossed
// with a copy turned a quarter about y, so that it reads as an arrow from every side.
platform::MeshData exitArrowMesh();
// An open tube `height` tall standing on the origin, with a thinner core: its vertex alpha fades
// from 1 at its foot to 0 at its top (for an additive material).
platform::MeshData lightColumnMesh(float radius, float height);
// A ring lying on the origin's xz plane, facing up, around a fainter disc.
platform::MeshData floorMarkMesh(float radius);
// A small double pyramid, radius 1: a spark or a puff that reads the same from every side.
platform::MeshData sparkMesh();
// A square of side 1 in the xy plane: a piece of confetti (additive glows draw both faces).
platform::MeshData confettiMesh();

}  // namespace mz::scenes
