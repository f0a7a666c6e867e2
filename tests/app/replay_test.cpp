// A pilot's run of Level_1 recorded in one engine and played in fresh ones: at any rate of real
// frames the recorded frames are played one for one, to the recorded hash.
#include <gtest/gtest.h>

#include "app/journal_player.h"
#include "app/journal_recorder.h"
#include "app/level_autopilot.h"
#include "fixtures/engine_fixture.h"
#include "fixtures/start_scene_fixture.h"
#include "scenes/build_list.h"
#include "state/on_first_start.h"

namespace mz::app {
namespace {

Journal recordPilotRun() {
  testing::HeadlessEngine engine("replay-record");
  EXPECT_TRUE(engine.ok());
  EXPECT_TRUE(scenes::registerBuildList(*engine, testing::gameAssetDir()));
  state::OnFirstStart::writeValues(engine->prefs());
  JournalRecorder recorder(*engine, engine->options().dataDir, "test");
  engine.frames(1);
  engine->scenes().load("Level_1");
  engine.frames(30);
  const AutopilotOutcome outcome = pilotToExit(*engine, 60.0, [&engine] { engine.frames(1); });
  EXPECT_TRUE(outcome.run) << outcome.problem;
  engine.frames(20);
  const std::optional<std::vector<uint8_t>> bytes = recorder.journalSoFar();
  EXPECT_TRUE(bytes);
  JournalRead read = readJournal(bytes.value_or(std::vector<uint8_t>()), "test");
  EXPECT_TRUE(read.journal) << read.problem;
  return read.journal.value_or(Journal{});
}

struct Played {
  std::optional<JournalEnd> end;
  int realFrames = 0;
  int mostFramesInOne = 0;
  int realFramesWithNone = 0;
};

Played playAt(const Journal& journal, double realFps) {
  platform::Engine engine(testing::headlessOptions("replay-play"));
  Played played;
  if (!engine.init(
          [&](platform::PrefStore& prefs, platform::EngineOptions&) { writeSavedState(prefs, journal.start); }) ||
      !scenes::registerBuildList(engine, testing::gameAssetDir())) {
    return played;
  }
  JournalPlayer player(engine, journal);
  if (!player.start()) return played;
  ReplayPacer pacer(journal);
  while (!player.finished() && played.realFrames < 100000) {
    const int due = pacer.framesDue(1.0 / realFps);
    for (int i = 0; i < due; ++i) player.step();
    ++played.realFrames;
    played.mostFramesInOne = std::max(played.mostFramesInOne, due);
    played.realFramesWithNone += due == 0;
  }
  played.end = player.end();
  engine.shutdown();
  std::error_code ignored;
  std::filesystem::remove_all(engine.options().dataDir, ignored);
  return played;
}

TEST(ReplayTest, ThirtyAndAHundredFortyFourRealFramesGiveTheRecordedRun) {
  const Journal journal = recordPilotRun();
  ASSERT_GT(journal.frames.size(), 100u);
  ASSERT_TRUE(journal.end.completed);

  const Played slow = playAt(journal, 30.0);
  const Played fast = playAt(journal, 144.0);
  ASSERT_TRUE(slow.end && fast.end);
  // The display's rate decides only how many recorded frames each real one plays.
  EXPECT_GE(slow.mostFramesInOne, 2);
  EXPECT_GT(fast.realFramesWithNone, 0);
  EXPECT_GT(fast.realFrames, 4 * slow.realFrames);
  for (const Played* played : {&slow, &fast}) {
    EXPECT_EQ(played->end->hash, journal.end.hash);
    EXPECT_TRUE(played->end->completed);
    EXPECT_EQ(played->end->seconds, journal.end.seconds);
    EXPECT_EQ(played->end->stars, journal.end.stars);
  }
}

}  // namespace
}  // namespace mz::app
