// Script commands that drive the pointer, the keyboard and the built-in pilot.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <glm/vec2.hpp>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "app/level_autopilot.h"
#include "app/operation_call.h"
#include "app/script_commands.h"
#include "app/script_parser.h"
#include "app/script_runner.h"
#include "level/portal_teleporter.h"
#include "maze/level_cells.h"
#include "maze/maze_generator.h"
#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_query.h"
#include "platform/ui/ui_rect.h"
#include "player/character_controller_third_person.h"
#include "player/pilot.h"

namespace mz::app {
namespace {

using Outcome = ScriptRunner::Outcome;
using Words = ScriptRunner::Words;
using platform::kMousePointerId;

// Seconds of game time, as drive() measures its limit, not of real time.
constexpr double kDefaultPilotSeconds = 300.0;
// Frames of real time a pilot waits while the game stands still (time scale 0) before it gives up.
constexpr int kStillFramesLimit = 600;

// The script's one pointer: the mouse, as far as the interface can tell.
struct ScriptPointer {
  // Set by press and cleared by release; move and release are refused while it is false.
  bool down = false;
  // Where the last press or move left the pointer; release lifts it there.
  glm::vec2 position{0.0f};
};

// Where a press on the element lands (whatever the hit test finds there), or why there is none.
Outcome elementCentre(const ScriptRunner& runner, const std::string& path, glm::vec2& centre) {
  // `centre` is written only when all the tests pass, so a caller must look at the outcome before
  // using it.
  const platform::SceneObject* object = runner.resolvePath(path);
  if (!object) return "no object at " + path;
  if (!object->getComponent<platform::UiRect>()) return path + " is not an interface element";
  if (!object->isShown()) return "cannot press " + path + ": it is not shown";
  centre = platform::screenCenter(*object);
  return std::nullopt;
}

void addPointerCommands(ScriptRunner& runner) {
  // The three handlers own this state together, so it outlives this function and what press stores
  // is there for move and release.
  auto pointer = std::make_shared<ScriptPointer>();
  runner.addCommand("press", false, [&runner, pointer](const Words& a) -> Outcome {
    if (a.size() != 1) return "usage: press PATH";
    glm::vec2 at;
    // An Outcome holds a message when something went wrong, so a true test means failure.
    if (Outcome problem = elementCentre(runner, a[0], at)) return problem;
    pointer->down = true;
    pointer->position = at;
    pointerFromOutside(runner.engine(), UiPointerPhase::Down, kMousePointerId, at);
    return std::nullopt;
  });
  runner.addCommand("move", false, [&runner, pointer](const Words& a) -> Outcome {
    const auto dx = a.size() == 2 ? parseNumber(a[0]) : std::nullopt;
    const auto dy = a.size() == 2 ? parseNumber(a[1]) : std::nullopt;
    // An infinite or NaN offset would stay in the position and spoil each later move.
    if (!dx || !dy || !std::isfinite(*dx) || !std::isfinite(*dy)) return "usage: move DX DY (pixels, y up)";
    if (!pointer->down) return "move needs a pointer pressed by press PATH";
    // Offsets add up: after a press at (100, 50), `move 10 0` given twice puts the pointer at
    // (120, 50).
    pointer->position += glm::vec2(static_cast<float>(*dx), static_cast<float>(*dy));
    pointerFromOutside(runner.engine(), UiPointerPhase::Move, kMousePointerId, pointer->position);
    return std::nullopt;
  });
  runner.addCommand("release", false, [&runner, pointer](const Words& a) -> Outcome {
    if (!a.empty()) return "usage: release";
    if (!pointer->down) return "release needs a pointer pressed by press PATH";
    pointer->down = false;
    pointerFromOutside(runner.engine(), UiPointerPhase::Up, kMousePointerId, pointer->position);
    return std::nullopt;
  });
}

// A connected gamepad's buttons, as the player presses them.
void addPadCommands(ScriptRunner& runner) {
  struct Name {
    std::string_view name;
    platform::GamepadButton button;
  };
  // Static, because the handlers search it long after this function has returned. Names must match
  // exactly, case included.
  static constexpr Name kButtons[] = {{"A", platform::GamepadButton::A},
                                      {"B", platform::GamepadButton::B},
                                      {"Start", platform::GamepadButton::Start},
                                      {"Up", platform::GamepadButton::DpadUp},
                                      {"Down", platform::GamepadButton::DpadDown},
                                      {"Left", platform::GamepadButton::DpadLeft},
                                      {"Right", platform::GamepadButton::DpadRight}};
  // One factory for three commands: `press` and `release` choose which changes are sent, and a tap
  // sends both.
  auto padCommand = [&runner](bool press, bool release, const char* usage) {
    return [&runner, press, release, usage](const Words& a) -> Outcome {
      if (a.size() != 1) return std::string("usage: ") + usage;
      const auto* found =
          std::find_if(std::begin(kButtons), std::end(kButtons), [&a](const Name& n) { return n.name == a[0]; });
      if (found == std::end(kButtons))
        return "no gamepad button named \"" + a[0] + "\" (A, B, Start, Up, Down, Left, Right)";
      platform::Input& input = runner.engine().input();
      // With no gamepad connected, the first pad command connects number 0, so a script need not
      // do so itself.
      if (input.gamepadCount() == 0) input.connectGamepad(0);
      if (press) input.setGamepadButton(0, found->button, true);
      // For a tap the button goes down and up with no frame run in between.
      if (release) input.setGamepadButton(0, found->button, false);
      return std::nullopt;
    };
  };
  runner.addCommand("pad down", false, padCommand(true, false, "pad down BUTTON"));
  runner.addCommand("pad up", false, padCommand(false, true, "pad up BUTTON"));
  runner.addCommand("pad tap", false, padCommand(true, true, "pad tap BUTTON"));
}

void addKeyCommands(ScriptRunner& runner) {
  auto keyCommand = [&runner](bool press, bool release, const char* usage) {
    return [&runner, press, release, usage](const Words& a) -> Outcome {
      if (a.size() != 1) return std::string("usage: ") + usage;
      platform::Input& input = runner.engine().input();
      // For a tap an unknown name fails here, before the release is tried.
      if (press && !input.pressKey(a[0])) return "no key named \"" + a[0] + "\"";
      if (release && !input.releaseKey(a[0])) return "no key named \"" + a[0] + "\"";
      return std::nullopt;
    };
  };
  runner.addCommand("key down", false, keyCommand(true, false, "key down NAME"));
  runner.addCommand("key up", false, keyCommand(false, true, "key up NAME"));
  runner.addCommand("key tap", false, keyCommand(true, true, "key tap NAME"));
  // addInputCommands() gets the pad commands by way of this call.
  addPadCommands(runner);
}

std::string describeStop(const maze::MazeGenerator& maze, const glm::vec3& at) {
  char text[96];
  std::snprintf(text, sizeof text, "cell %d at (%.2f, %.2f, %.2f)", maze.cellAt(at), at.x, at.y, at.z);
  return text;
}

std::string formatSeconds(double seconds) {
  char text[32];
  // %g drops trailing zeros, so the default limit reads `300`.
  std::snprintf(text, sizeof text, "%g", seconds);
  return text;
}

// What a pilot needs from the level. Both are references that can turn empty, since drive() runs
// frames in which the level may be unloaded; it tests them again after each frame.
struct PilotRun {
  platform::CompRef<maze::MazeGenerator> maze;
  platform::CompRef<player::CharacterControllerThirdPerson> character;
};

std::optional<PilotRun> findPilotRun(platform::Engine& engine, std::string& problem) {
  PilotRun run{engine.world().findComponent<maze::MazeGenerator>(),
               engine.world().findComponent<player::CharacterControllerThirdPerson>()};
  // `problem` must come in empty, as it also serves as the flag for failure. A maze without cells
  // counts as none, and the maze's message wins when both are missing.
  if (!run.maze || run.maze->cellCount() == 0) problem = "autopilot needs a level with a carved maze";
  if (problem.empty() && !run.character) problem = "autopilot needs the character in the scene";
  if (!problem.empty()) return std::nullopt;
  return run;
}

// Steps the pilot frame by frame until it arrives at its target cell; `portals` (may be null)
// keeps the route's portals to the usable ones. `what` names the target in the failure message.
Outcome drive(ScriptRunner& runner, const PilotRun& run, player::Pilot& pilot, PortalsForPilot* portals, double seconds,
              const std::string& what) {
  platform::Engine& engine = runner.engine();
  // Game time does not advance at time scale 0, so this deadline alone could keep the loop going
  // for ever; the count of still frames ends it then.
  const double deadline = engine.time().gameTime() + seconds;
  int stillFrames = 0;
  while (engine.time().gameTime() < deadline && stillFrames < kStillFramesLimit) {
    // Tested in each round because the frame run at the end of the last one may have unloaded the
    // level. Giving up goes through release(), here and after the loop.
    if (!run.maze || !run.character || engine.quitRequested()) {
      pilot.release();
      return "autopilot: the level went away";
    }
    // Closing the hint view counts as progress, so the wait starts over.
    if (closeOpeningHintView(engine)) stillFrames = 0;
    // Comes before the step, so that the pilot steps with the present portals.
    if (portals) portals->update(pilot);
    const platform::Camera* camera = platform::Camera::main(engine.world());
    // Without a main camera, +z is taken as forward.
    pilot.step(run.character->object().worldPosition(), camera ? camera->object().forward() : glm::vec3(0, 0, 1));
    // Tested before the next frame is run: once the target is reached, no further frame passes.
    if (pilot.arrived()) return std::nullopt;
    runner.runFrames(1);
    // One frame with the clock running sets the count back, so only still frames in a row add up
    // to the limit.
    stillFrames = engine.time().timeScale() > 0.0f ? 0 : stillFrames + 1;
  }
  pilot.release();
  // The last frame may have taken the level away, and the description below reads both the maze
  // and the character.
  if (!run.maze || !run.character) return "autopilot: the level went away";
  const std::string stop = describeStop(*run.maze, run.character->object().worldPosition());
  if (stillFrames >= kStillFramesLimit) return "autopilot: the game stands still (time scale 0), stopped in " + stop;
  return "autopilot did not reach " + what + " within " + formatSeconds(seconds) + " s, stopped in " + stop;
}

std::optional<double> pilotSeconds(const Words& a, size_t at) {
  // `at` is the index of the optional seconds. With at 1, `5` gives the default 300, `5 20` gives
  // 20, and `5 20 x` is refused. An empty list also gives the default, so callers test for their
  // first word themselves.
  const auto seconds = a.size() == at + 1 ? parseNumber(a[at]) : std::optional<double>(kDefaultPilotSeconds);
  if (a.size() > at + 1 || !seconds || !std::isfinite(*seconds) || !(*seconds > 0.0)) return std::nullopt;
  return seconds;
}

// Walks the character to the centre of cell K through the movement axes, frame by frame.
Outcome autopilotToCell(ScriptRunner& runner, const Words& a) {
  const auto cell = !a.empty() ? parseNumber(a[0]) : std::nullopt;
  const auto seconds = pilotSeconds(a, 1);
  // The cell must be a whole number: 3.5 differs from its floor, and NaN differs from everything.
  // Infinity equals its floor and is stopped by the size test below.
  if (!cell || !seconds || *cell != std::floor(*cell)) return "usage: autopilot cell K [SECONDS]";
  std::string problem;
  const std::optional<PilotRun> run = findPilotRun(runner.engine(), problem);
  if (!run) return problem;
  player::Pilot pilot(*run->maze, runner.engine().input());
  // The size test comes first because it keeps the cast to int in range. What it lets through,
  // such as a negative number or the cell count itself, is for setTargetCell() to judge.
  if (std::abs(*cell) > run->maze->cellCount() || !pilot.setTargetCell(static_cast<int>(*cell))) {
    return "the maze has no cell " + a[0] + " (cells 0 to " + std::to_string(run->maze->cellCount() - 1) + ")";
  }
  PortalsForPilot portals(runner.engine().world(), *run->maze);
  return drive(runner, *run, pilot, &portals, *seconds, "cell " + a[0]);
}

// Through a portal: to the cell its front faces by the maze alone, then through it to its
// receiving cell.
Outcome throughPortal(ScriptRunner& runner, const PilotRun& run, const level::PortalTeleporter& teleporter,
                      double seconds, const std::string& path) {
  const maze::MazeGenerator& maze = *run.maze;
  const maze::PortalPair pair = placementOf(teleporter, maze);
  // The cell next to the portal's own, on the side it faces. Going there first makes the character
  // enter from the front.
  const int front = maze::neighbourCell(maze.xSize, maze.ySize, pair.from, pair.facing);
  player::Pilot pilot(maze, runner.engine().input());
  // A negative cell means that one end of the portal is not in the maze.
  if (pair.from < 0 || pair.to < 0 || !pilot.setTargetCell(front)) return "the portal at " + path + " is off the maze";
  // Known from the start, so the way to its front never crosses its plane from behind.
  pilot.setPortals({pair});
  const double start = runner.engine().time().gameTime();
  // With null for the portals nothing updates them on the way, so the pair set above stays the
  // only one the pilot knows.
  if (Outcome ahead = drive(runner, run, pilot, nullptr, seconds, "the front of " + path)) return ahead;
  pilot.setTargetCell(pair.to);
  // Both legs share one limit: of 300 s, a first leg of 120 s leaves 180 s for the second.
  const double left = seconds - (runner.engine().time().gameTime() - start);
  // At least a millisecond is given, so that drive() gets a limit above zero. The same pilot goes
  // on, with the portal it already knows.
  return drive(runner, run, pilot, nullptr, std::max(left, 1e-3), "the far side of " + path);
}

// Walks the character to the cell of the object at PATH, through it when it is a portal.
Outcome autopilotTo(ScriptRunner& runner, const Words& a) {
  const auto seconds = pilotSeconds(a, 1);
  if (a.empty() || !seconds) return "usage: autopilot to PATH [SECONDS]";
  std::string problem;
  const std::optional<PilotRun> run = findPilotRun(runner.engine(), problem);
  if (!run) return problem;
  const platform::SceneObject* target = runner.resolvePath(a[0]);
  if (!target) return "no object at " + a[0];
  // The children are searched too, so PATH may name an object that holds the teleporter below it.
  // For a portal the goal is its far side, not the cell it stands in.
  if (const auto* teleporter = target->findComponentInChildren<level::PortalTeleporter>()) {
    return throughPortal(runner, *run, *teleporter, *seconds, a[0]);
  }
  player::Pilot pilot(*run->maze, runner.engine().input());
  // The cell is worked out once, before the walk: if the object moves meanwhile, the pilot still
  // goes to where it stood.
  if (!pilot.setTargetCell(run->maze->cellAt(target->worldPosition()))) return a[0] + " stands outside the maze";
  PortalsForPilot portals(runner.engine().world(), *run->maze);
  return drive(runner, *run, pilot, &portals, *seconds, a[0]);
}

}  // namespace

// The handlers registered here refer to the runner, so they must not be called once it is gone.
void addInputCommands(ScriptRunner& runner) {
  addPointerCommands(runner);
  addKeyCommands(runner);
  runner.addCommand("autopilot cell", false, [&runner](const Words& a) { return autopilotToCell(runner, a); });
  runner.addCommand("autopilot to", false, [&runner](const Words& a) { return autopilotTo(runner, a); });
}

}  // namespace mz::app
