/*
 * Builds a private world with inactive wall and floor templates and carves the maze during
 * construction, so a finished object already holds its maze.
 */
#include "maze/bare_maze.h"

#include "maze/maze_generator.h"

namespace mz::maze {

BareMaze::BareMaze(int xSize, int ySize, int sizeWall, uint64_t seed, std::vector<std::pair<int, int>> doorways)
    : random_(seed) {
  platform::SceneObject& wall = world_.create("wall");
  platform::SceneObject& floor = world_.create("floor");
  wall.setActive(false);
  floor.setActive(false);
  generator_ = &world_.create("MazeGenerator").addComponent<MazeGenerator>();
  generator_->xSize = xSize;
  generator_->ySize = ySize;
  generator_->sizeWall = sizeWall;
  generator_->wall = wall.ref();
  generator_->floor = floor.ref();
  // The address of a member, so the object must stay where it was built.
  generator_->random = &random_;
  generator_->doorways = std::move(doorways);
  generator_->Create();
}

}  // namespace mz::maze
