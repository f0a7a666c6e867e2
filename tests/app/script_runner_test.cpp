/*
 * Feeds short text scripts to a ScriptRunner on a headless engine and compares the exit code and
 * the printed text. The fixture registers a small scene, "Room", whose objects exist only once a
 * script loads it, so scripts that call the Flag component load it first. run() makes a new runner
 * each time, while the world and the preferences live as long as the fixture, so the scripts of
 * one table share them. The last test needs no script and checks the first-start preference values
 * on an engine of its own.
 */
#include "app/script_runner.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "fixtures/engine_fixture.h"
#include "platform/core/log.h"
#include "state/on_first_start.h"

namespace mz::app {
namespace {

// Gives the call command something to reach: one action without a value and one with. A script
// names the component by kTypeName and the action by the name it is bound under, and the fields
// show afterwards what arrived.
class Flag : public platform::ComponentOf<Flag> {
 public:
  static constexpr std::string_view kTypeName = "Flag";
  int raised = 0;
  float last = 0;
  void bindActions(platform::ActionTable& actions) override {
    actions.add("Raise", [this] {
      ++raised;
      platform::logInfo("flag raised");
    });
    actions.addWithValue("Set", [this](float v) { last = v; });
  }
};

class ScriptRunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(engine.ok());
    // Builds Panel > Box > Label with Label inactive. The nesting matters to the path tests:
    // "//Panel//Label" finds Label at any depth, while "//Panel/Label" asks for a direct child and
    // finds nothing.
    engine->scenes().addScene("Room", [](platform::Engine& e) {
      platform::SceneObject& panel = e.world().create("Panel");
      platform::SceneObject& box = e.world().create("Box", &panel);
      e.world().create("Label", &box).setActive(false);
      box.addComponent<Flag>();
      box.setLocalPosition({1, 2, 3});
    });
  }

  // Runs the script and returns everything it printed.
  std::string run(const std::string& script, int* exitCode) {
    // The runner owns no frame loop; it asks for n frames of the given length and this callback
    // runs them on the fixture's engine.
    ScriptRunner runner(*engine, [this](int n, double seconds) { engine.frames(n, seconds); });
    std::FILE* out = std::tmpfile();
    *exitCode = runner.run(script, out);
    std::rewind(out);
    std::string text;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, out)) text += buffer;
    // Closing a tmpfile also deletes it, so the text has to be read out before this.
    std::fclose(out);
    return text;
  }

  testing::HeadlessEngine engine{"script-runner"};
};

// Only expectations are counted: the script has nine of them, and its load, set and call lines add
// nothing to the total. The float check passes at 0.30001 against a stored 0.3, so floats are
// compared with a tolerance.
TEST_F(ScriptRunnerTest, PassingScriptCountsExpectations) {
  int code = -1;
  const std::string out = run(R"(# a comment line
load Room
expect scene Room
pref set int TotalCoins 120
pref expect int TotalCoins >=100
pref set string Name "two words"
pref expect string Name "two words"
pref set float MusicVolumeSett 0.3
pref expect float MusicVolumeSett 0.30001
pref expect-absent Missing
expect shown //Panel//Label false
expect active //Panel/Box true
expect position //Box 1 2 3 0.001
call //Box Flag Raise
call Flag Set 2.5
expect timescale 1
)",
                              &code);
  EXPECT_EQ(code, 0) << out;
  EXPECT_EQ(out, "9 passed, 0 failed\n");
  auto* flag = engine->world().findComponent<Flag>();
  ASSERT_NE(flag, nullptr);
  EXPECT_EQ(flag->raised, 1);
  EXPECT_FLOAT_EQ(flag->last, 2.5f);
}

TEST_F(ScriptRunnerTest, StopsAtTheFirstFailureNamingItsLine) {
  struct Case {
    const char* script;
    const char* expected;
  };
  const Case cases[] = {
      {"pref set int TotalCoins 5\n\npref expect int TotalCoins 6\nexpect scene Nowhere\n",
       "FAIL line 3: expected int TotalCoins 6, found 5\n0 passed, 1 failed\n"},
      {"frobnicate now\n", "FAIL line 1: unknown command \"frobnicate\"\n0 passed, 1 failed\n"},
      {"expect text \"unclosed\n", "FAIL line 1: a text in double quotes is not closed\n0 passed, 1 failed\n"},
      {"load Room\nexpect shown //Panel/Label true\n", "FAIL line 2: no object at //Panel/Label\n0 passed, 1 failed\n"},
      {"load Room\ncall Flag Explode\n", "FAIL line 2: Flag has no operation Explode\n0 passed, 1 failed\n"},
      {"pref set int Coins 1.5\n", "FAIL line 1: pref set int needs a 32-bit whole number\n0 passed, 1 failed\n"},
  };
  for (const Case& c : cases) {
    int code = 0;
    EXPECT_EQ(run(c.script, &code), c.expected) << c.script;
    EXPECT_EQ(code, 1) << c.script;
  }
}

// However a script counts its frames, all of them draw on one budget of game time.
TEST_F(ScriptRunnerTest, OneCapOnTheGameTimeAScriptRuns) {
  // A null failure means the script must pass, and then only the exit code is compared.
  struct Case {
    const char* script;
    int exitCode;
    const char* failure;
  };
  const char* kOverrun = "a script may run at most 10000 s of game time; this line would go past it";
  const Case cases[] = {
      {"fps 1\nframes 9999\nwait 1\n", 0, nullptr},
      {"fps 1\nframes 10001\n", 1, "FAIL line 2: "},
      {"fps 1\nframes 9999\nwait 2\n", 1, "FAIL line 3: "},
      {"fps 1000\nwait 100000\n", 1, "FAIL line 2: "},
      {"fps 1\nwait 5000\nload Room\nframes 4998\nframes 1\n", 1, "FAIL line 5: "},
  };
  // The cases share one engine, and the first uses up all 10000 s, so the budget has to start
  // afresh with each run.
  for (const Case& c : cases) {
    int code = -1;
    const std::string out = run(c.script, &code);
    EXPECT_EQ(code, c.exitCode) << c.script << out;
    if (c.failure) {
      EXPECT_EQ(out, std::string(c.failure) + kOverrun + "\n0 passed, 1 failed\n") << c.script;
    }
  }
}

TEST_F(ScriptRunnerTest, WaitRunsFramesOfRealTimeAndLogLinesAreChecked) {
  int code = -1;
  // One second at 50 frames per second is 50 frames of 0.02 s; the tolerance allows for rounding
  // in their sum.
  run("fps 50\nwait 1\n", &code);
  EXPECT_EQ(code, 0);
  EXPECT_NEAR(engine->time().realTime(), 1.0, 1e-3);
  // Raise is called once and logs one line. The first expectation uses it up, so the second finds
  // none.
  EXPECT_EQ(run("load Room\ncall Flag Raise\nexpect log \"flag raised\"\nexpect log \"flag raised\"\n", &code),
            "FAIL line 4: expected a log line containing \"flag raised\", found none\n1 passed, 1 failed\n")
      << "each check looks only at lines written since the previous one";
}

TEST(FirstStartTest, WritesOnlyAbsentKeysInOrder) {
  testing::HeadlessEngine engine("first-start");
  ASSERT_TRUE(engine.ok());
  platform::PrefStore& prefs = engine->prefs();
  prefs.setInt("TotalCoins", 40);  // a player who has spent coins
  state::writeFirstStartValues(prefs);
  EXPECT_EQ(prefs.getInt("TotalCoins"), 40);
  EXPECT_EQ(prefs.getInt("TotalEnergyStars"), 1);
  EXPECT_EQ(prefs.getInt("TotalOneUseHints"), 3);
  EXPECT_EQ(prefs.getInt("TotalLCHints"), 1);
  EXPECT_EQ(prefs.getInt("SoundState"), 1);
  EXPECT_EQ(prefs.getInt("MusicState"), 1);
  EXPECT_FLOAT_EQ(prefs.getFloat("MusicVolumeSett"), 0.75f);
  // Zero is a stored value and not a missing one, so a check by value instead of by presence would
  // turn the sound back on at the next start.
  prefs.setInt("SoundState", 0);
  state::writeFirstStartValues(prefs);
  EXPECT_EQ(prefs.getInt("SoundState"), 0) << "a second run changes nothing";
}

}  // namespace
}  // namespace mz::app
