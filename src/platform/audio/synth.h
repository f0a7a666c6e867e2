// Makes the game's sounds at start-up, from oscillators, noise and filters: nothing is loaded.
//   "click"           a short soft interface tick
//   "star1".."star4"  bell chimes rising in pitch, the last one brighter (the bonus star)
//   "whoosh"          a panel swish of swept, filtered noise, left to right
//   "music"           the calm background loop (see music.h)
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace mz::platform {

namespace synth {

// A small deterministic noise source (xorshift), so every run makes the same sounds.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed ? seed : 1u) {}
  uint32_t next();
  float bipolar() { return static_cast<float>(next() >> 8) * (2.0f / 16777216.0f) - 1.0f; }
  float unit() { return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f); }
  int below(int n) { return static_cast<int>(unit() * static_cast<float>(n)) % n; }

 private:
  uint32_t state_;
};

// One cycle of a timbre given by the amplitudes of its harmonics, read with linear interpolation.
class Wavetable {
 public:
  Wavetable(std::initializer_list<float> harmonics);
  // `phase` is a fraction of a cycle in 32-bit fixed point.
  float at(uint32_t phase) const {
    const uint32_t index = phase >> kFractionBits;
    const float fraction = static_cast<float>(phase & kFractionMask) * (1.0f / (kFractionMask + 1.0f));
    return table_[index] + (table_[index + 1] - table_[index]) * fraction;
  }

 private:
  static constexpr int kSizeBits = 11;
  static constexpr int kSize = 1 << kSizeBits;
  static constexpr int kFractionBits = 32 - kSizeBits;
  static constexpr uint32_t kFractionMask = (1u << kFractionBits) - 1u;
  std::array<float, kSize + 1> table_{};
};

// Reads a wavetable at a frequency; the phase wraps by itself.
class Oscillator {
 public:
  Oscillator(const Wavetable& table, double hz, double startCycles = 0.0) : table_(&table) {
    setHz(hz);
    phase_ = static_cast<uint32_t>((startCycles - static_cast<double>(static_cast<int64_t>(startCycles))) * kCycle);
  }
  void setHz(double hz) { step_ = static_cast<uint32_t>(static_cast<int64_t>(hz / kSampleRate * kCycle)); }
  float next() {
    const float value = table_->at(phase_);
    phase_ += step_;
    return value;
  }

 private:
  static constexpr double kCycle = 4294967296.0;  // 2^32
  const Wavetable* table_;
  uint32_t phase_ = 0;
  uint32_t step_ = 0;
};

const Wavetable& sineTable();

// A state-variable filter (trapezoidal form, stable when swept).
class Filter {
 public:
  void tune(float cutoffHz, float resonance = 0.707f);
  void process(float in);
  float low() const { return low_; }
  float band() const { return band_; }
  float high() const { return high_; }

 private:
  float a1_ = 0, a2_ = 0, a3_ = 0, k_ = 1.414f;
  float s1_ = 0, s2_ = 0;
  float low_ = 0, band_ = 0, high_ = 0;
};

float midiHz(float note);
// Scales every sample so the loudest reaches `peak`.
void normalise(std::vector<float>& samples, float peak);

}  // namespace synth

// "click", "star1" to "star4" and "whoosh"; a few milliseconds of work.
std::vector<AudioClip> makeSoundEffects();

}  // namespace mz::platform
