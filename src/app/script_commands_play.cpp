// Script commands that play a level: the pilot walks the character to the exit.
#include <cmath>

#include "app/level_autopilot.h"
#include "app/script_commands.h"
#include "app/script_parser.h"
#include "app/script_runner.h"

namespace mz::app {
namespace {

constexpr double kDefaultExitSeconds = 300.0;  // of game time

ScriptRunner::Outcome autopilotToExit(ScriptRunner& runner, const ScriptRunner::Words& a) {
  const auto seconds =
      a.empty() ? std::optional<double>(kDefaultExitSeconds) : (a.size() == 1 ? parseNumber(a[0]) : std::nullopt);
  if (!seconds || !std::isfinite(*seconds) || !(*seconds > 0.0)) return "usage: autopilot exit [SECONDS]";
  const AutopilotOutcome outcome = pilotToExit(runner.engine(), *seconds, [&runner] { runner.runFrames(1); });
  if (!outcome.run) return outcome.problem;
  return std::nullopt;
}

}  // namespace

void addPlayCommands(ScriptRunner& runner) {
  runner.addCommand("autopilot exit", false,
                    [&runner](const ScriptRunner::Words& a) { return autopilotToExit(runner, a); });
}

}  // namespace mz::app
