// A sound as PCM float samples at 48 kHz, mono or interleaved stereo.
#pragma once

#include <string>
#include <vector>

namespace mz::platform {

inline constexpr int kSampleRate = 48000;

struct AudioClip {
  std::string name;
  int channels = 1;  // 1 mono, 2 interleaved left/right
  std::vector<float> samples;

  size_t frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
  float seconds() const { return static_cast<float>(frames()) / kSampleRate; }
};

}  // namespace mz::platform
