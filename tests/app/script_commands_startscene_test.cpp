// The start scene's script commands: screenshots refuse what they must not write, and the
// expectations on reminders, pages and shares read the in-process records.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/script_runner.h"
#include "fixtures/start_scene_fixture.h"

namespace mz::app {
namespace {

// Adds a single entry point to the start-scene fixture: a test hands run() a script and compares
// the one line that comes back. A script that passes reads as its totals, and one that fails reads
// as its FAIL line, because the runner stops at the first failure.
class StartSceneCommandsTest : public testing::StartSceneTest {
 protected:
  StartSceneCommandsTest() : StartSceneTest("startscene-commands") {}

  // The first line of what the script printed ("FAIL line N: ..." or the totals).
  std::string run(const std::string& script) {
    // Each call makes a new runner, but the engine and what was done to it carry over, so one test
    // can mix scripts with direct calls on the engine. The script's frames run through the
    // fixture's own frames().
    ScriptRunner runner(*engine, [this](int n, double seconds) { engine.frames(n, seconds); });
    std::FILE* out = std::tmpfile();
    runner.run(script, out);
    std::rewind(out);
    // The zeroed buffer leaves an empty line if nothing was printed, since fgets then writes
    // nothing into it.
    char buffer[512] = {};
    std::fgets(buffer, sizeof buffer, out);
    std::fclose(out);
    std::string line(buffer);
    if (!line.empty() && line.back() == '\n') line.pop_back();
    return line;
  }
};

// Run in a folder of its own, as a scenario runs in the folder it is started from.
class ScreenshotCommandTest : public StartSceneCommandsTest {
 protected:
  // The base SetUp comes first. Leftovers of an earlier run are then cleared, and the working
  // folder is set one level down, so that "../shot.png" names a real folder the test can look into
  // afterwards.
  void SetUp() override {
    StartSceneCommandsTest::SetUp();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "inner");
    std::filesystem::current_path(folder / "inner");
  }
  // The working folder belongs to the whole process, so later tests would start in the temporary
  // folder if it were not put back.
  void TearDown() override { std::filesystem::current_path(before); }
  // Initialised when the fixture is constructed, before SetUp changes the folder, so it holds the
  // original one.
  const std::filesystem::path before = std::filesystem::current_path();
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "mazeline-screenshot-command";
};

TEST_F(ScreenshotCommandTest, WritesOnlyANewFileInAFolderBelowTheWorkingFolder) {
  // The temporary stream closes at the end of the statement, so the four bytes are on disk before
  // the first script runs.
  std::ofstream("existing.png") << "kept";
  struct Case {
    std::string script;
    std::string failure;
  };
  const Case cases[] = {
      {"screenshot .", "is a folder"},
      {"screenshot no-such-folder/shot.png", "no folder \"no-such-folder\""},
      {"screenshot", "usage: screenshot [--replace] FILE"},
      {"screenshot --replace", "usage: screenshot [--replace] FILE"},
      {"screenshot --force shot.png", "usage: screenshot [--replace] FILE"},
      {"screenshot ../shot.png", "\"../shot.png\" leaves the working folder"},
      {"screenshot a/../../shot.png", "leaves the working folder"},
      {"screenshot " + (folder / "shot.png").string(), "leaves the working folder"},
      {"screenshot existing.png", "\"existing.png\" exists already; screenshot --replace writes over it"},
      {"screenshot --replace existing.png", "a headless run draws nothing"},
      {"screenshot shot.png", "a headless run draws nothing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const std::string line = run(c.script);
    EXPECT_NE(line.find("FAIL line 1"), std::string::npos) << line;
    EXPECT_NE(line.find(c.failure), std::string::npos) << line;
  }
  // All three escaping paths name this same file. The size check below shows that even --replace
  // left "existing.png" with its four bytes when there was no picture.
  EXPECT_FALSE(std::filesystem::exists(folder / "shot.png"));
  EXPECT_FALSE(std::filesystem::exists("shot.png"));
  EXPECT_EQ(std::filesystem::file_size("existing.png"), 4u);
}

TEST_F(StartSceneCommandsTest, ReminderExpectationsCountByTheWallClock) {
  load("StartScene");
  EXPECT_EQ(run("clock 2026-03-14T12:00:00\n"
                "app pause\n"
                "expect notification pending 1\n"
                "expect notification shown 0\n"
                "clock +7200\n"
                "expect notification shown 1 \"Energy is full\" "
                "\"Improve your navigation skill by Running a New Maze!\"\n"),
            "3 passed, 0 failed");
  // The title matches and only the text differs, so this fails only if both are compared. The
  // reminder has also moved from pending to shown, which is why the next line finds 0 pending.
  EXPECT_NE(run("expect notification shown 1 \"Energy is full\" \"another text\"").find("FAIL line 1"),
            std::string::npos);
  EXPECT_NE(run("expect notification pending 1").find("found 0"), std::string::npos);
  EXPECT_NE(run("expect notification soon 1").find("usage"), std::string::npos);
}

TEST_F(StartSceneCommandsTest, PageShareAndPlayExpectationsLookSinceTheLastCheck) {
  load("StartScene");
  outside->webPages().open("https://example.org/a");
  EXPECT_EQ(run("expect web-page \"https://example.org/a\""), "1 passed, 0 failed");
  EXPECT_NE(run("expect web-page \"https://example.org/a\"").find("none opened"), std::string::npos);

  outside->shareSheet().open({{}, "subject", "text"});
  EXPECT_NE(run("expect share \"text\" picture").find("no picture"), std::string::npos);
  // Opened again because a check sees only what came after the previous one; without this the
  // second expectation would find no share at all.
  outside->shareSheet().open({{}, "subject", "text"});
  EXPECT_EQ(run("expect share \"text\" no-picture"), "1 passed, 0 failed");

  // Takes away what was played so far, so that sounds from loading the scene cannot fail the first
  // check.
  engine->audio().takePlayed();
  EXPECT_EQ(run("expect not-played music"), "1 passed, 0 failed");
  engine->audio().play(engine->audio().createVoice(), "music", 1.0f, false);
  EXPECT_NE(run("expect not-played music").find("found 1"), std::string::npos);
}

}  // namespace
}  // namespace mz::app
