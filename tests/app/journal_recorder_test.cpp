// Where the recorder keeps its journals: one file per level visit, kept at the background as well
// as at the end, the newest kReplaysKept of them beside the best runs.
#include "app/journal_recorder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "fixtures/engine_fixture.h"
#include "fixtures/start_scene_fixture.h"
#include "scenes/build_list.h"
#include "state/on_first_start.h"

namespace mz::app {
namespace {

namespace fs = std::filesystem;

// Runs the recorder on a headless engine with the real build list and an empty replay folder, so
// the files counted are those of the test itself.
class JournalRecorderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(engine.ok());
    ASSERT_TRUE(scenes::registerBuildList(*engine, testing::gameAssetDir()));
    state::OnFirstStart::writeValues(engine->prefs());
    fs::remove_all(folder());
  }
  fs::path folder() { return engine->options().dataDir / kReplaysFolder; }
  std::vector<fs::path> runs() {
    std::vector<fs::path> found;
    std::error_code error;
    // With the error code, a folder that does not exist gives an empty list instead of an
    // exception.
    for (const auto& entry : fs::directory_iterator(folder(), error)) found.push_back(entry.path());
    return found;
  }
  void visitLevel1(int frames) {
    engine->scenes().load("Level_1");
    // One frame goes to the load itself: visitLevel1(30) runs 31 frames and the journal holds 30.
    engine.frames(1 + frames);
  }

  testing::HeadlessEngine engine{"journal-recorder"};
};

TEST_F(JournalRecorderTest, ARunIsKeptWhenTheGameGoesToTheBackgroundAndWholeWhenTheLevelIsLeft) {
  JournalRecorder recorder(*engine, engine->options().dataDir, "test");
  visitLevel1(30);
  engine->reportAppPause(true);
  ASSERT_EQ(runs().size(), 1u);
  std::string problem;
  JournalRead paused = readJournal(readFileBytes(runs()[0], problem).value_or(std::vector<uint8_t>()), "test");
  ASSERT_TRUE(paused.journal) << paused.problem;
  // The level is still running here; the file must already be a complete journal, since a game in
  // the background may be ended without another call.
  EXPECT_EQ(paused.journal->end.reason, JournalEnd::Reason::Stopped);
  EXPECT_EQ(paused.journal->frames.size(), 30u);

  engine->reportAppPause(false);
  engine.frames(10);
  engine->scenes().load("StartScene");
  engine.frames(1);
  ASSERT_EQ(runs().size(), 1u);  // the same file, now whole
  JournalRead left = readJournal(readFileBytes(runs()[0], problem).value_or(std::vector<uint8_t>()), "test");
  ASSERT_TRUE(left.journal) << left.problem;
  EXPECT_EQ(left.journal->end.reason, JournalEnd::Reason::SceneLeft);
  // 30 frames before the pause, 10 after it and the one that leaves the level make 41.
  EXPECT_EQ(left.journal->frames.size(), 41u);
  // Both were reported between frames, so they belong to the next one, index 30.
  EXPECT_EQ(left.journal->frames[30].events.size(), 2u);  // the pause and the resume
}

TEST_F(JournalRecorderTest, TheNewestRunsStayBesideTheBestOnes) {
  fs::create_directories(folder());
  const auto longAgo = fs::file_time_type::clock::now() - std::chrono::hours(24);
  for (int i = 0; i < kReplaysKept + 5; ++i) {
    const fs::path old = folder() / ("Level_2-old-" + std::to_string(i) + ".mzr");
    std::ofstream(old) << "old";
    // File 0 is the oldest and each further one a minute younger, so which files go does not
    // depend on how fast they were written.
    fs::last_write_time(old, longAgo + std::chrono::minutes(i));
  }
  const fs::path best = folder() / "best-Level_3.mzr";
  std::ofstream(best) << "best";
  // As old as the oldest run, so it would be among the first to go if age alone decided.
  fs::last_write_time(best, longAgo);

  JournalRecorder recorder(*engine, engine->options().dataDir, "test");
  visitLevel1(5);
  recorder.stop();

  const std::vector<fs::path> kept = runs();
  // The one above the limit is the best run, which does not count towards it.
  EXPECT_EQ(kept.size(), static_cast<size_t>(kReplaysKept) + 1);
  EXPECT_TRUE(fs::exists(best));
  EXPECT_EQ(std::count_if(kept.begin(), kept.end(),
                          [](const fs::path& p) { return p.filename().string().starts_with("Level_1-"); }),
            1);
  // The limit plus 5 old runs and the new one are six too many, so the six oldest, 0 to 5, must
  // go.
  for (int i = 0; i < 6; ++i) {
    EXPECT_FALSE(fs::exists(folder() / ("Level_2-old-" + std::to_string(i) + ".mzr"))) << i;
  }
}

}  // namespace
}  // namespace mz::app
