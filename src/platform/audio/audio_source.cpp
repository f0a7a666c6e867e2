/*
 * Turns a source's settings into calls on one voice of the audio system found through its world.
 * The first play() that passes its checks creates the voice; it survives stop() and disabling, and
 * goes back in onDestroyed(). Setters store the value first and forward it only when a system and
 * a voice exist, so earlier settings take effect at the next play().
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace mz::platform {

AudioSource::AudioSource() { setReceivesSteps(false); }

// voice_ is left out and starts as none; with a shared id one source would stop the other's sound.
AudioSource::AudioSource(const AudioSource& other)
    : ComponentOf<AudioSource>(other),
      clip_(other.clip_),
      volume_(other.volume_),
      loop_(other.loop_),
      playOnAwake_(other.playOnAwake_) {}

AudioSystem* AudioSource::system() const { return audioOf(world()); }

void AudioSource::setClip(std::string name) {
  // Setting the same name again leaves a playing sound alone.
  if (name == clip_) return;
  stop();
  clip_ = std::move(name);
}

void AudioSource::setVolume(float volume) {
  volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : volume_;
  if (AudioSystem* audio = system(); audio && voice_) audio->setVolume(voice_, volume_);
}

void AudioSource::setLoop(bool loop) {
  loop_ = loop;
  if (AudioSystem* audio = system(); audio && voice_) audio->setLoop(voice_, loop_);
}

void AudioSource::play() {
  AudioSystem* audio = system();
  if (!audio) {
    logDebug("AudioSource on " + object().name() + ": no audio system");
    return;
  }
  if (!isActiveAndEnabled()) return;  // as a disabled or hidden source: silent
  if (!voice_) voice_ = audio->createVoice();
  audio->play(voice_, clip_, volume_, loop_);
}

void AudioSource::stop() {
  if (AudioSystem* audio = system(); audio && voice_) audio->stop(voice_);
}

bool AudioSource::isPlaying() const {
  const AudioSystem* audio = system();
  return audio && voice_ && audio->isPlaying(voice_);
}

void AudioSource::onEnabled() {
  if (playOnAwake_) play();
}

void AudioSource::onDisabled() { stop(); }

void AudioSource::onDestroyed() {
  if (AudioSystem* audio = system(); audio && voice_) audio->releaseVoice(voice_);
  voice_ = {};
}

}  // namespace mz::platform
