// The sound and music switches of the settings panel. Of each pair exactly one button shows: the
// on-button while the setting is on (pressing it switches off), the off-button while it is off.
// The switches make no click of their own.
#pragma once

#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace mz::settings {

class SoundControl : public platform::ComponentOf<SoundControl> {
 public:
  static constexpr std::string_view kTypeName = "SoundControl";

  platform::ObjectRef MusicOnButton;
  platform::ObjectRef MusicOffButton;
  platform::ObjectRef SoundOnButton;
  platform::ObjectRef SoundOffButton;

  void MusicOnButtonPressed() { TurnMusicOff(); }
  void MusicOffButtonPressed() { TurnMusicOn(); }
  void SoundOnButtonPressed() { TurnSoundOff(); }
  void SoundOffButtonPressed() { TurnSoundOn(); }

  void TurnMusicOff() { setMusic(false); }
  void TurnMusicOn() { setMusic(true); }
  void TurnSoundOff() { setSound(false); }
  void TurnSoundOn() { setSound(true); }

  void bindActions(platform::ActionTable& actions) override;
  // Shows the buttons that match the stored flags; any other stored value leaves them as they are.
  void onStart() override;

 private:
  void setMusic(bool on);
  void setSound(bool on);
};

}  // namespace mz::settings
