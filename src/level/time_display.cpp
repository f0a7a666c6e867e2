/*
 * Counts scaled game time and derives from it the shown clock, the star count and the hint notice.
 * Each frame onFrame advances theTime, splits it into minutes and seconds, and only then calls
 * showTime and applyStarCount, which read those two fields. It also refreshes the stored best
 * time, which SaveLevelData compares with the finish.
 */
#include "level/time_display.h"

#include <cmath>
#include <cstdio>

#include "cloud/cloud_ones_services.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/engine/engine_services.h"
#include "platform/store/pref_store.h"
#include "platform/ui/ui_text.h"
#include "state/pref_keys.h"

namespace mz::level {

namespace {

constexpr float kHour = 3600.0f;
constexpr float kMinute = 60.0f;

// The "00" pattern: nearest whole number, halves away from zero.
long roundedWhole(float value) { return std::lround(value); }

}  // namespace

// The tests run from the smallest limit up, so the limits must ascend. With 10, 20, 30 and 40, a
// time of 20 gives three stars and 20.5 gives two.
StarCount starCountAt(float t, const StarLimits& limits) {
  if (t <= static_cast<float>(limits.bonus)) return {4, HintNotice::Unchanged};
  if (t <= static_cast<float>(limits.three)) return {3, HintNotice::Shown};
  if (t <= static_cast<float>(limits.two)) return {2, HintNotice::Hidden};
  if (t <= static_cast<float>(limits.one)) return {1, HintNotice::Unchanged};
  return {0, HintNotice::Shown};
}

ClockText formatClock(float minutes, float seconds) {
  long wholeMinutes = roundedWhole(minutes);
  long wholeSeconds = roundedWhole(seconds);
  // The carry comes before the minute wrap, because it can cause it: 59 minutes and 59.7 s round
  // to 60 s, carry to 60 minutes and read "00:00".
  if (wholeSeconds >= 60) {
    wholeSeconds -= 60;
    wholeMinutes += 1;
  }
  if (wholeMinutes >= 60) wholeMinutes %= 60;
  ClockText text;
  std::snprintf(text.minutes, sizeof text.minutes, "%02ld", wholeMinutes % 100);
  std::snprintf(text.seconds, sizeof text.seconds, "%02ld", wholeSeconds % 100);
  return text;
}

void TimeDisplay::bindActions(platform::ActionTable& actions) {
  actions.add("SaveLevelData", [this] { SaveLevelData(); });
}

void TimeDisplay::onStart() {
  buildKeys();
  timeText = object().getComponent<platform::UiText>();
}

// The keys depend on LevelNumber, so a later change of it needs another call.
void TimeDisplay::buildKeys() {
  Level_NumBestMinuits = state::levelBestMinuitsKey(LevelNumber);
  Level_NumBestSeconds = state::levelBestSecondsKey(LevelNumber);
  Level_NumBestStar = state::levelBestStarsKey(LevelNumber);
}

void TimeDisplay::onFrame() {
  theTime += engine().time().deltaTime() * speed;
  // Whole hours drop out: 3725 s leaves 125 s, shown as 2 minutes and 5 seconds.
  minutes = std::floor(std::fmod(theTime, kHour) / kMinute);
  seconds = std::fmod(theTime, kMinute);
  showTime();
  applyStarCount();

  platform::PrefStore& prefs = engine().prefs();
  // Written each frame after applyStarCount, so the preference holds this frame's count.
  prefs.setInt(state::kThisLevelStar, ThisLevelStar);
  BestMinuits = prefs.getFloat(Level_NumBestMinuits);
  BestSeconds = prefs.getFloat(Level_NumBestSeconds);
}

void TimeDisplay::showTime() {
  const ClockText text = formatClock(minutes, seconds);
  StrMinutes = text.minutes;
  StrSeconds = text.seconds;
  // Both texts get the same characters; the buffer keeps the per-frame step free of allocations.
  char shown[16];
  // Each part has at most 7 characters, so with the colon and the ending zero 16 are enough.
  std::snprintf(shown, sizeof shown, "%s:%s", text.minutes, text.seconds);
  if (platform::UiText* own = timeText.get()) own->setText(shown);
  if (platform::UiText* panel = LCPYourTime.get()) panel->setText(shown);
}

void TimeDisplay::applyStarCount() {
  const StarCount count = starCountAt(minutes * kMinute + seconds,
                                      {SecondsForBonusStar, SecondsForThreeStar, SecondsForTwoStar, SecondsForOneStar});
  ThisLevelStar = count.stars;
  // Leaves the notice as an earlier band set it.
  if (count.notice == HintNotice::Unchanged) return;
  UseAHintNotif.setActive(count.notice == HintNotice::Shown);
}

void TimeDisplay::SaveLevelData() {
  if (Level_NumBestStar.empty()) buildKeys();  // an exit reached without the clock ever running
  platform::PrefStore& prefs = engine().prefs();
  const float finish = minutes * kMinute + seconds;
  // A best time whose whole minutes and seconds are both 0 counts as none.
  const bool noBestYet = std::floor(BestMinuits) * kMinute + std::floor(BestSeconds) == 0.0f;
  // Only a shorter time replaces the best: 64.9 s beats 65.2 s, while an equal time changes
  // nothing. Stars are compared separately below.
  if (noBestYet || finish < BestMinuits * kMinute + BestSeconds) {
    prefs.setFloat(Level_NumBestMinuits, minutes);
    prefs.setFloat(Level_NumBestSeconds, seconds);
  }
  if (prefs.getInt(Level_NumBestStar) < ThisLevelStar) prefs.setInt(Level_NumBestStar, ThisLevelStar);

  // The cast cuts the fraction, so 64.9 s is submitted as 64.
  BestTotalSecondsLeaderboard = static_cast<int>(finish);
  if (auto* services = cloud::CloudOnesServices::instance(world())) {
    services->LeaderBoardSelector(LevelNumber, BestTotalSecondsLeaderboard);
  }
}

}  // namespace mz::level
