/*
 * Steers the character to the exit through the engine's input, one frame at a time. pilotToExit()
 * finds the maze, exit and character, then repeats: close the opening hint view, give the pilot
 * the portals if their number changed, let it steer by the character's position and the camera's
 * direction, and run a frame through the caller's runFrame. Two limits end a run that gets
 * nowhere: one in game time, and one in frames for when the time scale is 0.
 */
#include "app/level_autopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/operation_call.h"
#include "hints/hint_manager_opener.h"
#include "level/end_trigger.h"
#include "level/portal_teleporter.h"
#include "level/time_display.h"
#include "maze/level_cells.h"
#include "maze/maze_generator.h"
#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "player/character_controller_third_person.h"
#include "player/pilot.h"
#include "state/pref_keys.h"

namespace mz::app {

namespace {

using platform::CompRef;
using platform::SceneObject;

// Frames the game may stand still (time scale 0) before the pilot gives up: 10 s at 60 fps.
constexpr int kStillFramesLimit = 600;
// What the hint panel's Play button calls.
constexpr std::string_view kCloseHint = "CloseHintPannel";

bool shown(const platform::ObjectRef& object) {
  const SceneObject* o = object.get();
  return o && o->isShown();
}

void collectTeleporters(const SceneObject& object, std::vector<CompRef<level::PortalTeleporter>>& out) {
  if (auto* teleporter = object.getComponent<level::PortalTeleporter>()) out.emplace_back(teleporter);
  for (const SceneObject* child : object.children()) collectTeleporters(*child, out);
}

maze::Facing facingOf(const glm::vec3& front) {
  // The larger horizontal part decides and height is ignored: (0.7, 0, -0.2) is East. Equal parts
  // go to North or South.
  if (std::abs(front.x) > std::abs(front.z)) return front.x > 0.0f ? maze::Facing::East : maze::Facing::West;
  return front.z > 0.0f ? maze::Facing::North : maze::Facing::South;
}

LevelRun runOf(platform::Engine& engine, const level::EndTrigger& exit) {
  LevelRun run;
  run.scene = engine.scenes().activeName();
  // The clock keeps minutes and seconds apart: 1 and 9.3 make 69.3. Without a clock the time stays
  // 0. routeSteps is left for the caller to fill in.
  if (const level::TimeDisplay* clock = exit.TimeDisplay.get()) run.seconds = clock->minutes * 60.0f + clock->seconds;
  run.stars = exit.ThisLevelStar;
  run.coins = exit.ThisLevelCoins;
  run.balance = engine.prefs().getInt(state::kTotalCoins);
  return run;
}

}  // namespace

bool closeOpeningHintView(platform::Engine& engine) {
  const auto* hints = engine.world().findComponent<hints::HintManagerOpener>();
  // The view counts as open only while the game stands still and the play controls are hidden; a
  // moving game or visible controls give false without calling anything.
  if (!hints || engine.time().timeScale() > 0.0f || shown(hints->PlayerControlPannel)) return false;
  return !callOperation(engine, {}, hints::HintManagerOpener::kTypeName, kCloseHint, std::nullopt);
}

maze::PortalPair placementOf(const level::PortalTeleporter& teleporter, const maze::MazeGenerator& maze) {
  maze::PortalPair pair;
  pair.from = maze.cellAt(teleporter.object().worldPosition());
  const SceneObject* reciever = teleporter.Reciever.get();
  // -1 marks a portal with no receiving end; PortalsForPilot::update() leaves such a pair out.
  pair.to = reciever ? maze.cellAt(reciever->worldPosition()) : -1;
  // The portal's up axis, not its forward one, is taken as the way the passage faces.
  pair.facing = facingOf(teleporter.object().up());
  return pair;
}

// Walks the scene once, when the pilot starts: the portals stand under the level's root.
PortalsForPilot::PortalsForPilot(const platform::World& world, const maze::MazeGenerator& maze) : maze_(maze) {
  for (const SceneObject* root : world.roots()) collectTeleporters(*root, teleporters_);
}

void PortalsForPilot::update(player::Pilot& pilot) {
  int usable = 0;
  // A teleporter that no longer exists counts as used up, just like one whose part of the level is
  // hidden.
  for (const auto& teleporter : teleporters_) usable += teleporter && shown(teleporter->TeleportLevel) ? 1 : 0;
  // usable_ starts at -1, so the first call always hands over a list, even an empty one.
  if (usable == usable_) return;
  usable_ = usable;
  std::vector<maze::PortalPair> portals;
  for (const auto& teleporter : teleporters_) {
    if (!teleporter || !shown(teleporter->TeleportLevel)) continue;
    const maze::PortalPair pair = placementOf(*teleporter, maze_);
    if (pair.from >= 0 && pair.to >= 0) portals.push_back(pair);
  }
  pilot.setPortals(std::move(portals));
}

std::string runTimeText(float seconds) {
  const float whole = std::max(0.0f, seconds);
  const int minutes = static_cast<int>(whole / 60.0f);
  char text[32];
  // "%04.1f" pads the seconds to four characters: 69.3 becomes "01:09.3". A negative time was
  // raised to 0 above and gives "00:00.0".
  std::snprintf(text, sizeof text, "%02d:%04.1f", minutes, whole - 60.0f * static_cast<float>(minutes));
  return text;
}

AutopilotOutcome pilotToExit(platform::Engine& engine, double gameSeconds, const std::function<void()>& runFrame) {
  platform::World& world = engine.world();
  // Held as references that can be tested, not as plain pointers, because a frame may unload the
  // level; the loop checks them again before each use.
  const CompRef<maze::MazeGenerator> maze = world.findComponent<maze::MazeGenerator>();
  const CompRef<level::EndTrigger> exit = world.findComponent<level::EndTrigger>();
  const CompRef<player::CharacterControllerThirdPerson> character =
      world.findComponent<player::CharacterControllerThirdPerson>();
  if (!maze || maze->cellCount() == 0 || !exit) return {std::nullopt, "autopilot needs a level with a carved maze"};
  if (!character) return {std::nullopt, "autopilot needs the character in the scene"};
  const platform::ObjectRef panel = exit->LevelCompletePannel;

  player::Pilot pilot(*maze, engine.input());
  PortalsForPilot portals(world, *maze);
  pilot.setTargetCell(maze->cellCount() - 1);  // the exit's corner, across from the start
  // Counted from now: at game time 12 with 300 s allowed, the pilot gives up at 312.
  const double deadline = engine.time().gameTime() + gameSeconds;
  int stillFrames = 0;
  while (!shown(panel)) {
    if (!maze || !character || !exit || engine.quitRequested()) return {std::nullopt, "autopilot: the level went away"};
    if (engine.time().gameTime() >= deadline) {
      // Each way out that leaves the level in place lets go of the controls, so the character does
      // not go on walking by the pilot's last input.
      pilot.release();
      return {std::nullopt,
              "autopilot did not reach the exit within " + std::to_string(std::lround(gameSeconds)) + " s"};
    }
    // The opening view stands still by design, so closing it starts the count again.
    if (closeOpeningHintView(engine)) stillFrames = 0;
    if (stillFrames >= kStillFramesLimit) {
      pilot.release();
      return {std::nullopt, "autopilot: the game stands still (time scale 0)"};
    }
    portals.update(pilot);
    const platform::Camera* camera = platform::Camera::main(world);
    // The camera is looked up anew each frame; without one, the pilot steers as if the view
    // pointed along +z.
    pilot.step(character->object().worldPosition(), camera ? camera->object().forward() : glm::vec3(0, 0, 1));
    runFrame();
    // Any frame with time moving resets the count, so only an unbroken standstill of
    // kStillFramesLimit frames ends the run.
    stillFrames = engine.time().timeScale() > 0.0f ? 0 : stillFrames + 1;
  }
  pilot.release();
  LevelRun run = runOf(engine, *exit);
  // The route lists cells, both ends included, so 12 cells make 11 steps.
  run.routeSteps = static_cast<int>(maze::shortestRoute(*maze, 0, maze->cellCount() - 1).size()) - 1;
  return {run, {}};
}

}  // namespace mz::app
