/*
 * Places a Pilot between a small generated maze and an Input and checks the axis values it writes.
 * A test picks a target cell and then calls step with a character position and a camera direction;
 * the pilot plans a route over the maze cells and publishes the direction to walk, expressed
 * relative to the camera. No character or physics takes part, so each position is simply passed
 * in.
 */
#include "player/pilot.h"

#include <gtest/gtest.h>

#include "maze/level_cells.h"
#include "maze/maze_generator.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/input/input.h"

namespace mz::player {
namespace {

// Cells are numbered from 0 to 35 in a 6 by 6 maze, so kSide * kSide is the first invalid index.
constexpr int kSide = 6;
constexpr float kCell = 4.0f;

// A carved maze in a world of its own, the movement axes, and a pilot between them.
class PilotTest : public ::testing::Test {
 protected:
  // The generator's fields are filled in before runStarts, which is what builds the maze. The axes
  // are registered before the pilot writes to them, because values for unregistered names are not
  // kept.
  void SetUp() override {
    platform::SceneObject& wall = world.create("wall");
    wall.setActive(false);
    platform::SceneObject& floor = world.create("floor");
    floor.setActive(false);
    maze = &world.create("MazeGenerator").addComponent<maze::MazeGenerator>();
    maze->xSize = kSide;
    maze->ySize = kSide;
    maze->sizeWall = static_cast<int>(kCell);
    maze->wall = wall.ref();
    maze->floor = floor.ref();
    maze->random = &random;
    world.runStarts();
    input.registerVirtualAxis("Horizontal");
    input.registerVirtualAxis("Vertical");
    pilot = std::make_unique<Pilot>(*maze, input);
  }
  glm::vec2 axes() const { return {input.axis("Horizontal"), input.axis("Vertical")}; }
  // The direction (x, z) from the centre of cell `from` towards the centre of cell `to`.
  glm::vec2 heading(int from, int to) const {
    const glm::vec3 d = maze->cellCentre(to) - maze->cellCentre(from);
    return glm::normalize(glm::vec2(d.x, d.z));
  }

  // Declaration order matters: members are destroyed in reverse, so the pilot goes before the
  // input and the world holding the maze, and the random source outlives the generator that points
  // to it.
  platform::Random random{42};
  platform::World world;
  platform::Input input;
  maze::MazeGenerator* maze = nullptr;
  std::unique_ptr<Pilot> pilot;
};

TEST_F(PilotTest, RefusesCellsOutsideTheMaze) {
  EXPECT_FALSE(pilot->setTargetCell(-1));
  EXPECT_FALSE(pilot->setTargetCell(kSide * kSide));
  EXPECT_TRUE(pilot->setTargetCell(kSide * kSide - 1));
  EXPECT_EQ(pilot->targetCell(), kSide * kSide - 1);
}

TEST_F(PilotTest, SteersTowardsTheNextCellOfTheShortestRouteInTheCamerasFrame) {
  const int target = kSide * kSide - 1;
  const std::vector<int> route = maze::shortestRoute(*maze, 0, target);
  // The heading below needs two cells, the current one and the next.
  ASSERT_GE(route.size(), 2u);
  ASSERT_TRUE(pilot->setTargetCell(target));
  const glm::vec2 way = heading(route[0], route[1]);

  // The downward tilt of the camera must not shorten the result, so the expected axes are the
  // plain unit heading.
  pilot->step(maze->cellCentre(0), {0.0f, -0.5f, 1.0f});  // looking north: x right, z up
  EXPECT_NEAR(axes().x, way.x, 1e-5f);
  EXPECT_NEAR(axes().y, way.y, 1e-5f);
  EXPECT_EQ(pilot->route(), route);

  pilot->step(maze->cellCentre(0), {1.0f, -0.5f, 0.0f});  // looking east: north is to the left
  // Facing along x, the camera's right is negative z. A next cell to the north, heading (0, 1),
  // therefore gives the axes (-1, 0), a push to the left.
  EXPECT_NEAR(axes().x, -way.y, 1e-5f);
  EXPECT_NEAR(axes().y, way.x, 1e-5f);
  EXPECT_FALSE(pilot->arrived());
}

TEST_F(PilotTest, ArrivesAtTheTargetsCentreAndLetsGo) {
  ASSERT_TRUE(pilot->setTargetCell(7));
  // The position is about 0.36 off the centre, so arrival works within a radius and does not need
  // an exact hit.
  pilot->step(maze->cellCentre(7) + glm::vec3(0.3f, 0.0f, -0.2f), {0.0f, 0.0f, 1.0f});
  EXPECT_TRUE(pilot->arrived());
  EXPECT_EQ(axes(), glm::vec2(0.0f));
}

TEST_F(PilotTest, SlowsDownOnTheLastStretch) {
  ASSERT_TRUE(pilot->setTargetCell(7));
  pilot->step(maze->cellCentre(7) + glm::vec3(1.4f, 0.0f, 0.0f), {0.0f, 0.0f, 1.0f});
  EXPECT_FALSE(pilot->arrived());
  // The character stands 1.4 to the right of the centre, so it must be pushed left, with less than
  // full strength but clearly more than nothing.
  EXPECT_LT(axes().x, -0.3f);
  EXPECT_GT(axes().x, -1.0f);
  EXPECT_NEAR(axes().y, 0.0f, 1e-5f);
}

TEST_F(PilotTest, PlansAgainFromWhereverTheCharacterIsFound) {
  const int target = kSide * kSide - 1;
  ASSERT_TRUE(pilot->setTargetCell(target));
  pilot->step(maze->cellCentre(0), {0.0f, 0.0f, 1.0f});
  const std::vector<int> fromStart = pilot->route();
  // A cell off that route (a portal, a push): the route starts again there.
  int elsewhere = 1;
  while (std::find(fromStart.begin(), fromStart.end(), elsewhere) != fromStart.end()) ++elsewhere;
  // The chosen cell is off the old route and so is not the target either, which means the new
  // route has at least two cells and planned[1] below exists.
  pilot->step(maze->cellCentre(elsewhere), {0.0f, 0.0f, 1.0f});
  EXPECT_EQ(pilot->route(), maze::shortestRoute(*maze, elsewhere, target));

  // Walking on along it only drops the cells behind.
  const std::vector<int> planned = pilot->route();
  // The planned route is a copy, so it can still be compared after this step changes the pilot's
  // own. Standing on its second cell removes just the first one.
  pilot->step(maze->cellCentre(planned[1]), {0.0f, 0.0f, 1.0f});
  EXPECT_EQ(pilot->route(), std::vector<int>(planned.begin() + 1, planned.end()));
}

TEST_F(PilotTest, ReleaseLetsGoOfTheAxes) {
  ASSERT_TRUE(pilot->setTargetCell(kSide * kSide - 1));
  pilot->step(maze->cellCentre(0), {0.0f, 0.0f, 1.0f});
  // A non-zero value is required first, since otherwise the zero after release would prove
  // nothing.
  ASSERT_NE(axes(), glm::vec2(0.0f));
  pilot->release();
  EXPECT_EQ(axes(), glm::vec2(0.0f));
}

}  // namespace
}  // namespace mz::player
