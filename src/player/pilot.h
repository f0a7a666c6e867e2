// The built-in pilot: follows the shortest route through a carved maze and steers the character
// along it by writing the movement axes, as a player's joystick would. Used by the `autopilot`
// script commands and the attract mode.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "maze/level_settings.h"

namespace mz::platform {
class Input;
}

namespace mz::maze {
class MazeGenerator;
}

namespace mz::player {

class Pilot {
 public:
  // Follows `maze`'s carved walls (which must outlive the pilot) and writes the axes of these names.
  Pilot(const maze::MazeGenerator& maze, platform::Input& input, std::string horizontalAxis = "Horizontal",
        std::string verticalAxis = "Vertical");

  // The portals the route may step through (see maze::shortestRoute); used-up ones left out.
  void setPortals(std::vector<maze::PortalPair> portals);

  // False, changing nothing, for a cell outside the maze.
  bool setTargetCell(int cell);
  int targetCell() const { return target_; }

  // One steering decision for a character at `position` under a camera looking along
  // `cameraForward`: writes the axes (zero once arrived). Call once a frame.
  void step(const glm::vec3& position, const glm::vec3& cameraForward);
  // The last step found the character at the target cell's centre.
  bool arrived() const { return arrived_; }
  // Lets go of the axes.
  void release();

  // The cells still ahead, the current one first.
  const std::vector<int>& route() const { return route_; }

 private:
  // The point to walk towards from `position`, following the route from the cell it stands in.
  glm::vec3 waypoint(const glm::vec3& position);
  glm::vec3 towards(int cell) const;
  glm::vec3 pastPortalPlane(const maze::PortalPair& portal, const glm::vec3& position) const;
  glm::vec3 offPortalPlane(const maze::PortalPair& portal, float side) const;
  void write(glm::vec2 axes);

  const maze::MazeGenerator& maze_;
  platform::Input& input_;
  std::string horizontalAxis_;
  std::string verticalAxis_;
  int target_ = -1;
  std::vector<int> route_;
  std::vector<maze::PortalPair> portals_;
  bool arrived_ = false;
};

}  // namespace mz::player
