/*
 * Builds each sound effect sample by sample: a clip starts silent, tones or filtered noise are
 * written under envelopes, and the finished samples are scaled to a fixed peak. Noise seeds are
 * constants, so the result repeats from run to run. A filter carries state between samples, so
 * tune comes before process, and the outputs read afterwards belong to that sample.
 */
#include "platform/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace mz::platform {
namespace synth {

// Zero would map to itself for ever, which is why the constructor turns a zero seed into 1.
uint32_t Noise::next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_;
}

Wavetable::Wavetable(std::initializer_list<float> harmonics) {
  // The extra entry at kSize repeats the start of the cycle, so at() can read index + 1 without
  // wrapping.
  for (int i = 0; i <= kSize; ++i) {
    const double phase = 2.0 * std::numbers::pi * i / kSize;
    double sum = 0.0;
    int n = 1;
    for (float amplitude : harmonics) sum += amplitude * std::sin(phase * n++);
    table_[i] = static_cast<float>(sum);
  }
}

const Wavetable& sineTable() {
  static const Wavetable table{1.0f};
  return table;
}

void Filter::tune(float cutoffHz, float resonance) {
  // The tangent runs to infinity at half the sample rate; the clamp stays short of it.
  const float nyquistSafe = std::clamp(cutoffHz, 10.0f, 0.45f * kSampleRate);
  const float g = std::tan(std::numbers::pi_v<float> * nyquistSafe / kSampleRate);
  k_ = 1.0f / std::max(resonance, 0.1f);
  a1_ = 1.0f / (1.0f + g * (g + k_));
  a2_ = g * a1_;
  a3_ = g * a2_;
}

void Filter::process(float in) {
  const float v3 = in - s2_;
  const float v1 = a1_ * s1_ + a2_ * v3;
  const float v2 = s2_ + a2_ * s1_ + a3_ * v3;
  // Each new state is twice the midpoint value less the old state. tune() leaves both states
  // alone, so the cutoff may move on every sample.
  s1_ = 2.0f * v1 - s1_;
  s2_ = 2.0f * v2 - s2_;
  low_ = v2;
  band_ = v1;
  high_ = in - k_ * v1 - v2;
}

// Twelve steps double the pitch: 69 gives 440 Hz, 84 gives 440 * 2^1.25, about 1046.5 Hz.
float midiHz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

void normalise(std::vector<float>& samples, float peak) {
  float loudest = 0.0f;
  for (float s : samples) loudest = std::max(loudest, std::abs(s));
  // Silence stays as it is, since there is no peak to divide by.
  if (loudest <= 0.0f) return;
  const float scale = peak / loudest;
  for (float& s : samples) s *= scale;
}

}  // namespace synth

namespace {

using synth::Filter;
using synth::Noise;

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

AudioClip monoClip(std::string name, float seconds) {
  AudioClip clip{std::move(name), 1, {}};
  clip.samples.assign(static_cast<size_t>(seconds * kSampleRate), 0.0f);
  return clip;
}

// A falling sine blip with a breath of filtered noise at its start.
AudioClip makeClick() {
  AudioClip clip = monoClip("click", 0.06f);
  Noise noise(7);
  Filter soften;
  soften.tune(3500.0f);
  float phase = 0.0f;
  for (size_t i = 0; i < clip.samples.size(); ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    // Phase is summed in cycles because the pitch moves, from 2300 Hz down towards 1400 Hz.
    phase += (1400.0f + 900.0f * std::exp(-t / 0.006f)) / kSampleRate;
    const float body = (1.0f - std::exp(-t / 0.0008f)) * std::exp(-t / 0.012f);
    soften.process(noise.bipolar());
    clip.samples[i] = body * std::sin(kTwoPi * phase) + 0.25f * std::exp(-t / 0.002f) * soften.low();
  }
  synth::normalise(clip.samples, 0.45f);
  return clip;
}

// A struck bell: partials at bell-like ratios, the higher ones dying sooner.
void addBell(std::vector<float>& out, float hz, float start, float level) {
  struct Partial {
    float ratio, amplitude, decay;
  };
  static constexpr Partial kPartials[] = {
      {1.0f, 1.0f, 1.1f}, {2.0f, 0.35f, 0.55f}, {2.76f, 0.2f, 0.3f}, {4.07f, 0.08f, 0.18f}};
  const size_t first = static_cast<size_t>(start * kSampleRate);
  const size_t attack = kSampleRate / 500;  // 2 ms
  for (const Partial& p : kPartials) {
    synth::Oscillator tone(synth::sineTable(), static_cast<double>(hz) * p.ratio);
    // Applied once per sample, this brings the envelope to 1/e after `decay` seconds.
    const float fall = std::exp(-1.0f / (p.decay * kSampleRate));
    float envelope = level * p.amplitude;
    for (size_t i = first; i < out.size() && envelope > 1e-5f; ++i, envelope *= fall) {
      const float rise = std::min(1.0f, static_cast<float>(i - first) / attack);
      out[i] += rise * envelope * tone.next();
    }
  }
}

// `number` must be 1 to 4, as it indexes kNotes.
AudioClip makeStar(int number) {
  static constexpr float kNotes[] = {79.0f, 84.0f, 88.0f, 91.0f};  // G5, C6, E6, G6
  const bool bonus = number == 4;
  AudioClip clip = monoClip("star" + std::to_string(number), bonus ? 2.2f : 1.7f);
  const float hz = synth::midiHz(kNotes[number - 1]);
  addBell(clip.samples, hz, 0.0f, 1.0f);
  addBell(clip.samples, hz * 1.5f, 0.07f, 0.3f);  // a fifth above, a moment later: sparkle
  if (bonus) {
    // Steps of four semitones: the third bell is an octave up, 0.36 s in.
    for (int i = 1; i <= 3; ++i) addBell(clip.samples, hz * std::pow(2.0f, i * 4.0f / 12.0f), 0.12f * i, 0.35f);
  }
  // End silently: the last few milliseconds fade out.
  const size_t fade = kSampleRate / 100;
  // The fundamental still has about a fifth of its level after 1.7 s, so a bare cut would click; i
  // = 0 silences the very last sample.
  for (size_t i = 0; i < fade; ++i) clip.samples[clip.samples.size() - 1 - i] *= static_cast<float>(i) / fade;
  synth::normalise(clip.samples, 0.5f);
  return clip;
}

// Noise through a band-pass whose centre rises and falls, panned from left to right.
AudioClip makeWhoosh() {
  constexpr float kSeconds = 0.45f;
  const size_t frames = static_cast<size_t>(kSeconds * kSampleRate);
  AudioClip clip{"whoosh", 2, std::vector<float>(2 * frames, 0.0f)};
  Noise noise(11);
  Filter band;
  for (size_t i = 0; i < frames; ++i) {
    const float u = static_cast<float>(i) / static_cast<float>(frames);
    // The exponent brings the peak forward: u^0.7 reaches 0.5 at u of about 0.37, where the centre
    // tops out at 2500 Hz.
    const float swell = std::sin(std::numbers::pi_v<float> * std::pow(u, 0.7f));
    band.tune(250.0f * std::pow(10.0f, swell), 0.9f);
    band.process(noise.bipolar());
    const float value = swell * swell * band.band();
    // Runs from 15 to 75 degrees; squared cosine and sine sum to 1, so power holds steady as the
    // sound moves.
    const float pan = std::numbers::pi_v<float> * (0.25f + (u - 0.5f) / 3.0f);
    clip.samples[2 * i] = value * std::cos(pan);
    clip.samples[2 * i + 1] = value * std::sin(pan);
  }
  synth::normalise(clip.samples, 0.45f);
  return clip;
}

}  // namespace

std::vector<AudioClip> makeSoundEffects() {
  std::vector<AudioClip> clips;
  clips.push_back(makeClick());
  for (int n = 1; n <= 4; ++n) clips.push_back(makeStar(n));
  clips.push_back(makeWhoosh());
  return clips;
}

}  // namespace mz::platform
