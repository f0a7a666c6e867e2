/*
 * Finds the audio source nearest to an object and starts it only if the sound setting reads 1 at
 * that call; a sound already playing is not stopped here.
 */
#include "state/ui_sound.h"

#include "platform/audio/audio_source.h"
#include "platform/core/scene_object.h"
#include "platform/store/pref_store.h"
#include "state/pref_keys.h"

namespace mz::state {

platform::AudioSource* nearestAudioSource(const platform::SceneObject& object) {
  return object.findComponentInParents<platform::AudioSource>();
}

bool soundIsOn(const platform::PrefStore& prefs) { return prefs.getInt(kSoundState) == 1; }

void playIfSoundOn(platform::AudioSource* source, const platform::PrefStore& prefs) {
  if (source && soundIsOn(prefs)) source->play();
}

}  // namespace mz::state
