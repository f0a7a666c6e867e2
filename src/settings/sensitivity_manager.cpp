/*
 * Ties three sliders to stored numbers: onStart fills absent keys with defaults and moves the
 * sliders to the stored values, and each change handler stores the new number, logs it and shows
 * what the store returns. The volume also goes to the music player, which reads it from the store,
 * so the write has to come first.
 */
#include "settings/sensitivity_manager.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/core/log.h"
#include "platform/engine/engine_services.h"
#include "platform/engine/scene_manager.h"
#include "platform/store/pref_store.h"
#include "platform/ui/ui_slider.h"
#include "settings/music_controler.h"
#include "state/pref_keys.h"
#include "state/scene_names.h"

namespace mz::settings {

namespace {

using state::kStartScene;

// "%g" drops trailing zeros, so 120.0 becomes "120" and 0.75 stays "0.75"; at six significant
// digits the text fits easily in 32 bytes.
std::string shortNumber(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

// The stored value, after storing `firstVisit` when the key is absent.
float storedOr(platform::PrefStore& prefs, std::string_view key, float firstVisit) {
  // The key's presence decides, not its value, so a stored 0 is kept and not replaced by the
  // default.
  if (!prefs.hasKey(key)) prefs.setFloat(key, firstVisit);
  return prefs.getFloat(key);
}

void show(const platform::CompRef<platform::UiSlider>& slider, float value) {
  if (platform::UiSlider* s = slider.get()) s->setValue(value);
}

}  // namespace

void SensitivityManager::onStart() {
  platform::PrefStore& prefs = engine().prefs();
  show(CameraSpeed, storedOr(prefs, state::kCameraSpeedSett, kDefaultCameraSpeed));
  show(JoystickSensitivity, storedOr(prefs, state::kJoystickSensitivitySett, kDefaultJoystickSensitivity));
  // Outside the start scene there is no music slider to set, so the volume key is left untouched
  // too.
  if (engine().scenes().activeName() != kStartScene) return;
  show(MusicVolume, storedOr(prefs, state::kMusicVolumeSett, kDefaultMusicVolume));
  // The player may have read the volume before the default was stored, so it has to read it again.
  if (MusicControler* music = MusicControler::Instance(world())) music->UpdateVolumeLevel();
}

void SensitivityManager::CameraSpeedChanged(float CSvalue) {
  platform::PrefStore& prefs = engine().prefs();
  prefs.setFloat(state::kCameraSpeedSett, CSvalue);
  platform::logInfo("Settings:CameraSpeedValue = " + shortNumber(CSvalue));
  // Shows the value read back from the store, so the slider and the preference agree.
  show(CameraSpeed, prefs.getFloat(state::kCameraSpeedSett));
}

void SensitivityManager::JoystickSensitivityChanged(float JSvalue) {
  platform::PrefStore& prefs = engine().prefs();
  prefs.setFloat(state::kJoystickSensitivitySett, JSvalue);
  platform::logInfo("Settings:JoystickSensitivityValue = " + shortNumber(JSvalue));
  show(JoystickSensitivity, prefs.getFloat(state::kJoystickSensitivitySett));
}

void SensitivityManager::MusicVolumeChanged(float MVvalue) {
  platform::PrefStore& prefs = engine().prefs();
  prefs.setFloat(state::kMusicVolumeSett, MVvalue);
  platform::logInfo("Settings:MusicVolumeSett = " + shortNumber(MVvalue));
  show(MusicVolume, prefs.getFloat(state::kMusicVolumeSett));
  if (MusicControler* music = MusicControler::Instance(world())) music->UpdateVolumeLevel();
}

void SensitivityManager::bindActions(platform::ActionTable& actions) {
  // Scripts can call these with any number; only real numbers reach the store.
  auto finite = [](void (SensitivityManager::*handler)(float), SensitivityManager* self) {
    // One wrapper serves all three handlers through the member pointer; for NaN or an infinity
    // nothing is stored, logged or moved.
    return [handler, self](float value) {
      if (std::isfinite(value)) (self->*handler)(value);
    };
  };
  actions.addWithValue("CameraSpeedChanged", finite(&SensitivityManager::CameraSpeedChanged, this));
  actions.addWithValue("JoystickSensitivityChanged", finite(&SensitivityManager::JoystickSensitivityChanged, this));
  actions.addWithValue("MusicVolumeChanged", finite(&SensitivityManager::MusicVolumeChanged, this));
}

}  // namespace mz::settings
