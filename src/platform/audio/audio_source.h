// A sound source on a scene object: one clip by name, a volume, looping, and whether it plays by
// itself when it becomes enabled with its object shown. It reaches the audio system through its
// world. Whether a sound may play (the player's sound switch) is the game's decision, not this one's.
#pragma once

#include <string>
#include <string_view>

#include "platform/audio/mixer.h"
#include "platform/core/component.h"

namespace mz::platform {

class AudioSystem;

class AudioSource : public ComponentOf<AudioSource> {
 public:
  static constexpr std::string_view kTypeName = "AudioSource";

  AudioSource();
  AudioSource(const AudioSource& other);  // the settings; a copy gets its own voice

  const std::string& clip() const { return clip_; }
  // A new clip stops the old one; play() starts it.
  void setClip(std::string name);
  float volume() const { return volume_; }
  void setVolume(float volume);  // 0 to 1; also changes a sound that is playing
  bool loop() const { return loop_; }
  void setLoop(bool loop);
  // Off unless set: a source that played by itself would bypass the game's sound switch.
  bool playOnAwake() const { return playOnAwake_; }
  void setPlayOnAwake(bool play) { playOnAwake_ = play; }

  // From the start of the clip; nothing when disabled, hidden or without an audio system.
  void play();
  void stop();
  bool isPlaying() const;

  void onEnabled() override;
  void onDisabled() override;
  void onDestroyed() override;

 private:
  AudioSystem* system() const;

  std::string clip_;
  float volume_ = 1.0f;
  bool loop_ = false;
  bool playOnAwake_ = false;
  VoiceId voice_;
};

}  // namespace mz::platform
