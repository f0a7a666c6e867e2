// How a level's maze looks and collides: the wall and floor templates' meshes, materials and
// colliders, and the post-carve step that merges the standing walls and the floor tiles into the
// physics world's static compounds and the renderer's static batches, so that the largest maze
// costs a few draw calls and one static body per part.
#pragma once

#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"
#include "platform/render/render_types.h"
#include "scenes/world_look.h"

namespace mz::maze {
class MazeGenerator;
}

namespace mz::scenes {

// How the bake draws every standing wall piece and floor tile: hidden objects under the scene's
// owner whose mesh renderers stand, relative to the look, where a piece's would stand relative to
// the piece. The pieces themselves carry only their colliders, so that the thousands of them are
// quick to make and to tear down. Gone (default) when the world has no renderer.
struct MazeLooks {
  platform::ObjectRef wall;
  platform::ObjectRef floor;
};

// The wall becomes a box collider, drawn as a thicker textured cube under a lighter cap; the floor
// a slab that nothing falls through, drawn as a textured unit quad cut into squares (in the xy
// plane, facing -z, so that it faces up after the generator's 90° turn about x). Textures and
// materials are the world's, made here, and go with `owner`.
MazeLooks dressMazeTemplates(platform::SceneObject& wall, platform::SceneObject& floor, platform::SceneObject& owner,
                             const WorldLook& look);

// Put it on the generator's object after the MazeGenerator, so that its start-up step follows
// the generator's carve.
class MazeBake : public platform::ComponentOf<MazeBake> {
 public:
  static constexpr std::string_view kTypeName = "MazeBake";

  platform::CompRef<maze::MazeGenerator> generator;
  MazeLooks looks;
  maze::World world = maze::World::Garden;

  void onStart() override;
  void onDestroyed() override;  // the lawn's ground cover goes with the level
};

// A lawn in the world's colour under the carved maze out past the fog, drawn beside the floor
// container; it and the floor cover the ground, so the renderer draws no sky where a view meets it.
void addLawnAround(const maze::MazeGenerator& generator, const WorldLook& look);

// Bakes the generator's "Maze" and "Floor" containers, the pieces drawn with `looks`; nothing
// before the maze is carved.
void bakeCarvedMaze(const maze::MazeGenerator& generator, const MazeLooks& looks);

// What the bake draws of a carved maze: the looks at every standing piece and tile, walls first.
std::vector<platform::StaticBatchItem> carvedMazeItems(const maze::MazeGenerator& generator, const MazeLooks& looks);

}  // namespace mz::scenes
