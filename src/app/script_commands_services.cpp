// Script commands for the game-services backend: reachable or not, and how slow.
#include "app/script_commands.h"
#include "app/script_parser.h"
#include "app/script_runner.h"
#include "platform/engine/engine.h"

namespace mz::app {

void addServicesCommands(ScriptRunner& runner) {
  // Registered under one word, so "online", "offline" or "latency" arrives as a[0].
  runner.addCommand("services", false, [&runner](const ScriptRunner::Words& a) -> ScriptRunner::Outcome {
    gameservices::GameServices& services = runner.engine().gameServices();
    if (a.size() == 1 && (a[0] == "online" || a[0] == "offline")) {
      services.setReachable(a[0] == "online");
      return std::nullopt;
    }
    // Any form other than "latency" with one more word leaves seconds empty and ends in the usage
    // text, as a negative number does. Zero is accepted.
    const std::optional<double> seconds = a.size() == 2 && a[0] == "latency" ? parseNumber(a[1]) : std::nullopt;
    if (!seconds || *seconds < 0.0) return "usage: services online|offline, or services latency SECONDS";
    services.setLatency(*seconds);
    return std::nullopt;
  });
}

}  // namespace mz::app
