// The one music player of the whole run: created with the first start scene, it survives every
// scene load and keeps playing across them; a copy made by loading the start scene again removes
// itself at once. Everything else reaches it through Instance().
#pragma once

#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace mz::platform {
class AudioSource;
class World;
}  // namespace mz::platform

namespace mz::settings {

class MusicControler : public platform::ComponentOf<MusicControler> {
 public:
  static constexpr std::string_view kTypeName = "MusicControler";

  platform::CompRef<platform::AudioSource> Music;
  std::string MusicClip = "music";

  // The registered player, or null before the first start scene.
  static MusicControler* Instance(const platform::World& world);

  // Stops the music unless "MusicState" is 1; otherwise plays MusicClip from its beginning at the
  // stored volume, so switching the music on always restarts the piece.
  void CheckMusicState();
  // The player's volume := "MusicVolumeSett".
  void UpdateVolumeLevel();

  void bindActions(platform::ActionTable& actions) override;
  void onCreate() override;
  void onStart() override;
};

// The start scene's "MusicControler": a looping sound source for the music and the player.
void createMusicControler(platform::World& world);

}  // namespace mz::settings
