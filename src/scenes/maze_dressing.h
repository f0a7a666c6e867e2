// How a level's maze looks and collides: the wall and floor templates' meshes, materials and
// colliders, and the post-carve step that merges the standing walls and the floor tiles into the
// physics world's static compounds and the renderer's static batches, so that the largest maze
// costs a few draw calls and one static body per part.
#pragma once

#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"
#include "scenes/world_look.h"

namespace mz::maze {
class MazeGenerator;
}

namespace mz::scenes {

// The wall becomes a box collider under a thicker textured cube and a lighter cap; the floor a
// textured unit quad (in the xy plane, facing -z, so that it faces up after the generator's 90°
// turn about x) over a thick slab that nothing falls through. Textures and materials are the
// world's, made here, and go with `owner`.
void dressMazeTemplates(platform::SceneObject& wall, platform::SceneObject& floor, platform::SceneObject& owner,
                        const WorldLook& look);

// Put it on the generator's object after the MazeGenerator, so that its start-up step follows
// the generator's carve.
class MazeBake : public platform::ComponentOf<MazeBake> {
 public:
  static constexpr std::string_view kTypeName = "MazeBake";

  platform::CompRef<maze::MazeGenerator> generator;
  maze::World world = maze::World::Garden;

  void onStart() override;
  void onDestroyed() override;  // the lawn's ground cover goes with the level
};

// A lawn in the world's colour under the carved maze out past the fog, drawn beside the floor
// container; it and the floor cover the ground, so the renderer draws no sky where a view meets it.
void addLawnAround(const maze::MazeGenerator& generator, const WorldLook& look);

// Bakes the generator's "Maze" and "Floor" containers; nothing before the maze is carved.
void bakeCarvedMaze(const maze::MazeGenerator& generator);

}  // namespace mz::scenes
