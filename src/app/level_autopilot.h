// Plays the active level to its end with the built-in pilot: steers the character along the
// maze's shortest route to the exit through the movement axes, as a player's joystick would, until
// the level-complete panel shows. Used by the script command `autopilot exit` and the attract mode.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "maze/level_settings.h"
#include "platform/core/object_ref.h"

namespace mz::platform {
class Engine;
class SceneObject;
class World;
}  // namespace mz::platform

namespace mz::level {
class PortalTeleporter;
}

namespace mz::maze {
class MazeGenerator;
}

namespace mz::player {
class Pilot;
}

namespace mz::app {

// What a finished run earned, read from the level's clock and exit.
struct LevelRun {
  std::string scene;
  float seconds = 0.0f;  // the clock's time at the exit
  int stars = 0;         // 0 … 4
  int coins = 0;         // paid for the finish
  int balance = 0;       // "TotalCoins" after it
  int routeSteps = 0;    // cells from the start to the exit along this maze's shortest route
};

struct AutopilotOutcome {
  std::optional<LevelRun> run;  // set when the level-complete panel showed
  std::string problem;          // why not, otherwise
};

// Runs frames through `runFrame` until the level-complete panel shows, at most `gameSeconds` of
// game time. The free look at the maze that a level opens with is closed first; a game that stands
// still for another reason (paused) ends the run.
AutopilotOutcome pilotToExit(platform::Engine& engine, double gameSeconds, const std::function<void()>& runFrame);

// Closes the free look at the maze that a level opens with, as its Play button does; true when it
// was open (the game stands still and the play controls are hidden while it shows).
bool closeOpeningHintView(platform::Engine& engine);

// The level's portals as a pilot's route sees them: found once, and a used-up one (its part of the
// level hidden) left out from then on.
class PortalsForPilot {
 public:
  PortalsForPilot(const platform::World& world, const maze::MazeGenerator& maze);
  // Hands `pilot` the usable portals when they changed since the last call.
  void update(player::Pilot& pilot);

 private:
  const maze::MazeGenerator& maze_;
  std::vector<platform::CompRef<level::PortalTeleporter>> teleporters_;
  int usable_ = -1;
};

// The cells and facing of a portal's passage, as the level file placed it.
maze::PortalPair placementOf(const level::PortalTeleporter& teleporter, const maze::MazeGenerator& maze);

// "00:09.3"-style minutes and seconds of a run.
std::string runTimeText(float seconds);

}  // namespace mz::app
