/*
 * Reads a recorded journal and plays it back in an engine. loadReplay() gives the journal or a
 * message; playReplay() steps a JournalPlayer until it has finished or the engine is asked to
 * quit, prints the outcome and turns it into an exit code.
 */
#include "app/replay_run.h"

#include <chrono>

#include "app/bug_report.h"
#include "app/journal_player.h"
#include "app/journal_recorder.h"
#include "app/level_autopilot.h"
#include "app/tar_bundle.h"
#include "platform/engine/engine.h"
#include "platform/input/sdl_event_pump.h"

namespace mz::app {
namespace {

// Moves `last` to now as it measures, so the results of successive calls add up to the whole time,
// with nothing lost or counted twice. The steady clock does not jump when the system's time is
// set.
double secondsSince(std::chrono::steady_clock::time_point& last) {
  const auto now = std::chrono::steady_clock::now();
  const double seconds = std::chrono::duration<double>(now - last).count();
  last = now;
  return seconds;
}

void playPaced(platform::Engine& engine, JournalPlayer& player, const Journal& journal) {
  ReplayPacer pacer(journal);
  auto last = std::chrono::steady_clock::now();
  while (!player.finished() && !engine.quitRequested()) {
    // A late round can owe several frames. finished() is tested before each step as well, since
    // the journal can end in the middle of such a batch.
    for (int due = pacer.framesDue(secondsSince(last)); due > 0 && !player.finished(); --due) player.step();
    // About 4 ms, well under a frame at 60 fps; with no wait the loop would spin between due
    // frames.
    platform::waitForEvent(1.0 / 240.0);
  }
}

}  // namespace

JournalRead loadReplay(const std::filesystem::path& file, std::string_view gameVersion) {
  std::string problem;
  const std::optional<std::vector<uint8_t>> bytes = readFileBytes(file, problem);
  if (!bytes) return {{}, problem};
  // A bug report is told from a bare journal by its content, not by its file name.
  if (const std::optional<std::vector<uint8_t>> inner = tarMember(*bytes, kBugReportJournal)) {
    return readJournal(*inner, gameVersion);
  }
  return readJournal(*bytes, gameVersion);
}

int playReplay(platform::Engine& engine, const Journal& journal, bool paced, std::FILE* out) {
  JournalPlayer player(engine, journal);
  if (!player.start()) {
    std::fprintf(out, "%s is not a level of this game\n", journal.start.level.c_str());
    return 2;
  }
  if (paced) {
    playPaced(engine, player, journal);
  } else {
    while (!player.finished() && !engine.quitRequested()) player.step();
  }
  // A run without an end counts as stopped and returns 1, the same code as a differing hash.
  if (!player.end()) {
    std::fprintf(out, "the replay of %s was stopped before its end\n", journal.start.level.c_str());
    return 1;
  }
  const JournalEnd& end = *player.end();
  std::fprintf(out, "%s time %s stars %d hash %016llx\n", journal.start.level.c_str(), runTimeText(end.seconds).c_str(),
               end.stars, static_cast<unsigned long long>(end.hash));
  // The hash alone decides; the time and stars printed above do not affect the result.
  if (end.hash != journal.end.hash) {
    std::fprintf(out, "the replayed run differs from the recorded one (recorded hash %016llx)\n",
                 static_cast<unsigned long long>(journal.end.hash));
    return 1;
  }
  return 0;
}

}  // namespace mz::app
