#include "progression/energy_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/wall_clock.h"
#include "platform/engine/engine_services.h"
#include "platform/store/pref_store.h"
#include "platform/ui/ui_text.h"
#include "state/pref_keys.h"
#include "state/saturate.h"

namespace mz::progression {

namespace {

using platform::WallTime;
using state::saturate;

// "{0:00}" of an integer: at least two digits, a minus sign before them.
void appendTwoDigits(std::string& out, long long value) {
  char digits[24];
  std::snprintf(digits, sizeof digits, value < 0 ? "-%02lld" : "%02lld", value < 0 ? -value : value);
  out += digits;
}

}  // namespace

std::string energyCountdownText(double secondsLeft) {
  // Bounded first: a stored time from another century must not overflow the cast.
  const double bounded = std::isfinite(secondsLeft) ? std::clamp(secondsLeft, -1e12, 1e12) : 0.0;
  const auto whole = static_cast<long long>(bounded);  // toward zero, like a time span's components
  std::string text;
  appendTwoDigits(text, (whole / 60) % 60);
  text += ':';
  appendTwoDigits(text, whole % 60);
  return text;
}

void EnergyManager::bindActions(platform::ActionTable& actions) {
  actions.add("UseEnergy", [this] { UseEnergy(); });
}

void EnergyManager::onStart() {
  platform::PrefStore& prefs = engine().prefs();
  if (!prefs.hasKey(state::kTotalEnergy)) prefs.setInt(state::kTotalEnergy, maxEnergy);
  Load();
  RestoreRoutine();
}

void EnergyManager::onFrame() {
  if (restoring && engine().time().frameCount() != lastStepFrame_) restoreStep();
}

void EnergyManager::Load() {
  const int32_t stored = engine().prefs().getInt(state::kTotalEnergy);
  // Only a damaged store holds a negative pool; regeneration would otherwise credit for ages.
  if (stored < 0) platform::logWarning("EnergyManager: a stored pool of " + std::to_string(stored) + " counts as 0");
  totalEnergy = std::max(stored, 0);
  nextEnergyTime = StringToDate(state::kNextEnergyTime);
  lastAddedTime = StringToDate(state::kLastAddedTime);
}

void EnergyManager::Save() {
  engine().prefs().setInt(state::kTotalEnergy, totalEnergy);
  saveTime(state::kNextEnergyTime, nextEnergyTime, savedNext_);
  saveTime(state::kLastAddedTime, lastAddedTime, savedLastAdded_);
}

void EnergyManager::saveTime(std::string_view key, WallTime time, WallTime& saved) {
  if (time == saved) return;
  engine().prefs().setString(key, platform::formatLocalTime(time));
  saved = time;
}

WallTime EnergyManager::StringToDate(std::string_view key) {
  const WallTime now = engine().clock().now();
  const std::string& text = engine().prefs().getString(key);
  if (text.empty()) return now;
  if (const auto parsed = platform::parseLocalTime(text)) return *parsed;
  // Regeneration goes on from now rather than stalling on a text it cannot read.
  platform::logWarning("EnergyManager: cannot read \"" + text + "\" in " + std::string(key) + "; counting it as now");
  return now;
}

void EnergyManager::UpdateEnergy() {
  if (platform::UiText* text = textEnergy.get()) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", totalEnergy);
    text->setText(digits);
  }
}

void EnergyManager::UpdateTimer() {
  std::string shown;
  if (totalEnergy < maxEnergy) {
    shown = energyCountdownText(platform::secondsBetween(engine().clock().now(), nextEnergyTime));
  } else {
    shown = "Full";
    platform::logInfo("EnergyValue:" + std::to_string(totalEnergy));
  }
  if (platform::UiText* text = textTimer.get()) text->setText(shown);
  engine().prefs().setString(state::kEnergyTimerVal, shown);
}

void EnergyManager::RestoreRoutine() {
  UpdateTimer();
  UpdateEnergy();
  restoring = true;
  restoreStep();
}

void EnergyManager::restoreStep() {
  if (totalEnergy >= maxEnergy) {
    restoring = false;
    return;
  }
  creditDueSteps(engine().clock().now());
  UpdateTimer();
  UpdateEnergy();
  Save();
  lastStepFrame_ = engine().time().frameCount();
}

void EnergyManager::creditDueSteps(WallTime now) {
  // A last credit in the future means the clock was set back: counted as now, it cannot push the
  // next step an interval past a time that has not come yet, and no time is credited twice.
  lastAddedTime = std::min(lastAddedTime, now);
  WallTime counter = nextEnergyTime;
  bool credited = false;
  // Bounded by the pool: each pass adds a step, and it stops at the maximum.
  while (now > counter && totalEnergy < maxEnergy) {
    totalEnergy = saturate(int64_t{totalEnergy} + kRestoreStep);
    platform::logInfo("EnergyAdded:TotalEnergy is=" + std::to_string(totalEnergy));
    if (lastAddedTime > counter) counter = lastAddedTime;
    counter = platform::addSeconds(counter, restoreDuration);
    credited = true;
  }
  if (credited) {
    nextEnergyTime = counter;
    lastAddedTime = engine().clock().now();
  }
}

void EnergyManager::UseEnergy() {
  if (totalEnergy == 0) return;
  totalEnergy = saturate(int64_t{totalEnergy} - engine().prefs().getInt(state::kEnergyToBeUsed));
  platform::logInfo("EnergyUsed:EnergyLeft is=" + std::to_string(totalEnergy));
  UpdateEnergy();
  if (restoring) return;  // the running routine goes on from its own due time
  if (int64_t{totalEnergy} + kRestoreStep <= maxEnergy) {
    nextEnergyTime = platform::addSeconds(engine().clock().now(), restoreDuration);
  }
  RestoreRoutine();
}

}  // namespace mz::progression
