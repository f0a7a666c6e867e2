// The interface's sounds follow one rule: they play only while "SoundState" reads exactly 1 at the
// moment they would start; the key is read again for every sound.
#pragma once

namespace mz::platform {
class AudioSource;
class PrefStore;
class SceneObject;
}  // namespace mz::platform

namespace mz::state {

// The audio source on `object` or on its nearest parent that has one, or null.
platform::AudioSource* nearestAudioSource(const platform::SceneObject& object);

// Whether sound is on now.
bool soundIsOn(const platform::PrefStore& prefs);

// Plays `source` (null plays nothing) when sound is on.
void playIfSoundOn(platform::AudioSource* source, const platform::PrefStore& prefs);

}  // namespace mz::state
