// Sound sources mixed on one SDL audio device, or moved on silently by the headless backend (and
// when no device can be opened). Either way every play is recorded, so tests and scripts can ask
// whether a sound played. The game's clips are made at start-up; the music in the background (with
// a device) or on request (headless), without blocking a frame either way.
#pragma once

#include <atomic>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/mixer.h"
#include "platform/audio/music.h"

namespace mz::platform {

class AudioDevice;
class World;

struct PlayedSound {
  std::string clip;
  float volume = 1.0f;
  double time = 0.0;  // seconds of the audio system's clock (the sum of update() times)
};

// Where the music is made: on a thread of its own, or a bar in each update() where there are no
// threads (the browser build).
enum class MusicWork { OnThread, InFrames };
#ifdef __EMSCRIPTEN__
inline constexpr MusicWork kMusicWork = MusicWork::InFrames;
#else
inline constexpr MusicWork kMusicWork = MusicWork::OnThread;
#endif

class AudioSystem {
 public:
  // `headless`: no device, only the record, and no music until startMusic() or waitForMusic()
  // asks for it.
  explicit AudioSystem(bool headless, MusicWork musicWork = kMusicWork);
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // Becomes `world`'s audio service, through which audio sources reach it.
  void attach(World& world);
  // Once a frame with the frame's real seconds: without a device the voices move on by that time;
  // the music is installed when its background work is done.
  void update(float realSeconds = 0.0f);

  bool hasDevice() const;
  // A clip by name, or null. "music" exists from the start, without samples until it is ready.
  const AudioClip* findClip(std::string_view name) const;
  // Adds a clip, or replaces the samples of the one of that name.
  void addClip(AudioClip clip);
  bool isMusicReady() const { return musicReady_; }
  // Starts making the music unless it is started or made already.
  void startMusic();
  // Blocks until the music is installed, making it now if nothing has started it (tests and tools).
  void waitForMusic();

  VoiceId createVoice();
  void releaseVoice(VoiceId voice);
  // Starts `clip` on the voice and records the play; false (nothing plays) for an unknown clip.
  bool play(VoiceId voice, std::string_view clip, float volume, bool loop);
  void stop(VoiceId voice);
  void setVolume(VoiceId voice, float volume);
  void setLoop(VoiceId voice, bool loop);
  bool isPlaying(VoiceId voice) const;

  // Every play since the last take or clear, oldest first.
  const std::vector<PlayedSound>& played() const { return played_; }
  std::vector<PlayedSound> takePlayed();
  void clearPlayRecord() { played_.clear(); }

 private:
  class Lock;
  void installMusic(AudioClip music);

  Mixer mixer_;
  std::unique_ptr<AudioDevice> device_;
  std::vector<std::unique_ptr<AudioClip>> clips_;  // stable addresses: voices point at them
  std::atomic<bool> cancelMusic_{false};
  std::future<AudioClip> music_;
  MusicWork musicWork_;
  std::unique_ptr<MusicComposer> composer_;  // InFrames: the music being written
  bool musicReady_ = false;
  std::vector<PlayedSound> played_;
  std::vector<std::string> reportedMissing_;  // unknown clips already logged
  double clock_ = 0.0;
  double framesOwed_ = 0.0;  // fraction of a frame carried between silent updates
  World* world_ = nullptr;
};

// The audio service of `world`, or null when none is attached.
AudioSystem* audioOf(const World& world);

}  // namespace mz::platform
