// The background music: four soft chords (Cmaj7, Am7, Fmaj7, G6) under a pentatonic melody with
// an echo, a sine bass and light percussion, 72 s at 80 beats a minute. Every note is written round
// a circle, so a tail that runs past the end sounds at the start and the loop has no seam. The
// melody comes from a fixed seed: the same music every run.
#pragma once

#include <atomic>
#include <memory>

#include "platform/audio/audio_clip.h"

namespace mz::platform {

inline constexpr float kMusicSeconds = 72.0f;

// Writes the music a bar at a time, so that where there are no threads the work can be spread over
// frames.
class MusicComposer {
 public:
  MusicComposer();
  ~MusicComposer();
  MusicComposer(const MusicComposer&) = delete;
  MusicComposer& operator=(const MusicComposer&) = delete;

  bool done() const;
  void composeBar();  // the next bar; nothing once done
  // The finished, normalised clip (composing what is left first); the composer is spent after.
  AudioClip take();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// Mono "music"; a few hundred milliseconds of work, so the audio system runs it off the main
// thread where it can. Returns an empty clip when `cancel` becomes true.
AudioClip makeMusic(const std::atomic<bool>* cancel = nullptr);

}  // namespace mz::platform
