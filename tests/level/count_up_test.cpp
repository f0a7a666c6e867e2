// The level-complete panel's figures count up to exactly what the exit wrote into them.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "fixtures/level_play_fixture.h"
#include "level/count_up_text.h"
#include "level/end_trigger.h"
#include "platform/ui/ui_text.h"
#include "state/pref_keys.h"

namespace mz::level {
namespace {

using platform::SceneObject;

constexpr double kStep = 0.05;  // real seconds a frame

class CountUpTest : public testing::LevelPlayTest {
 protected:
  void SetUp() override {
    LevelPlayTest::SetUp();
    load("Level_1");
    character = &world().create("Player");
  }

  // The exit is reached by dispatching its trigger event directly, so the character needs no
  // collider or movement.
  void reach() { world().dispatchTriggerEntered(*find("EndTrigger"), *character); }

  std::string text(const char* name) {
    SceneObject* object = find(name);
    const platform::UiText* t = object ? object->findComponentInChildren<platform::UiText>() : nullptr;
    return t ? t->text() : "<none>";
  }

  SceneObject* character = nullptr;
};

// Each figure climbs, never past its end, and ends on exactly the text the exit wrote.
TEST_F(CountUpTest, TheFiguresCountUpToTheExactTexts) {
  // The exit adds 50 coins to these 100, which gives the 150 in the first row below.
  prefs().setInt(state::kTotalCoins, 100);
  prefs().setInt(state::kTotalEnergy, 40);
  prefs().setInt(state::kThisLevelStar, 4);
  // With game time stopped, the figures can climb only if the count runs in real time.
  time().setTimeScale(0.0f);
  reach();
  struct Case {
    const char* name;
    std::string written;
    int end;
  };
  const Case cases[] = {{"DispTotalCoins", "150", 150},
                        {"DispThisLevelCoins", "You Get +50 Coins.", 50},
                        {"EnergyLevelDisplay", "40", 40},
                        {"LevelCompletePannelEnergyLevel", "40", 40}};
  std::map<std::string, std::vector<int>> seen;
  // Reads from the first digit on, and stoi stops at the first character after the number: "You
  // Get +50 Coins." is cut to "50 Coins." and gives 50.
  const auto figureOf = [](const std::string& s) {
    const size_t at = s.find_first_of("0123456789");
    return at == std::string::npos ? -1 : std::stoi(s.substr(at));
  };
  // Samples every frame for the whole count and 0.2 s more, so the last samples show the figure at
  // rest.
  for (double t = 0; t < CountUpText::kSeconds + 0.2; t += kStep) {
    engine.frames(1, kStep);
    for (const Case& c : cases) seen[c.name].push_back(figureOf(text(c.name)));
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(text(c.name), c.written);
    const std::vector<int>& figures = seen[c.name];
    EXPECT_LT(figures.front(), c.end / 2);  // it starts low
    // Neighbours may be equal, since a small figure such as 40 can stand still between two frames;
    // it may not fall back.
    for (size_t i = 1; i < figures.size(); ++i) {
      EXPECT_LE(figures[i - 1], figures[i]);
      EXPECT_LE(figures[i], c.end);
    }
  }

  // The double-coins reward counts on from the figures shown.
  component<EndTrigger>("EndTrigger")->RewardCoins();
  // After 0.1 s the balance must lie from 150 up to but not including 200: below 150 it would have
  // started over, and at 200 it would have jumped.
  engine.frames(2, kStep);
  const int balance = figureOf(text("DispTotalCoins"));
  EXPECT_GE(balance, 150);
  EXPECT_LT(balance, 200);
  // The division is cut to whole frames, so two more are added to be past the end of the count.
  engine.frames(static_cast<int>(CountUpText::kSeconds / kStep) + 2, kStep);
  EXPECT_EQ(text("DispTotalCoins"), "200");
  EXPECT_EQ(text("DispThisLevelCoins"), "You Get +100 Coins.");
}

}  // namespace
}  // namespace mz::level
