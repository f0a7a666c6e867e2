// Lamps on the carved maze's wall tops, for a world that has them (the night): a small glowing head
// with a halo on every other corner where a wall stands, and a pool of its light on the floor
// around the corner, so that every corridor passes lamps. No lamp is a light: each is a few
// additive triangles under the maze's container, baked with the walls into their static batch
// (culled by chunk, one draw for the lamps of neighbouring chunks).
#pragma once

#include "platform/render/mesh_data.h"
#include "scenes/world_look.h"

namespace mz::maze {
class MazeGenerator;
}

namespace mz::scenes {

// One lamp standing on the origin (a wall's top), the floor `wallHeight` below: its head and halo
// above and, with `pool`, the pool on the floor, vertex alpha fading to 0 at their rims. The lamps
// on the maze's boundary have no pool: half of it would lie on the lawn outside.
platform::MeshData wallLampMesh(float wallHeight, bool pool);

// Call after the carve and before the bake; nothing when the world has no lamps or no renderer.
void addWallLamps(const maze::MazeGenerator& generator, const WorldLook& look);

}  // namespace mz::scenes
