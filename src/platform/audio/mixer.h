// Voices that play clips, summed into interleaved stereo and clipped to [-1, 1]. Knows nothing of
// the device: the audio system locks the device around every call from the main thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace mz::platform {

// A voice; zero is none.
struct VoiceId {
  uint32_t index = 0;
  uint32_t generation = 0;
  explicit operator bool() const { return generation != 0; }
  bool operator==(const VoiceId&) const = default;
};

class Mixer {
 public:
  VoiceId createVoice();
  void releaseVoice(VoiceId voice);

  // Plays `clip` from its start; the clip must outlive the voice's playing. A clip still without
  // samples plays nothing: a looping voice waits for them, a one-shot ends at once.
  void start(VoiceId voice, const AudioClip* clip, float volume, bool loop);
  // Ends at once for isPlaying(); the sound itself fades over a few milliseconds so it does not click.
  void stop(VoiceId voice);
  // Volume changes glide over one mixed block, so a dragged slider does not crackle.
  void setVolume(VoiceId voice, float volume);
  void setLoop(VoiceId voice, bool loop);
  bool isPlaying(VoiceId voice) const;

  // Writes `frames` frames of interleaved stereo into `out`.
  void mix(float* out, size_t frames);
  // Moves the voices on by `frames` without making sound (no device).
  void advance(size_t frames);

 private:
  struct Voice {
    uint32_t generation = 1;
    bool used = false;
    const AudioClip* clip = nullptr;
    size_t position = 0;  // in frames
    float volume = 1.0f;  // target gain
    float gain = 1.0f;    // gain reached at the end of the last block
    bool loop = false;
    bool playing = false;
    bool stopping = false;  // fading out after stop()
  };
  Voice* find(VoiceId voice);
  const Voice* find(VoiceId voice) const;
  static void mixVoice(Voice& voice, float* out, size_t frames);

  std::vector<Voice> voices_;
  std::vector<uint32_t> free_;
};

}  // namespace mz::platform
