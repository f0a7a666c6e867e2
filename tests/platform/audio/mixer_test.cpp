/*
 * Tests the mixer alone, on clips with so few and simple samples that the output can be predicted.
 * A test creates a voice, starts it on a clip and asks for blocks one after another; position and
 * volume carry over from block to block, and a stop or volume change shows in the block that
 * follows. The output is interleaved stereo, so frame i has its left sample at 2 * i and its right
 * one at 2 * i + 1.
 */
#include "platform/audio/mixer.h"

#include <gtest/gtest.h>

#include <vector>

namespace mz::platform {
namespace {

AudioClip constant(float value, size_t frames, int channels = 1) {
  return AudioClip{"constant", channels, std::vector<float>(frames * channels, value)};
}

class MixerTest : public ::testing::Test {
 protected:
  // One block of `frames` interleaved stereo frames.
  std::vector<float> block(size_t frames) {
    std::vector<float> out(2 * frames, 123.0f);  // mix must overwrite, not add to, what was there
    mixer.mix(out.data(), frames);
    return out;
  }
  VoiceId voiceWith(const AudioClip& clip, float volume, bool loop) {
    const VoiceId v = mixer.createVoice();
    // The mixer is given the clip's address, so the caller's clip must stay alive while the voice
    // plays; a temporary would be gone after this call.
    mixer.start(v, &clip, volume, loop);
    return v;
  }

  Mixer mixer;
};

TEST_F(MixerTest, SumsVoicesAndClipsTheTotal) {
  struct Case {
    float a, b, volumeB, expected;
  };
  // Volume is applied before summing, as in 0.4 + 0.8 * 0.5 = 0.8, and the limit after it: 0.7 +
  // 0.6 = 1.3 comes out as 1.
  const Case cases[] = {
      {0.3f, 0.5f, 1.0f, 0.8f}, {0.7f, 0.6f, 1.0f, 1.0f}, {-0.7f, -0.6f, 1.0f, -1.0f}, {0.4f, 0.8f, 0.5f, 0.8f}};
  for (const Case& c : cases) {
    // A fresh mixer per case, since voices left over from the last one would add to the sum and
    // point to clips that have gone out of scope.
    mixer = Mixer{};
    const AudioClip clipA = constant(c.a, 64), clipB = constant(c.b, 64);
    voiceWith(clipA, 1.0f, false);
    voiceWith(clipB, c.volumeB, false);
    const std::vector<float> out = block(32);
    for (float sample : out) ASSERT_FLOAT_EQ(sample, c.expected) << c.a << " + " << c.b;
  }
}

TEST_F(MixerTest, MonoFeedsBothSidesAndStereoKeepsThemApart) {
  const AudioClip mono = constant(0.25f, 8);
  const AudioClip stereo{"stereo", 2, {0.5f, -0.5f, 0.5f, -0.5f, 0.5f, -0.5f, 0.5f, -0.5f}};
  voiceWith(mono, 1.0f, false);
  voiceWith(stereo, 1.0f, false);
  const std::vector<float> out = block(4);
  // Left is 0.25 + 0.5 = 0.75 and right is 0.25 - 0.5 = -0.25.
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(out[2 * i], 0.75f);
    EXPECT_FLOAT_EQ(out[2 * i + 1], -0.25f);
  }
}

TEST_F(MixerTest, AStoppedVoiceFadesWithinOneBlockThenAddsNothing) {
  const AudioClip clip = constant(0.5f, 4096);
  const VoiceId v = voiceWith(clip, 1.0f, true);
  block(64);
  mixer.stop(v);
  // The voice counts as stopped at once, although the next block still carries its fade.
  EXPECT_FALSE(mixer.isPlaying(v));
  const std::vector<float> fade = block(64);
  EXPECT_GT(fade.front(), 0.45f);
  EXPECT_LT(fade.back(), 0.02f);
  // Two samples back is the same side one frame earlier, so this checks that neither side ever
  // rises during the fade; the small margin allows for rounding.
  for (size_t i = 2; i < fade.size(); ++i) EXPECT_LE(fade[i], fade[i - 2] + 1e-6f);
  for (float sample : block(64)) ASSERT_EQ(sample, 0.0f);
}

TEST_F(MixerTest, LoopingWrapsAndOneShotsEnd) {
  const AudioClip ramp{"ramp", 1, {0.1f, 0.2f, 0.3f, 0.4f}};
  const VoiceId looping = voiceWith(ramp, 1.0f, true);
  // Ten frames of a four-sample loop are two passes and two samples, so the next block begins at
  // the third sample, 0.3.
  std::vector<float> out = block(10);
  const float expected[] = {0.1f, 0.2f, 0.3f, 0.4f, 0.1f, 0.2f, 0.3f, 0.4f, 0.1f, 0.2f};
  for (size_t i = 0; i < 10; ++i) EXPECT_FLOAT_EQ(out[2 * i], expected[i]) << i;
  EXPECT_TRUE(mixer.isPlaying(looping));

  mixer.setLoop(looping, false);
  out = block(10);  // plays out the rest of this pass, then ends
  EXPECT_FLOAT_EQ(out[0], 0.3f);
  EXPECT_FLOAT_EQ(out[2], 0.4f);
  EXPECT_FLOAT_EQ(out[4], 0.0f);
  EXPECT_FALSE(mixer.isPlaying(looping));
}

TEST_F(MixerTest, VolumeChangesGlideAcrossABlock) {
  const AudioClip clip = constant(1.0f, 1024);
  const VoiceId v = voiceWith(clip, 1.0f, true);
  mixer.setVolume(v, 0.2f);
  const std::vector<float> glide = block(100);
  // Nothing was mixed before the change, yet the glide begins at the volume given to start.
  EXPECT_GT(glide.front(), 0.95f);
  EXPECT_NEAR(glide.back(), 0.2f, 1e-4);
  // 100 frames are 200 samples, so index 100 is the left side of frame 50: 1.0 - 0.5 * 0.8 = 0.6.
  EXPECT_NEAR(glide[100], 0.6f, 0.01f);  // half-way through the block
  for (float sample : block(16)) ASSERT_NEAR(sample, 0.2f, 1e-5);
}

TEST_F(MixerTest, AdvancingWithoutADeviceEndsOneShotsAndWrapsLoops) {
  const AudioClip clip = constant(0.5f, 480);
  const VoiceId oneShot = voiceWith(clip, 1.0f, false);
  const VoiceId looping = voiceWith(clip, 1.0f, true);
  // One frame short of the clip's 480, so the single frame after it lands exactly on the end.
  mixer.advance(479);
  EXPECT_TRUE(mixer.isPlaying(oneShot));
  mixer.advance(1);
  EXPECT_FALSE(mixer.isPlaying(oneShot));
  // More than 200 passes of the clip in one call, so the position has to wrap many times and not
  // just once.
  mixer.advance(100000);
  EXPECT_TRUE(mixer.isPlaying(looping));
}

TEST_F(MixerTest, AnEmptyClipEndsAOneShotAndKeepsALoopWaiting) {
  // Not const, because its samples are filled in later while the looping voice already holds its
  // address.
  AudioClip pending{"music", 1, {}};
  const VoiceId oneShot = voiceWith(pending, 1.0f, false);
  const VoiceId waiting = voiceWith(pending, 1.0f, true);
  for (float sample : block(32)) ASSERT_EQ(sample, 0.0f);
  EXPECT_FALSE(mixer.isPlaying(oneShot));
  EXPECT_TRUE(mixer.isPlaying(waiting));
  pending.samples.assign(16, 0.25f);  // the samples arrive
  EXPECT_FLOAT_EQ(block(4)[0], 0.25f);
}

TEST_F(MixerTest, ReleasedVoicesAreGoneForOldIds) {
  const AudioClip clip = constant(0.5f, 64);
  const VoiceId first = voiceWith(clip, 1.0f, true);
  mixer.releaseVoice(first);
  const VoiceId reused = voiceWith(clip, 1.0f, true);
  // The slot is used again, so both ids have the same index. The mixer must still tell them apart,
  // or stopping the old id would silence the new voice.
  EXPECT_EQ(reused.index, first.index);
  EXPECT_FALSE(mixer.isPlaying(first));
  mixer.stop(first);  // an old id touches nothing
  EXPECT_TRUE(mixer.isPlaying(reused));
  EXPECT_FALSE(mixer.isPlaying(VoiceId{}));
}

}  // namespace
}  // namespace mz::platform
