/*
 * Keeps one looping music player alive across scene loads and makes it follow the stored music
 * switch and volume. onCreate either marks its object as surviving or destroys it as a duplicate,
 * and that mark is what registered() searches for. onStart and outside callers go through
 * CheckMusicState and UpdateVolumeLevel, which read the preferences afresh, so a new value must be
 * stored before they are called.
 */
#include "settings/music_controler.h"

#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "platform/engine/engine_services.h"
#include "platform/store/pref_store.h"
#include "state/pref_keys.h"

namespace mz::settings {

using platform::SceneObject;
using platform::World;

namespace {

// Skips roots without the surviving mark, so a new copy still in onCreate is not taken for the
// player; `except` keeps a copy from finding itself.
MusicControler* registered(const World& world, const MusicControler* except) {
  for (SceneObject* root : world.roots()) {
    if (!world.isSurviving(*root)) continue;
    auto* found = root->findComponentInChildren<MusicControler>();
    if (found && found != except) return found;
  }
  return nullptr;
}

}  // namespace

MusicControler* MusicControler::Instance(const World& world) { return registered(world, nullptr); }

void MusicControler::onCreate() {
  if (registered(world(), this)) {
    world().destroy(object());
    return;
  }
  world().setSurviving(object(), true);
}

// The sound source is ready to play from the first frame on, so the music starts here.
void MusicControler::onStart() {
  // A duplicate that onCreate has destroyed must not start the music a second time.
  if (object().isDestroyed()) return;
  CheckMusicState();
  UpdateVolumeLevel();
}

void MusicControler::CheckMusicState() {
  platform::AudioSource* music = Music.get();
  if (!music) return;
  if (engine().prefs().getInt(state::kMusicState) != 1) {
    music->stop();
    return;
  }
  music->setClip(MusicClip);
  music->play();
  UpdateVolumeLevel();
}

void MusicControler::UpdateVolumeLevel() {
  if (platform::AudioSource* music = Music.get()) music->setVolume(engine().prefs().getFloat(state::kMusicVolumeSett));
}

void MusicControler::bindActions(platform::ActionTable& actions) {
  actions.add("CheckMusicState", [this] { CheckMusicState(); });
  actions.add("UpdateVolumeLevel", [this] { UpdateVolumeLevel(); });
}

void createMusicControler(World& world) {
  SceneObject& object = world.create("MusicControler");
  auto& source = object.addComponent<platform::AudioSource>();
  source.setLoop(true);
  auto& player = object.addComponent<MusicControler>();
  // The clip name is a field of the player, so this has to wait until the player has been added.
  source.setClip(player.MusicClip);
  player.Music = &source;
}

}  // namespace mz::settings
