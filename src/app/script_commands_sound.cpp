// Script expectations on what was played: each check looks at the plays since the previous one.
#include <algorithm>

#include "app/script_commands.h"
#include "app/script_runner.h"
#include "platform/engine/engine.h"

namespace mz::app {
namespace {

// Joins the clip names in the order given, for the failure messages; an empty list reads "none".
std::string clipNames(const std::vector<platform::PlayedSound>& played) {
  std::string names;
  for (const auto& sound : played) names += (names.empty() ? "" : ", ") + sound.clip;
  return names.empty() ? "none" : names;
}

}  // namespace

void addSoundCommands(ScriptRunner& runner) {
  runner.addCommand("expect sound", true, [&runner](const ScriptRunner::Words& a) -> ScriptRunner::Outcome {
    if (a.size() > 1) return "usage: expect sound [NAME]";
    // Taking the plays uses them up, matched or not: if A and B were played, "expect sound A"
    // passes and a following "expect sound B" finds nothing. A usage error returns before this and
    // leaves them for the next check.
    const std::vector<platform::PlayedSound> played = runner.engine().audio().takePlayed();
    const bool found = a.empty() ? !played.empty()
                                 : std::any_of(played.begin(), played.end(),
                                               [&](const platform::PlayedSound& s) { return s.clip == a[0]; });
    if (found) return std::nullopt;
    return "expected " + (a.empty() ? std::string("a sound") : "sound " + a[0]) + " since the last check, found " +
           clipNames(played);
  });
  runner.addCommand("expect no-sound", true, [&runner](const ScriptRunner::Words& a) -> ScriptRunner::Outcome {
    if (!a.empty()) return "usage: expect no-sound";
    // Draws on the same record as "expect sound", so a check of either kind starts the span for
    // the next.
    const std::vector<platform::PlayedSound> played = runner.engine().audio().takePlayed();
    if (played.empty()) return std::nullopt;
    return "expected no sound since the last check, found " + clipNames(played);
  });
}

}  // namespace mz::app
