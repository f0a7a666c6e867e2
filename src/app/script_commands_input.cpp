// Script commands that drive the pointer, the keyboard and the built-in pilot.
#include <cmath>
#include <cstdio>
#include <glm/vec2.hpp>
#include <memory>
#include <string>

#include "app/level_autopilot.h"
#include "app/script_commands.h"
#include "app/script_parser.h"
#include "app/script_runner.h"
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

constexpr double kDefaultPilotSeconds = 300.0;
// Frames of real time a pilot waits while the game stands still (time scale 0) before it gives up.
constexpr int kStillFramesLimit = 600;

// The script's one pointer: the mouse, as far as the interface can tell.
struct ScriptPointer {
  bool down = false;
  glm::vec2 position{0.0f};
};

// Where a press on the element lands (whatever the hit test finds there), or why there is none.
Outcome elementCentre(const ScriptRunner& runner, const std::string& path, glm::vec2& centre) {
  const platform::SceneObject* object = runner.resolvePath(path);
  if (!object) return "no object at " + path;
  if (!object->getComponent<platform::UiRect>()) return path + " is not an interface element";
  if (!object->isShown()) return "cannot press " + path + ": it is not shown";
  centre = platform::screenCenter(*object);
  return std::nullopt;
}

void addPointerCommands(ScriptRunner& runner) {
  auto pointer = std::make_shared<ScriptPointer>();
  runner.addCommand("press", false, [&runner, pointer](const Words& a) -> Outcome {
    if (a.size() != 1) return "usage: press PATH";
    glm::vec2 at;
    if (Outcome problem = elementCentre(runner, a[0], at)) return problem;
    pointer->down = true;
    pointer->position = at;
    runner.engine().ui().pointerDown(kMousePointerId, at);
    return std::nullopt;
  });
  runner.addCommand("move", false, [&runner, pointer](const Words& a) -> Outcome {
    const auto dx = a.size() == 2 ? parseNumber(a[0]) : std::nullopt;
    const auto dy = a.size() == 2 ? parseNumber(a[1]) : std::nullopt;
    if (!dx || !dy || !std::isfinite(*dx) || !std::isfinite(*dy)) return "usage: move DX DY (pixels, y up)";
    if (!pointer->down) return "move needs a pointer pressed by press PATH";
    pointer->position += glm::vec2(static_cast<float>(*dx), static_cast<float>(*dy));
    runner.engine().ui().pointerMove(kMousePointerId, pointer->position);
    return std::nullopt;
  });
  runner.addCommand("release", false, [&runner, pointer](const Words& a) -> Outcome {
    if (!a.empty()) return "usage: release";
    if (!pointer->down) return "release needs a pointer pressed by press PATH";
    pointer->down = false;
    runner.engine().ui().pointerUp(kMousePointerId, pointer->position);
    return std::nullopt;
  });
}

void addKeyCommands(ScriptRunner& runner) {
  auto keyCommand = [&runner](bool press, bool release, const char* usage) {
    return [&runner, press, release, usage](const Words& a) -> Outcome {
      if (a.size() != 1) return std::string("usage: ") + usage;
      platform::Input& input = runner.engine().input();
      if (press && !input.pressKey(a[0])) return "no key named \"" + a[0] + "\"";
      if (release && !input.releaseKey(a[0])) return "no key named \"" + a[0] + "\"";
      return std::nullopt;
    };
  };
  runner.addCommand("key down", false, keyCommand(true, false, "key down NAME"));
  runner.addCommand("key up", false, keyCommand(false, true, "key up NAME"));
  runner.addCommand("key tap", false, keyCommand(true, true, "key tap NAME"));
}

std::string describeStop(const maze::MazeGenerator& maze, const glm::vec3& at) {
  char text[96];
  std::snprintf(text, sizeof text, "cell %d at (%.2f, %.2f, %.2f)", maze.cellAt(at), at.x, at.y, at.z);
  return text;
}

std::string formatSeconds(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", seconds);
  return text;
}

// Walks the character to the centre of cell K through the movement axes, frame by frame.
Outcome autopilotToCell(ScriptRunner& runner, const Words& a) {
  const auto cell = !a.empty() && a.size() <= 2 ? parseNumber(a[0]) : std::nullopt;
  const auto seconds = a.size() == 2 ? parseNumber(a[1]) : std::optional<double>(kDefaultPilotSeconds);
  if (!cell || !seconds || !(*seconds > 0.0) || *cell != std::floor(*cell)) return "usage: autopilot cell K [SECONDS]";
  platform::Engine& engine = runner.engine();
  const platform::CompRef<maze::MazeGenerator> maze = engine.world().findComponent<maze::MazeGenerator>();
  if (!maze || maze->cellCount() == 0) return "autopilot needs a level with a carved maze";
  const platform::CompRef<player::CharacterControllerThirdPerson> character =
      engine.world().findComponent<player::CharacterControllerThirdPerson>();
  if (!character) return "autopilot needs the character in the scene";

  player::Pilot pilot(*maze, engine.input());
  if (std::abs(*cell) > maze->cellCount() || !pilot.setTargetCell(static_cast<int>(*cell))) {
    return "the maze has no cell " + a[0] + " (cells 0 to " + std::to_string(maze->cellCount() - 1) + ")";
  }
  const double deadline = engine.time().gameTime() + *seconds;
  int stillFrames = 0;
  while (engine.time().gameTime() < deadline && stillFrames < kStillFramesLimit) {
    if (!maze || !character || engine.quitRequested()) {
      pilot.release();
      return "autopilot: the level went away";
    }
    if (closeOpeningHintView(engine)) stillFrames = 0;
    const platform::Camera* camera = platform::Camera::main(engine.world());
    pilot.step(character->object().worldPosition(), camera ? camera->object().forward() : glm::vec3(0, 0, 1));
    if (pilot.arrived()) return std::nullopt;
    runner.runFrames(1);
    stillFrames = engine.time().timeScale() > 0.0f ? 0 : stillFrames + 1;
  }
  pilot.release();
  if (!maze || !character) return "autopilot: the level went away";
  const std::string stop = describeStop(*maze, character->object().worldPosition());
  if (stillFrames >= kStillFramesLimit) return "autopilot: the game stands still (time scale 0), stopped in " + stop;
  return "autopilot did not reach cell " + a[0] + " within " + formatSeconds(*seconds) + " s, stopped in " + stop;
}

}  // namespace

void addInputCommands(ScriptRunner& runner) {
  addPointerCommands(runner);
  addKeyCommands(runner);
  runner.addCommand("autopilot cell", false, [&runner](const Words& a) { return autopilotToCell(runner, a); });
}

}  // namespace mz::app
