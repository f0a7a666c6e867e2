/*
 * Owns the clips and the mixer and joins them to a device, or moves the voices on by the clock
 * when there is none. play() looks a clip up by name, starts the voice and records the play. Music
 * comes from a background task or from a composer that update() advances; both end in
 * installMusic(), which fills the empty "music" clip made in the constructor. Mixer calls take
 * Lock, except the silent step in update(), which runs only without a device.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <system_error>
#include <utility>

#include "platform/audio/audio_device.h"
#include "platform/audio/synth.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace mz::platform {
namespace {

constexpr size_t kMaxRecord = 1024;  // a long session keeps only the latest plays

}  // namespace

// Holds the device's lock, when there is a device, while the main thread touches the mixer.
class AudioSystem::Lock {
 public:
  explicit Lock(AudioDevice* device) : device_(device) {
    if (device_) device_->lock();
  }
  ~Lock() {
    if (device_) device_->unlock();
  }
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;

 private:
  AudioDevice* device_;
};

AudioSystem::AudioSystem(bool headless, MusicWork musicWork) : musicWork_(musicWork) {
  for (AudioClip& clip : makeSoundEffects()) clips_.push_back(std::make_unique<AudioClip>(std::move(clip)));
  // Registered empty so that a looping voice can start on it now: the voice keeps this clip's
  // address and begins to sound once addClip() swaps the samples in.
  clips_.push_back(std::make_unique<AudioClip>(AudioClip{"music", 1, {}}));
  if (headless) return;  // nobody hears it: the 14 MB of music is made only when asked for
  startMusic();
  device_ = std::make_unique<AudioDevice>(mixer_);
  if (!device_->open()) device_.reset();
}

void AudioSystem::startMusic() {
  // The future stops being valid once its result is taken, so musicReady_ has to cover the time
  // after that.
  if (musicReady_ || music_.valid() || composer_) return;
  if (musicWork_ == MusicWork::InFrames) {
    composer_ = std::make_unique<MusicComposer>();
    return;
  }
  try {
    music_ = std::async(std::launch::async, [this] { return makeMusic(&cancelMusic_); });
  } catch (const std::system_error&) {
    composer_ = std::make_unique<MusicComposer>();  // no thread to spare: a bar a frame
  }
}

AudioSystem::~AudioSystem() {
  // makeMusic() reads this flag before each bar, so the wait is short. It must still be waited
  // for, because the task reads a member of this object.
  cancelMusic_ = true;
  if (music_.valid()) music_.wait();
  device_.reset();  // the audio thread stops before the mixer goes
  // Another system may have been attached to the world since; its entry stays.
  if (world_ && world_->service(ServiceSlot::Audio) == this) world_->setService(ServiceSlot::Audio, nullptr);
}

void AudioSystem::attach(World& world) {
  world_ = &world;
  world.setService(ServiceSlot::Audio, this);
}

bool AudioSystem::hasDevice() const { return device_ != nullptr; }

void AudioSystem::update(float realSeconds) {
  if (std::isfinite(realSeconds) && realSeconds > 0.0f) {
    clock_ += realSeconds;
    if (!device_) {
      framesOwed_ += static_cast<double>(realSeconds) * kSampleRate;
      // Only whole frames can be advanced: 0.0101 s is 484.8 frames, so 484 go now and 0.8 is
      // carried to the next update.
      const double whole = std::floor(framesOwed_);
      framesOwed_ -= whole;
      mixer_.advance(static_cast<size_t>(whole));
    }
  }
  if (composer_) {
    composer_->composeBar();
    if (composer_->done()) installMusic(std::exchange(composer_, nullptr)->take());
  } else if (!musicReady_ && music_.valid() && music_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
    installMusic(music_.get());
  }
}

void AudioSystem::waitForMusic() {
  if (musicReady_) return;
  if (composer_) {
    // take() composes whatever bars are left, so this works from any point.
    installMusic(std::exchange(composer_, nullptr)->take());
  } else if (music_.valid()) {
    installMusic(music_.get());
  } else {
    installMusic(makeMusic());
  }
}

void AudioSystem::installMusic(AudioClip music) {
  // A cancelled makeMusic() returns no samples, and that must not count as ready.
  if (music.samples.empty()) return;
  addClip(std::move(music));
  musicReady_ = true;
}

const AudioClip* AudioSystem::findClip(std::string_view name) const {
  for (const auto& clip : clips_) {
    if (clip->name == name) return clip.get();
  }
  return nullptr;
}

void AudioSystem::addClip(AudioClip clip) {
  if ((clip.channels != 1 && clip.channels != 2) || clip.samples.size() % static_cast<size_t>(clip.channels) != 0) {
    logWarning("Audio clip \"" + clip.name + "\" has " + std::to_string(clip.channels) + " channels and " +
               std::to_string(clip.samples.size()) + " samples; ignored");
    return;
  }
  for (const auto& existing : clips_) {
    if (existing->name != clip.name) continue;
    // Voices point at this AudioClip and the audio thread reads its samples, so the object stays
    // and its contents change under the lock. The old samples are freed with the parameter, after
    // the lock is released.
    Lock lock(device_.get());
    existing->channels = clip.channels;
    existing->samples.swap(clip.samples);
    return;
  }
  clips_.push_back(std::make_unique<AudioClip>(std::move(clip)));
}

VoiceId AudioSystem::createVoice() {
  Lock lock(device_.get());
  return mixer_.createVoice();
}

void AudioSystem::releaseVoice(VoiceId voice) {
  Lock lock(device_.get());
  mixer_.releaseVoice(voice);
}

bool AudioSystem::play(VoiceId voice, std::string_view name, float volume, bool loop) {
  const AudioClip* clip = findClip(name);
  if (!clip) {
    if (std::find(reportedMissing_.begin(), reportedMissing_.end(), name) == reportedMissing_.end()) {
      reportedMissing_.emplace_back(name);
      logWarning("No audio clip named \"" + std::string(name) + "\"");
    }
    return false;
  }
  {
    Lock lock(device_.get());
    mixer_.start(voice, clip, volume, loop);
  }
  // At 1024 entries the oldest 512 go together, so the remaining ones are not shifted on every
  // play.
  if (played_.size() >= kMaxRecord) played_.erase(played_.begin(), played_.begin() + kMaxRecord / 2);
  played_.push_back({clip->name, volume, clock_});
  return true;
}

void AudioSystem::stop(VoiceId voice) {
  Lock lock(device_.get());
  mixer_.stop(voice);
}

void AudioSystem::setVolume(VoiceId voice, float volume) {
  Lock lock(device_.get());
  mixer_.setVolume(voice, volume);
}

void AudioSystem::setLoop(VoiceId voice, bool loop) {
  Lock lock(device_.get());
  mixer_.setLoop(voice, loop);
}

bool AudioSystem::isPlaying(VoiceId voice) const {
  Lock lock(device_.get());
  return mixer_.isPlaying(voice);
}

std::vector<PlayedSound> AudioSystem::takePlayed() { return std::exchange(played_, {}); }

AudioSystem* audioOf(const World& world) { return static_cast<AudioSystem*>(world.service(ServiceSlot::Audio)); }

}  // namespace mz::platform
