#include "player/pilot.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "maze/level_cells.h"
#include "maze/maze_generator.h"
#include "platform/input/input.h"

namespace mz::player {

namespace {

glm::vec2 flat(const glm::vec3& v) { return {v.x, v.z}; }

// How far past a portal's plane the pilot aims, in cells: well over the line, short of the wall.
constexpr float kPastPortalPlane = 0.3f;

}  // namespace

Pilot::Pilot(const maze::MazeGenerator& maze, platform::Input& input, std::string horizontalAxis,
             std::string verticalAxis)
    : maze_(maze), input_(input), horizontalAxis_(std::move(horizontalAxis)), verticalAxis_(std::move(verticalAxis)) {}

void Pilot::setPortals(std::vector<maze::PortalPair> portals) {
  portals_ = std::move(portals);
  route_.clear();
}

bool Pilot::setTargetCell(int cell) {
  if (cell < 0 || cell >= maze_.cellCount()) return false;
  target_ = cell;
  route_.clear();
  arrived_ = false;
  return true;
}

glm::vec3 Pilot::waypoint(const glm::vec3& position) {
  const int cell = maze_.cellAt(position);
  if (cell < 0) return maze_.cellCentre(target_);
  const auto here = std::find(route_.begin(), route_.end(), cell);
  const maze::PortalPair* hop = route_.size() >= 2 ? maze::portalStep(portals_, maze_, route_[0], route_[1]) : nullptr;
  if (hop && hop->from == cell) return pastPortalPlane(*hop, position);  // in the portal's cell, on the way through
  if (here != route_.end()) {
    route_.erase(route_.begin(), here);
  } else {
    // Off the route (pushed, or a portal): plan again from where the character stands.
    route_ = maze::shortestRoute(maze_, cell, target_, portals_);
  }
  if (route_.size() < 2) return maze_.cellCentre(target_);
  if (const maze::PortalPair* portal = maze::portalStep(portals_, maze_, route_[0], route_[1])) {
    return pastPortalPlane(*portal, position);
  }
  // Straight at the next cell's centre: from anywhere in this cell that line passes through the
  // opening between the two.
  return towards(route_[1]);
}

// A cell's centre, or for a portal's cell a point behind its plane: walking across that cell
// to one of its sides keeps clear of the portal's volume.
glm::vec3 Pilot::towards(int cell) const {
  for (const maze::PortalPair& portal : portals_) {
    if (portal.from == cell) return offPortalPlane(portal, -1.0f);
  }
  return maze_.cellCentre(cell);
}

// Through the portal's plane from whichever side the character stands on, which sends it on to
// the receiving cell.
glm::vec3 Pilot::pastPortalPlane(const maze::PortalPair& portal, const glm::vec3& position) const {
  const glm::vec3 ahead = maze::facingDirection(portal.facing);
  return offPortalPlane(portal, glm::dot(position - maze_.cellCentre(portal.from), ahead) >= 0.0f ? -1.0f : 1.0f);
}

// A point off the portal's plane: `side` 1 in front of it, -1 behind it.
glm::vec3 Pilot::offPortalPlane(const maze::PortalPair& portal, float side) const {
  const float past = kPastPortalPlane * static_cast<float>(maze_.sizeWall);
  return maze_.cellCentre(portal.from) + side * past * maze::facingDirection(portal.facing);
}

void Pilot::step(const glm::vec3& position, const glm::vec3& cameraForward) {
  if (target_ < 0) return;
  const glm::vec2 toTarget = flat(maze_.cellCentre(target_) - position);
  // Generous enough that a character whose controls the level takes away on arrival (the exit
  // hides them) still coasts inside it.
  const float arriveRadius = std::min(1.0f, 0.25f * static_cast<float>(maze_.sizeWall));
  arrived_ = maze_.cellAt(position) == target_ && glm::length(toTarget) < arriveRadius;
  if (arrived_) {
    write(glm::vec2(0.0f));
    return;
  }
  const glm::vec2 toWaypoint = flat(waypoint(position) - position);
  const float distance = glm::length(toWaypoint);
  if (distance < 1e-4f) {
    write(glm::vec2(0.0f));
    return;
  }
  // Full speed between cells; easing in over the last stretch so the character stops on the spot.
  const bool finalStretch = route_.size() < 2;
  const float slowRadius = 0.4f * static_cast<float>(maze_.sizeWall);
  const float speed = finalStretch ? std::clamp(distance / slowRadius, 0.3f, 1.0f) : 1.0f;
  const glm::vec2 direction = toWaypoint / distance * speed;

  glm::vec2 forward = flat(cameraForward);
  forward = glm::length(forward) > 1e-6f ? glm::normalize(forward) : glm::vec2(0.0f, 1.0f);
  const glm::vec2 right(forward.y, -forward.x);  // the camera's right, x right and z forward
  write({glm::dot(direction, right), glm::dot(direction, forward)});
}

void Pilot::release() { write(glm::vec2(0.0f)); }

void Pilot::write(glm::vec2 axes) {
  input_.setAxis(horizontalAxis_, axes.x);
  input_.setAxis(verticalAxis_, axes.y);
}

}  // namespace mz::player
