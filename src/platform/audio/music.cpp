/*
 * Composes 24 bars of mono music, one bar for each composeBar() call. Pad, bass, melody and
 * percussion are all added into one Score, where a note that runs past the end continues at the
 * beginning, so the repeat does not cut its tail. The last melody note and two seeded generators
 * carry over from bar to bar, which is why bars are written in order. take() writes the bars still
 * left, normalises the sum and hands the samples over; makeMusic() runs the whole job and can be
 * cancelled between bars.
 */
#include "platform/audio/music.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "platform/audio/synth.h"

namespace mz::platform {
namespace {

using synth::midiHz;

constexpr double kBeat = 0.75;  // 80 beats a minute
constexpr int kBeatsPerBar = 4;
constexpr double kBar = kBeat * kBeatsPerBar;
constexpr int kBars = 24;
constexpr int kBarsPerRound = 8;
constexpr double kEcho = 0.75 * kBeat;  // a dotted eighth
constexpr float kPi = std::numbers::pi_v<float>;
// 24 bars of 3 s make 72 s. The buffer is sized from kMusicSeconds, so a mismatch would leave a
// gap or an overlap where the music repeats.
static_assert(kBars * kBar == kMusicSeconds);

struct Chord {
  std::array<int, 4> pad;  // MIDI notes of the voicing
  int bass;
  std::array<int, 3> tones;  // the melody's resting notes over this chord
};
// Each chord holds for two bars, so the four fill one round of eight.
constexpr Chord kChords[] = {
    {{60, 64, 67, 71}, 36, {72, 76, 79}},  // Cmaj7
    {{57, 60, 64, 67}, 45, {69, 72, 76}},  // Am7
    {{53, 57, 60, 64}, 41, {69, 72, 76}},  // Fmaj7
    {{55, 59, 62, 64}, 43, {74, 76, 79}},  // G6
};
// C major pentatonic, A4 to C6: nothing in it clashes with the chords.
constexpr int kScale[] = {69, 72, 74, 76, 79, 81, 84};
constexpr int kScaleSize = static_cast<int>(std::size(kScale));

// Samples written round a circle.
class Score {
 public:
  explicit Score(size_t frames) : samples_(frames, 0.0f) {}

  // Adds `voice(t)` (t in seconds from the note's start) for `seconds` from `start`.
  template <class Voice>
  void add(double start, double seconds, Voice&& voice) {
    const size_t n = samples_.size();
    // Starts wrap as well as tails: an echo due at 72.5 s lands at 0.5 s.
    size_t index = static_cast<size_t>(start * kSampleRate) % n;
    const size_t count = static_cast<size_t>(seconds * kSampleRate);
    // The voice is called once per sample, in order; oscillators and decays keep their own state
    // and rely on that.
    for (size_t i = 0; i < count; ++i) {
      samples_[index] += voice(static_cast<float>(i) / kSampleRate);
      if (++index == n) index = 0;
    }
  }
  std::vector<float>& samples() { return samples_; }

 private:
  std::vector<float> samples_;
};

// 1 inside the note, easing to 0 over `fade` seconds at both ends of `length`.
float edges(float t, float length, float fade) {
  // The rise is linear and the fall a half cosine. With length 1 and fade 0.02, t = 0.99 gives out
  // = 0.5 and a level of 0.5; past the length it is 0.
  const float in = std::min(1.0f, t / fade);
  const float out = (length - t) / fade;
  if (out >= 1.0f) return in;
  return in * (0.5f - 0.5f * std::cos(kPi * std::max(out, 0.0f)));
}

// exp(-t / decay) one sample at a time.
class Decay {
 public:
  // `seconds` is the time to fall to 1/e, about 0.37. One multiplication a sample replaces an
  // exp() call.
  explicit Decay(float seconds) : fall_(std::exp(-1.0f / (seconds * kSampleRate))) {}
  float next() {
    const float value = level_;
    level_ *= fall_;
    return value;
  }

 private:
  float fall_;
  float level_ = 1.0f;
};

const synth::Wavetable& padTable() {
  static const synth::Wavetable table{1.0f, 0.3f, 0.12f, 0.05f, 0.02f};
  return table;
}

const synth::Wavetable& bassTable() {
  static const synth::Wavetable table{1.0f, 0.25f, 0.05f};
  return table;
}

// Two slightly detuned oscillators that swell in and fade slowly.
void addPad(Score& score, double start, float length, int note) {
  constexpr float kSwell = 1.2f, kRelease = 1.6f;
  for (const float detune : {-0.0015f, 0.0015f}) {
    synth::Oscillator tone(padTable(), midiHz(static_cast<float>(note)) * (1.0 + detune), 0.13 * note + detune * 100.0);
    // The release comes after `length`, so a 6 s pad sounds for 7.6 s and overlaps the swell of
    // the next chord.
    score.add(start, length + kRelease, [&](float t) {
      const float swell = t < kSwell ? 0.5f - 0.5f * std::cos(kPi * t / kSwell) : 1.0f;
      const float release = t > length ? 0.5f + 0.5f * std::cos(kPi * (t - length) / kRelease) : 1.0f;
      return 0.05f * swell * release * tone.next();
    });
  }
}

// The level settles from 0.2 at the strike towards 0.12 as the decay runs out.
void addBass(Score& score, double start, float length, int note) {
  synth::Oscillator tone(bassTable(), midiHz(static_cast<float>(note)));
  Decay settle(0.6f);
  score.add(start, length,
            [&](float t) { return 0.2f * (0.6f + 0.4f * settle.next()) * edges(t, length, 0.02f) * tone.next(); });
}

// A soft electric-piano note: bright at the strike, mellowing as it rings.
void addKey(Score& score, double start, float length, int note, float level) {
  struct Partial {
    float ratio, amplitude, decay;
  };
  // Higher partials die sooner, which gives the mellowing: the third falls to 1/e in 0.15 s, the
  // fundamental in 1.4 s.
  static constexpr Partial kPartials[] = {{1.0f, 1.0f, 1.4f}, {2.0f, 0.3f, 0.45f}, {3.0f, 0.08f, 0.15f}};
  const float hz = midiHz(static_cast<float>(note));
  const float ring = length + 0.25f;
  for (const Partial& p : kPartials) {
    synth::Oscillator tone(synth::sineTable(), static_cast<double>(hz) * p.ratio);
    Decay decay(p.decay);
    score.add(start, ring,
              [&](float t) { return level * p.amplitude * decay.next() * edges(t, ring, 0.005f) * tone.next(); });
  }
}

// The echoes are written as quieter notes, 0.5625 s and 1.125 s later at 28 and 8 percent of the
// level.
void addMelodyNote(Score& score, double start, float length, int note, float level) {
  addKey(score, start, length, note, 0.12f * level);
  addKey(score, start + kEcho, length, note, 0.12f * 0.28f * level);
  addKey(score, start + 2.0 * kEcho, length, note, 0.12f * 0.08f * level);
}

void addKick(Score& score, double start, float level) {
  constexpr float kLength = 0.5f;
  synth::Oscillator tone(synth::sineTable(), 120.0);
  Decay body(0.16f), drop(0.035f);
  score.add(start, kLength, [&](float t) {
    // The pitch drops from 120 Hz towards 48 Hz; after 0.035 s it is about 74 Hz.
    tone.setHz(48.0 + 72.0 * drop.next());
    return 0.28f * level * body.next() * edges(t, kLength, 0.003f) * tone.next();
  });
}

void addShaker(Score& score, double start, float level, synth::Noise& noise) {
  constexpr float kLength = 0.15f;
  synth::Filter air;
  air.tune(6000.0f);
  Decay decay(0.025f);
  score.add(start, kLength, [&](float t) {
    air.process(noise.bipolar());
    return 0.05f * level * decay.next() * edges(t, kLength, 0.003f) * air.high();
  });
}

// Each pattern below adds up to four beats, counting rests by their absolute length. {-1, 1, 2}
// rests for a beat, then starts notes at beats 1 and 2, counted from 0.
struct Rhythm {
  std::array<float, 4> beats;  // lengths in beats; negative is a rest; zero ends the pattern
};
constexpr Rhythm kCalm[] = {{{4}}, {{2, 2}}, {{-1, 1, 2}}, {{3, 1}}, {{-2, 2}}};
constexpr Rhythm kFlowing[] = {{{1, 1, 2}},          {{1.5f, 0.5f, 2}}, {{2, 1, 1}},
                               {{0.5f, 0.5f, 1, 2}}, {{-1, 1, 1, 1}},   {{1, 0.5f, 0.5f, 2}}};
constexpr Rhythm kPhraseEnd[] = {{{4}}, {{2, -2}}, {{3, -1}}};

template <size_t N>
const Rhythm& pick(const Rhythm (&choices)[N], synth::Noise& random) {
  return choices[random.below(static_cast<int>(N))];
}

int nearestTone(const Chord& chord, int from, synth::Noise& random) {
  std::array<int, 3> tones = chord.tones;
  // Sorted by distance from the previous note, and only the two nearest can be chosen. From 76
  // over tones 74, 76 and 79 the result is 76 or 74.
  std::sort(tones.begin(), tones.end(), [from](int a, int b) { return std::abs(a - from) < std::abs(b - from); });
  return tones[random.unit() < 0.7f ? 0 : 1];
}

int stepFrom(int note, synth::Noise& random) {
  // Single steps are listed twice to make them likelier than double ones. No step is zero, but the
  // clamp can repeat a note at either end of the scale: from 69, -2 stays on 69.
  static constexpr int kSteps[] = {-2, -1, -1, 1, 1, 2};
  // The search always succeeds, because every chord tone is in kScale and so is every result of
  // this function.
  const int at = static_cast<int>(std::find(std::begin(kScale), std::end(kScale), note) - std::begin(kScale));
  const int next = std::clamp(at + kSteps[random.below(6)], 0, kScaleSize - 1);
  return kScale[next];
}

// One bar of melody; returns the last note sung.
int addMelodyBar(Score& score, int bar, int previous, synth::Noise& random) {
  const int round = bar / kBarsPerRound;
  // Bars 3, 7, 11 and so on close a phrase, and so do the last two, 22 and 23.
  const bool phraseEnd = bar % 4 == 3 || bar >= kBars - 2;
  const Rhythm& rhythm =
      phraseEnd ? pick(kPhraseEnd, random) : (round == 0 ? pick(kCalm, random) : pick(kFlowing, random));
  // Bar 13 is bar 5 of its round, and 5 / 2 selects chord 2, Fmaj7.
  const Chord& chord = kChords[(bar % kBarsPerRound) / 2];
  double beat = 0.0;
  bool first = true;
  for (const float length : rhythm.beats) {
    if (length == 0.0f) break;
    if (length > 0.0f) {
      // A bar's first note lands on a chord tone and later ones move by scale steps; at a phrase
      // end every note is a chord tone.
      previous = first || phraseEnd ? nearestTone(chord, previous, random) : stepFrom(previous, random);
      const float level = first ? 1.0f : 0.75f + 0.25f * random.unit();
      addMelodyNote(score, bar * kBar + beat * kBeat, static_cast<float>(length * kBeat * 0.95), previous, level);
      first = false;
    }
    beat += std::abs(length);
  }
  return previous;
}

// The arrangement grows by round. Off-beat shakers play in every bar, and a kick opens each bar
// from bar 4. On-beat shakers and a second kick join from bar 8 and drop out for the last two
// bars.
void addPercussionBar(Score& score, int bar, synth::Noise& noise) {
  const int round = bar / kBarsPerRound;
  const bool closing = bar >= kBars - 2;
  const double start = bar * kBar;
  for (int eighth = 0; eighth < 2 * kBeatsPerBar; ++eighth) {
    const bool offBeat = eighth % 2 == 1;
    if (offBeat) {
      addShaker(score, start + eighth * kBeat / 2, closing ? 0.5f : 0.8f, noise);
    } else if (round > 0 && !closing) {
      addShaker(score, start + eighth * kBeat / 2, 0.4f, noise);
    }
  }
  if (round > 0 || bar >= 4) addKick(score, start, 1.0f);
  if (round > 0 && !closing) addKick(score, start + 2 * kBeat, 0.7f);
}

// Relaxed order is enough, since the flag announces no other data.
bool cancelled(const std::atomic<bool>* cancel) { return cancel && cancel->load(std::memory_order_relaxed); }

}  // namespace

// Melody and shaker draw from separate generators, so a change to the percussion does not alter
// the tune.
struct MusicComposer::State {
  Score score{static_cast<size_t>(kMusicSeconds * kSampleRate)};
  synth::Noise random{2024};
  synth::Noise noise{99};
  int melody = 76;
  int bar = 0;
};

MusicComposer::MusicComposer() : state_(std::make_unique<State>()) {}
MusicComposer::~MusicComposer() = default;

bool MusicComposer::done() const { return state_->bar >= kBars; }

void MusicComposer::composeBar() {
  if (done()) return;
  State& s = *state_;
  const int bar = s.bar++;
  const Chord& chord = kChords[(bar % kBarsPerRound) / 2];
  // A pad lasts two bars, as its chord does, so it is written only on even bars.
  if (bar % 2 == 0) {
    for (const int note : chord.pad) addPad(s.score, bar * kBar, static_cast<float>(2 * kBar), note);
  }
  addBass(s.score, bar * kBar, static_cast<float>(1.9 * kBeat), chord.bass);
  // In the middle round the second bass note is seven semitones up, a fifth: 36 becomes 43.
  addBass(s.score, bar * kBar + 2 * kBeat, static_cast<float>(1.9 * kBeat),
          bar / kBarsPerRound == 1 ? chord.bass + 7 : chord.bass);
  // The first two bars are an introduction without melody.
  if (bar >= 2) s.melody = addMelodyBar(s.score, bar, s.melody, s.random);
  addPercussionBar(s.score, bar, s.noise);
}

AudioClip MusicComposer::take() {
  while (!done()) composeBar();
  // Notes simply add up, so the level can be set only once every bar is in. The samples are then
  // moved out, which makes take() the composer's last call.
  synth::normalise(state_->score.samples(), 0.5f);
  return AudioClip{"music", 1, std::move(state_->score.samples())};
}

AudioClip makeMusic(const std::atomic<bool>* cancel) {
  MusicComposer composer;
  while (!composer.done()) {
    if (cancelled(cancel)) return AudioClip{"music", 1, {}};
    composer.composeBar();
  }
  return composer.take();
}

}  // namespace mz::platform
