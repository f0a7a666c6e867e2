/*
 * Switches music and sound by writing 1 or 0 to two stored flags and keeps a button pair for each
 * in step. onStart only shows the stored state, while the press and Turn actions all end in
 * setMusic or setSound. A sound change ends with the stored flag; a music change also makes the
 * running player check its flag at once.
 */
#include "settings/sound_control.h"

#include <string>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/engine/engine_services.h"
#include "platform/store/pref_store.h"
#include "settings/music_controler.h"
#include "state/pref_keys.h"

namespace mz::settings {

namespace {

// Shows the button of the current state and hides the other.
void showPair(const platform::ObjectRef& onButton, const platform::ObjectRef& offButton, bool on) {
  onButton.setActive(on);
  offButton.setActive(!on);
}

void showStored(const platform::PrefStore& prefs, std::string_view key, const platform::ObjectRef& onButton,
                const platform::ObjectRef& offButton) {
  const int32_t stored = prefs.getInt(key);
  // Both buttons are set together or not at all: 1 shows the on-button, 0 the off-button, and a
  // value such as 2 touches neither.
  if (stored == 0 || stored == 1) showPair(onButton, offButton, stored == 1);
}

}  // namespace

void SoundControl::onStart() {
  const platform::PrefStore& prefs = engine().prefs();
  showStored(prefs, state::kMusicState, MusicOnButton, MusicOffButton);
  showStored(prefs, state::kSoundState, SoundOnButton, SoundOffButton);
}

void SoundControl::setMusic(bool on) {
  showPair(MusicOnButton, MusicOffButton, on);
  platform::PrefStore& prefs = engine().prefs();
  // Has to come before CheckMusicState, which reads this flag: in the other order, switching on
  // would be judged by the old 0 and the music would stay stopped.
  prefs.setInt(state::kMusicState, on ? 1 : 0);
  // Without a player the flag is still saved, and one created later reads it in its onStart.
  if (MusicControler* music = MusicControler::Instance(world())) music->CheckMusicState();
  platform::logInfo("MusicState: " + std::to_string(prefs.getInt(state::kMusicState)));
}

void SoundControl::setSound(bool on) {
  showPair(SoundOnButton, SoundOffButton, on);
  platform::PrefStore& prefs = engine().prefs();
  prefs.setInt(state::kSoundState, on ? 1 : 0);
  platform::logInfo("SoundState: " + std::to_string(prefs.getInt(state::kSoundState)));
}

// The press names tell which button was hit, not the result: MusicOnButtonPressed does the same as
// TurnMusicOff.
void SoundControl::bindActions(platform::ActionTable& actions) {
  actions.add("MusicOnButtonPressed", [this] { MusicOnButtonPressed(); });
  actions.add("MusicOffButtonPressed", [this] { MusicOffButtonPressed(); });
  actions.add("SoundOnButtonPressed", [this] { SoundOnButtonPressed(); });
  actions.add("SoundOffButtonPressed", [this] { SoundOffButtonPressed(); });
  actions.add("TurnMusicOff", [this] { TurnMusicOff(); });
  actions.add("TurnMusicOn", [this] { TurnMusicOn(); });
  actions.add("TurnSoundOff", [this] { TurnSoundOff(); });
  actions.add("TurnSoundOn", [this] { TurnSoundOn(); });
}

}  // namespace mz::settings
