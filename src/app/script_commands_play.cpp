// Script commands that play a level: the pilot walks the character to the exit.
#include <cmath>
#include <cstdio>
#include <numbers>

#include "app/level_autopilot.h"
#include "app/script_commands.h"
#include "app/script_parser.h"
#include "app/script_runner.h"
#include "platform/core/scene_object.h"

namespace mz::app {
namespace {

// Game time the pilot gets when the script names no limit.
constexpr double kDefaultExitSeconds = 300.0;  // of game time

// Without a word the pilot gets the default 300 s; a single word must parse to a number above
// zero, so 0, -5 or two words give the usage text. The pilot steps the game through runFrames(1),
// so its frames also count against the runner's own limit on game time.
ScriptRunner::Outcome autopilotToExit(ScriptRunner& runner, const ScriptRunner::Words& a) {
  const auto seconds =
      a.empty() ? std::optional<double>(kDefaultExitSeconds) : (a.size() == 1 ? parseNumber(a[0]) : std::nullopt);
  if (!seconds || !std::isfinite(*seconds) || !(*seconds > 0.0)) return "usage: autopilot exit [SECONDS]";
  const AutopilotOutcome outcome = pilotToExit(runner.engine(), *seconds, [&runner] { runner.runFrames(1); });
  if (!outcome.run) return outcome.problem;
  return std::nullopt;
}

// The object's yaw: the compass heading of its forward axis, 0 along +z, 90 along +x.
ScriptRunner::Outcome expectHeading(ScriptRunner& runner, const ScriptRunner::Words& a) {
  const auto degrees = a.size() == 3 ? parseNumber(a[1]) : std::nullopt;
  const auto tolerance = a.size() == 3 ? parseNumber(a[2]) : std::nullopt;
  if (!degrees || !tolerance || !std::isfinite(*degrees) || !(*tolerance >= 0.0)) {
    return "usage: expect heading PATH DEGREES TOLERANCE";
  }
  const platform::SceneObject* object = runner.resolvePath(a[0]);
  if (!object) return "no object at " + a[0];
  const glm::vec3 forward = object->forward();
  const double heading = std::atan2(forward.x, forward.z) * 180.0 / std::numbers::pi;
  // remainder folds the difference into -180 to 180, so headings on both sides of north compare by
  // the short way round: a heading of -5 against a wanted 350 is off by 5, not 355.
  const double off = std::abs(std::remainder(heading - *degrees, 360.0));
  if (off <= *tolerance) return std::nullopt;
  char found[32];
  // atan2 gives -180 to 180, while the message uses the compass range: -90 is printed as 270.0.
  std::snprintf(found, sizeof found, "%.1f", heading < 0.0 ? heading + 360.0 : heading);
  return "expected " + a[0] + " heading " + a[1] + " within " + a[2] + " degrees, found " + found;
}

}  // namespace

void addPlayCommands(ScriptRunner& runner) {
  runner.addCommand("autopilot exit", false,
                    [&runner](const ScriptRunner::Words& a) { return autopilotToExit(runner, a); });
  runner.addCommand("expect heading", true,
                    [&runner](const ScriptRunner::Words& a) { return expectHeading(runner, a); });
}

}  // namespace mz::app
