// A pilot's run of Level_1 recorded in one engine and played in fresh ones: at any rate of real
// frames the recorded frames are played one for one, to the recorded hash; and the ghost's track
// that the journal keeps follows the run.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "app/journal_player.h"
#include "app/journal_recorder.h"
#include "app/level_autopilot.h"
#include "fixtures/engine_fixture.h"
#include "fixtures/start_scene_fixture.h"
#include "level/ghost_track.h"
#include "level/time_display.h"
#include "scenes/build_list.h"
#include "state/on_first_start.h"

namespace mz::app {
namespace {

// Where the character stood after each frame, by the level clock.
struct Truth {
  float clock;
  glm::vec3 position;
};

Journal recordPilotRun(std::vector<Truth>* truth = nullptr) {
  testing::HeadlessEngine engine("replay-record");
  EXPECT_TRUE(engine.ok());
  EXPECT_TRUE(scenes::registerBuildList(*engine, testing::gameAssetDir()));
  state::OnFirstStart::writeValues(engine->prefs());
  JournalRecorder recorder(*engine, engine->options().dataDir, "test");
  engine.frames(1);
  engine->scenes().load("Level_1");
  engine.frames(30);
  const auto* clock = engine->world().findComponent<level::TimeDisplay>();
  const platform::SceneObject* player = engine->world().find("Player");
  const AutopilotOutcome outcome = pilotToExit(*engine, 60.0, [&] {
    engine.frames(1);
    if (truth && clock && player && clock->enabled()) truth->push_back({clock->theTime, player->worldPosition()});
  });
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

// The ghost's track, sampled by the level clock, against where the character stood every frame.
TEST(ReplayTest, TheGhostFollowsTheRecordedRunWithinAFewCentimetres) {
  std::vector<Truth> truth;
  const Journal journal = recordPilotRun(&truth);
  ASSERT_GT(truth.size(), 100u);
  ASSERT_GT(journal.ghost.size(), truth.size() / 4);
  EXPECT_LE(journal.ghost.back().clock, journal.end.seconds);
  size_t cursor = 0;
  float worst = 0.0f, sum = 0.0f;
  int compared = 0;
  for (const Truth& at : truth) {
    if (at.clock > journal.ghost.back().clock) break;
    const level::GhostPose pose = level::ghostPoseAt(journal.ghost, at.clock, cursor);
    const float error = glm::distance(pose.position, at.position);
    worst = std::max(worst, error);
    sum += error;
    ++compared;
  }
  ASSERT_GT(compared, 100);
  // The character itself moves in physics steps of 0.02 s (7 cm at its top speed), so a frame
  // sees it up to a step behind the clock, where the ghost glides between its samples.
  EXPECT_LT(worst, 0.08f);
  EXPECT_LT(sum / static_cast<float>(compared), 0.03f);
}

}  // namespace
}  // namespace mz::app
