// The energy pool: spends the entry cost of a level, regenerates in steps of 10 over wall-clock
// time (also while the game is closed), saves itself and shows the pool and a countdown.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"
#include "platform/core/wall_clock.h"

namespace mz::platform {
class UiText;
}

namespace mz::progression {

// The countdown text of a remaining time: its minutes component (whole hours dropped) and its
// seconds component, both truncated toward zero, two digits each ("02:05" for 1 h 2 min 5.9 s).
std::string energyCountdownText(double secondsLeft);

class EnergyManager : public platform::ComponentOf<EnergyManager> {
 public:
  static constexpr std::string_view kTypeName = "EnergyManager";
  // What one regeneration step credits; the last step may carry the pool past the maximum.
  static constexpr int32_t kRestoreStep = 10;

  // Settings and references, set by the scene builder.
  platform::CompRef<platform::UiText> textEnergy;  // the pool
  platform::CompRef<platform::UiText> textTimer;   // the countdown, or "Full"
  int32_t maxEnergy = 100;                         // regeneration fills up to this; a new player's pool
  int32_t totalEnergy = 100;                       // replaced by the saved pool at start-up
  platform::WallTime nextEnergyTime{};             // when the next step falls due
  platform::WallTime lastAddedTime{};              // when regeneration last credited a step
  int32_t restoreDuration = 10;                    // seconds between steps; scenes set their own
  bool restoring = false;                          // while the regeneration routine runs

  // Spends "EnergyToBeUsed"; nothing when the pool is 0. Does not check the cost against the pool.
  void UseEnergy();

  void Load();
  void Save();
  // The stored text of `key` as a time: now when it is empty, missing or unreadable.
  platform::WallTime StringToDate(std::string_view key);
  void UpdateEnergy();
  void UpdateTimer();
  // Starts the regeneration routine: shows the pool and timer, then steps once per frame (the
  // first step at once) until the pool is full.
  void RestoreRoutine();

  void bindActions(platform::ActionTable& actions) override;
  void onStart() override;
  void onFrame() override;

 private:
  // One pass of the routine's loop, or its end when the pool is full.
  void restoreStep();
  void creditDueSteps(platform::WallTime now);
  void saveTime(std::string_view key, platform::WallTime time, platform::WallTime& saved);

  uint64_t lastStepFrame_ = UINT64_MAX;
  // What the two time keys last received, so that a frame without a credit formats nothing.
  platform::WallTime savedNext_{platform::WallTime::min()};
  platform::WallTime savedLastAdded_{platform::WallTime::min()};
};

}  // namespace mz::progression
