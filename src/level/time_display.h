// The level clock: runs in game time from the start trigger to the exit, shows minutes and
// seconds, keeps the star count the run is still worth in "ThisLevelStar", and at the exit stores
// the level's best time and stars and submits the time to the level's leaderboard.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace mz::platform {
class UiText;
}

namespace mz::level {

// The level's four limits in seconds, ascending (bonus, three, two, one star).
struct StarLimits {
  int bonus = 0;
  int three = 0;
  int two = 0;
  int one = 0;
};

// What the star count at an elapsed time asks of the "use a hint" notice.
enum class HintNotice { Unchanged, Shown, Hidden };

struct StarCount {
  int stars = 0;  // 0 … 4, 4 being three stars and the bonus star
  HintNotice notice = HintNotice::Unchanged;
};

// The first limit that `seconds` does not pass decides (limits compared as floats, inclusive).
StarCount starCountAt(float seconds, const StarLimits& limits);

// "MM:SS" of a clock split into whole minutes and seconds with fraction, each rounded to two
// digits. Seconds that round up to 60 carry into the minutes (59.6 s reads "01:00", not "00:60"),
// and minutes that carry to 60 wrap like the clock does.
struct ClockText {
  char minutes[8] = "00";
  char seconds[8] = "00";
};
ClockText formatClock(float minutes, float seconds);

class TimeDisplay : public platform::ComponentOf<TimeDisplay> {
 public:
  static constexpr std::string_view kTypeName = "TimeDisplay";

  // Settings, per level scene.
  int LevelNumber = 1;
  int SecondsForBonusStar = 0;
  int SecondsForThreeStar = 0;
  int SecondsForTwoStar = 0;
  int SecondsForOneStar = 0;
  float speed = 1.0f;
  platform::ObjectRef UseAHintNotif;
  platform::CompRef<platform::UiText> LCPYourTime;

  // Working state.
  platform::CompRef<platform::UiText> timeText;
  float theTime = 0.0f;
  float minutes = 0.0f;
  float seconds = 0.0f;
  std::string StrMinutes;
  std::string StrSeconds;
  int ThisLevelStar = 0;
  std::string Level_NumBestMinuits;
  std::string Level_NumBestSeconds;
  std::string Level_NumBestStar;
  float BestMinuits = 0.0f;
  float BestSeconds = 0.0f;
  int BestTotalSecondsLeaderboard = 0;

  // Called by the exit before it reads "ThisLevelStar"; uses the values of the last frame.
  void SaveLevelData();

  void bindActions(platform::ActionTable& actions) override;
  void onStart() override;
  void onFrame() override;

 private:
  void buildKeys();
  void showTime();
  void applyStarCount();
};

}  // namespace mz::level
