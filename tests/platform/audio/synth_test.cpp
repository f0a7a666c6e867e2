/*
 * Judges generated sounds by measuring their samples: peak, loudness, rough pitch, and how they
 * begin, end and loop. The clip tests share one headless audio system, built before the first of
 * them with its music finished, and they only read from it. The filter and the cancelled music are
 * tested directly, without that system.
 */
#include "platform/audio/synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/audio/audio_system.h"
#include "platform/audio/music.h"

namespace mz::platform {
namespace {

// The range must lie inside the samples and count must not be zero. The sum is kept in double
// because over a minute of music a float total would grow too large to take in small squares
// exactly.
float rms(const std::vector<float>& samples, size_t from, size_t count) {
  double sum = 0.0;
  for (size_t i = from; i < from + count; ++i) sum += static_cast<double>(samples[i]) * samples[i];
  return static_cast<float>(std::sqrt(sum / static_cast<double>(count)));
}

// Rising zero crossings per second over the clip's first 0.2 s: its pitch, near enough.
float roughPitch(const AudioClip& clip) {
  // A fifth of a second, so the crossings are multiplied by 5 at the end: 88 of them read as 440
  // Hz, in steps of 5 Hz. The clip must have at least this many samples.
  const size_t count = kSampleRate / 5;
  int crossings = 0;
  for (size_t i = 1; i < count; ++i) {
    if (clip.samples[i - 1] < 0.0f && clip.samples[i] >= 0.0f) ++crossings;
  }
  return static_cast<float>(crossings) * 5.0f;
}

// Returns void because the fatal asserts need it. When one fails it leaves this helper only, and
// the calling test goes on.
void expectPlayable(const AudioClip& clip) {
  EXPECT_TRUE(clip.channels == 1 || clip.channels == 2) << clip.name;
  EXPECT_GT(clip.frames(), 0u) << clip.name;
  float peak = 0.0f;
  for (float s : clip.samples) {
    ASSERT_TRUE(std::isfinite(s)) << clip.name;
    ASSERT_LE(std::abs(s), 1.0f) << clip.name;
    peak = std::max(peak, std::abs(s));
  }
  EXPECT_GT(peak, 0.1f) << clip.name << " is nearly silent";
}

class GameClipsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Made once for the whole suite, so the music is not generated again for each test.
    audio = new AudioSystem(/*headless=*/true);
    audio->waitForMusic();
  }
  static void TearDownTestSuite() {
    delete audio;
    audio = nullptr;
  }
  static AudioSystem* audio;
};
// A static member needs this definition outside the class; it stays null until the suite is set
// up.
AudioSystem* GameClipsTest::audio = nullptr;

TEST_F(GameClipsTest, EveryNamedClipExistsAndStaysInRange) {
  for (const char* name : {"click", "star1", "star2", "star3", "star4", "whoosh", "music"}) {
    const AudioClip* clip = audio->findClip(name);
    ASSERT_NE(clip, nullptr) << name;
    expectPlayable(*clip);
  }
  EXPECT_TRUE(audio->isMusicReady());
  EXPECT_LT(audio->findClip("click")->seconds(), 0.15f);
  EXPECT_LT(audio->findClip("whoosh")->seconds(), 1.0f);
}

TEST_F(GameClipsTest, TheStarChimesRiseInPitch) {
  float previous = 0.0f;
  for (const char* name : {"star1", "star2", "star3", "star4"}) {
    const float pitch = roughPitch(*audio->findClip(name));
    // The first chime just needs a pitch above zero. After that each must be over 10% higher than
    // the last, so 500 Hz has to be followed by more than 550 Hz.
    EXPECT_GT(pitch, previous * 1.1f) << name;
    previous = pitch;
  }
}

TEST_F(GameClipsTest, SoundsStartAndEndQuietly) {
  // A sudden first or last sample is heard as a click.
  for (const char* name : {"click", "star1", "star2", "star3", "star4", "whoosh"}) {
    const AudioClip& clip = *audio->findClip(name);
    EXPECT_LT(std::abs(clip.samples.front()), 0.05f) << name;
    EXPECT_LT(std::abs(clip.samples.back()), 0.05f) << name;
  }
}

TEST_F(GameClipsTest, TheMusicLoopsForAMinuteWithoutASeam) {
  const AudioClip& music = *audio->findClip("music");
  EXPECT_GE(music.seconds(), 60.0f);
  const std::vector<float>& s = music.samples;
  // Across the join the wave moves no more than between neighbouring samples just before and after it.
  const size_t window = kSampleRate / 50;  // 20 ms
  float nearbyStep = 0.0f;
  for (size_t i = 1; i < window; ++i) {
    // Each pass takes one step from the beginning and one from the end. With i = 1 these are the
    // first two samples and the last two.
    nearbyStep = std::max({nearbyStep, std::abs(s[i] - s[i - 1]), std::abs(s[s.size() - i] - s[s.size() - i - 1])});
  }
  // When the music loops, the first sample follows the last, so this is the step heard at the
  // join.
  EXPECT_LE(std::abs(s.front() - s.back()), 1.5f * nearbyStep);
  // And what sounds before the join goes on sounding after it: no fade-out into a restart.
  const float end = rms(s, s.size() - window, window);
  const float start = rms(s, 0, window);
  EXPECT_GT(end, 0.02f);
  EXPECT_GT(start, 0.02f);
  // Larger over smaller, so the limit is the same whether the music gets louder or softer across
  // the join.
  EXPECT_LT(std::max(end, start) / std::min(end, start), 2.0f);
}

TEST_F(GameClipsTest, TheMusicIsCalmThroughout) {
  // No second of it is silent, and none is much louder than the whole.
  const std::vector<float>& s = audio->findClip("music")->samples;
  const float overall = rms(s, 0, s.size());
  // Goes through whole seconds; a remainder shorter than a second at the end is not measured.
  for (size_t from = 0; from + kSampleRate <= s.size(); from += kSampleRate) {
    const float local = rms(s, from, kSampleRate);
    EXPECT_GT(local, overall * 0.3f) << "second " << from / kSampleRate;
    EXPECT_LT(local, overall * 2.5f) << "second " << from / kSampleRate;
  }
}

TEST(MusicTest, CancellingLeavesItEmpty) {
  // The flag is set before the call, and the result must then be empty rather than partly written.
  std::atomic<bool> cancel{true};
  EXPECT_TRUE(makeMusic(&cancel).samples.empty());
}

TEST(SynthTest, FilterPassesLowsAndStopsHighs) {
  struct Case {
    float hz;
    bool passes;
  };
  for (const Case c : {Case{100.0f, true}, Case{8000.0f, false}}) {
    synth::Filter filter;
    // The tones lie at a tenth and at eight times this frequency. A filter that merely halves per
    // octave would leave about an eighth of the high tone, so the 0.05 limit asks for a steeper
    // one.
    filter.tune(1000.0f);
    float peak = 0.0f;
    for (int i = 0; i < kSampleRate / 10; ++i) {
      filter.process(std::sin(2.0f * 3.14159265f * c.hz * static_cast<float>(i) / kSampleRate));
      // The filter starts from rest, so the first half of the run is left out of the peak to let
      // it settle.
      if (i > kSampleRate / 20) peak = std::max(peak, std::abs(filter.low()));
    }
    if (c.passes) {
      EXPECT_GT(peak, 0.9f) << c.hz;
    } else {
      EXPECT_LT(peak, 0.05f) << c.hz;
    }
  }
}

}  // namespace
}  // namespace mz::platform
