// A maze carved in a world of its own, with no scene around it: for measuring routes over many
// mazes, and for tests.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/random.h"
#include "platform/core/world.h"

namespace mz::maze {

class MazeGenerator;

class BareMaze {
 public:
  // `doorways` are opened after the carve, as a level opens its portals' corridors.
  BareMaze(int xSize, int ySize, int sizeWall, uint64_t seed, std::vector<std::pair<int, int>> doorways = {});
  BareMaze(const BareMaze&) = delete;
  BareMaze& operator=(const BareMaze&) = delete;

  const MazeGenerator& maze() const { return *generator_; }

 private:
  platform::World world_;
  platform::Random random_;
  MazeGenerator* generator_ = nullptr;
};

}  // namespace mz::maze
