// The background music: four soft chords (Cmaj7, Am7, Fmaj7, G6) under a pentatonic melody with
// an echo, a sine bass and light percussion, 72 s at 80 beats a minute. Every note is written round
// a circle, so a tail that runs past the end sounds at the start and the loop has no seam. The
// melody comes from a fixed seed: the same music every run.
#pragma once

#include <atomic>

#include "platform/audio/audio_clip.h"

namespace mz::platform {

inline constexpr float kMusicSeconds = 72.0f;

// Mono "music"; a few hundred milliseconds of work, so the audio system runs it off the main
// thread. Returns an empty clip when `cancel` becomes true.
AudioClip makeMusic(const std::atomic<bool>* cancel = nullptr);

}  // namespace mz::platform
