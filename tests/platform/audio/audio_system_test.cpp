/*
 * Checks how audio sources and the audio system work together when there is no sound device. A
 * headless system is attached to a world; sources on that world's objects start sounds through it,
 * and it keeps a record of the plays that went ahead. Time moves only through update, so a test
 * decides when a sound ends and which time a play is stamped with. The music is made apart from
 * the other clips, on request, either by a thread or a piece per frame.
 */
#include "platform/audio/audio_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/world.h"

namespace mz::platform {
namespace {

// Drops volume and time, so the order of plays can be compared in a single expression.
std::vector<std::string> names(const std::vector<PlayedSound>& played) {
  std::vector<std::string> out;
  for (const PlayedSound& p : played) out.push_back(p.clip);
  return out;
}

class AudioSystemTest : public ::testing::Test {
 protected:
  AudioSystemTest() { audio.attach(world); }

  AudioSource& sourceOn(SceneObject& object, const char* clip) {
    AudioSource& source = object.addComponent<AudioSource>();
    source.setClip(clip);
    return source;
  }

  // The canvas lives in the world, so the world is declared first. Destruction runs the other way,
  // and the audio system goes while the world and its sources still exist.
  World world;
  AudioSystem audio{/*headless=*/true};
  SceneObject& canvas = world.create("Canvas");
};

TEST_F(AudioSystemTest, TheRecordKeepsPlaysInOrderUntilTakenOrCleared) {
  AudioSource& click = sourceOn(canvas, "click");
  SceneObject& star = world.create("OneStar", &canvas);
  AudioSource& chime = sourceOn(star, "star1");
  click.setVolume(0.5f);
  click.play();
  audio.update(0.25f);
  chime.play();
  click.play();

  const std::vector<PlayedSound>& played = audio.played();
  ASSERT_EQ(names(played), (std::vector<std::string>{"click", "star1", "click"}));
  EXPECT_FLOAT_EQ(played[0].volume, 0.5f);
  EXPECT_DOUBLE_EQ(played[0].time, 0.0);
  // A play is stamped with the sum of the update steps before it: 0 for the first click, 0.25 for
  // the chime. 0.25 is exact in binary, so going from float to double loses nothing.
  EXPECT_DOUBLE_EQ(played[1].time, 0.25);

  // Taking the record hands over its entries and empties it in one call; clearPlayRecord below
  // just drops them.
  EXPECT_EQ(names(audio.takePlayed()).size(), 3u);
  EXPECT_TRUE(audio.played().empty());
  chime.play();
  audio.clearPlayRecord();
  EXPECT_TRUE(audio.takePlayed().empty());
}

TEST_F(AudioSystemTest, HeadlessTheMusicIsMadeOnlyWhenAskedFor) {
  // Three seconds of updates alone must not set the music going.
  for (int i = 0; i < 30; ++i) audio.update(0.1f);
  EXPECT_FALSE(audio.isMusicReady());
  // The clip can be found before it is made, with no frames in it, so a source can name it early.
  EXPECT_EQ(audio.findClip("music")->frames(), 0u);
  // Enough by itself: it needs no startMusic before it.
  audio.waitForMusic();
  EXPECT_TRUE(audio.isMusicReady());
  EXPECT_GT(audio.findClip("music")->seconds(), 60.0f);
}

// Where there are no threads the music is written a bar a frame; either way it is the same music.
TEST(AudioSystemMusicTest, WithoutAThreadTheMusicIsWrittenOverFramesAndSoundsTheSame) {
  const AudioClip expected = makeMusic();
  AudioSystem inFrames(/*headless=*/true, MusicWork::InFrames);
  inFrames.startMusic();
  inFrames.update(0.016f);
  EXPECT_FALSE(inFrames.isMusicReady()) << "a frame writes one bar, not the whole music";
  // Starts at 1 to count the update above. The limit of 100 ends the loop if the music never gets
  // finished.
  int frames = 1;
  for (; frames < 100 && !inFrames.isMusicReady(); ++frames) inFrames.update(0.016f);
  EXPECT_TRUE(inFrames.isMusicReady());
  EXPECT_GT(frames, 10);
  // Compared without tolerance, so writing in pieces must yield exactly the samples that one call
  // to makeMusic does.
  EXPECT_EQ(inFrames.findClip("music")->samples, expected.samples);

  for (const MusicWork work : {MusicWork::InFrames, MusicWork::OnThread}) {
    AudioSystem audio(/*headless=*/true, work);
    audio.startMusic();
    audio.startMusic();  // a second start changes nothing
    audio.update(0.016f);
    // Called after a single update, when frame-by-frame work has only begun: the wait has to
    // complete the rest itself, or wait for the thread, depending on the mode.
    audio.waitForMusic();
    ASSERT_TRUE(audio.isMusicReady());
    EXPECT_EQ(audio.findClip("music")->samples, expected.samples) << static_cast<int>(work);
  }
}

TEST_F(AudioSystemTest, UnknownClipsPlayNothingAndAreNotRecorded) {
  // Setting an unknown name goes through; it is play that then does nothing.
  AudioSource& source = sourceOn(canvas, "fanfare");
  source.play();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(audio.played().empty());
}

TEST_F(AudioSystemTest, WithoutADeviceSoundsEndAfterTheirLength) {
  AudioSource& click = sourceOn(canvas, "click");
  AudioSource& music = sourceOn(canvas, "music");
  music.setLoop(true);
  click.play();
  music.play();
  const float clickSeconds = audio.findClip("click")->seconds();
  audio.update(clickSeconds * 0.5f);
  EXPECT_TRUE(click.isPlaying());
  // Together with the half above this makes one and a half lengths, safely past the end of the
  // click.
  audio.update(clickSeconds);
  EXPECT_FALSE(click.isPlaying());
  // 200 steps of 1/60 s are about 3.3 s, and the looping source must still count as playing after
  // them.
  for (int i = 0; i < 200; ++i) audio.update(1.0f / 60.0f);
  EXPECT_TRUE(music.isPlaying());
  music.stop();
  EXPECT_FALSE(music.isPlaying());
}

TEST_F(AudioSystemTest, SourcesPlayOnlyWhileEnabledAndShown) {
  SceneObject& panel = world.create("Panel", &canvas);
  AudioSource& source = sourceOn(panel, "whoosh");
  source.setLoop(true);
  panel.setActive(false);
  source.play();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(audio.played().empty());

  panel.setActive(true);
  source.play();
  EXPECT_TRUE(source.isPlaying());
  panel.setActive(false);  // hiding stops it
  EXPECT_FALSE(source.isPlaying());

  // The object is shown again but the source is disabled, so either condition is enough on its own
  // to refuse a play.
  panel.setActive(true);
  source.setEnabled(false);
  source.play();
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSystemTest, PlayOnAwakeStartsWhenShownAndIsOffByDefault) {
  SceneObject& star = world.create("TwoStar", &canvas);
  // Hidden before the sources are added, so that playOnAwake is already set when the object is
  // first shown with them.
  star.setActive(false);
  AudioSource& silent = sourceOn(star, "star2");
  AudioSource& eager = sourceOn(star, "star3");
  eager.setPlayOnAwake(true);
  EXPECT_FALSE(silent.playOnAwake());
  star.setActive(true);
  EXPECT_EQ(names(audio.takePlayed()), (std::vector<std::string>{"star3"}));
  EXPECT_FALSE(silent.isPlaying());
}

TEST_F(AudioSystemTest, ACopiedSourceHasItsOwnVoice) {
  AudioSource& original = sourceOn(canvas, "music");
  original.setLoop(true);
  original.setVolume(0.3f);
  // The copy takes over clip, volume and loop but not the voice. With a shared voice, starting or
  // stopping one source would do the same to the other, which the calls below rule out.
  SceneObject& copy = world.instantiate(canvas, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  AudioSource* copied = copy.getComponent<AudioSource>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->clip(), "music");
  EXPECT_FLOAT_EQ(copied->volume(), 0.3f);
  EXPECT_TRUE(copied->loop());
  copied->play();
  EXPECT_TRUE(copied->isPlaying());
  EXPECT_FALSE(original.isPlaying());
  original.play();
  copied->stop();
  EXPECT_TRUE(original.isPlaying());
}

TEST_F(AudioSystemTest, ChangingTheClipStopsTheOldSound) {
  AudioSource& source = sourceOn(canvas, "music");
  source.setLoop(true);
  source.play();
  source.setClip("music");  // the same clip: nothing changes
  EXPECT_TRUE(source.isPlaying());
  // A different clip stops the sound and does not carry on with the new one; that takes another
  // play.
  source.setClip("whoosh");
  EXPECT_FALSE(source.isPlaying());
}

TEST(AudioSystemLifetimeTest, SourcesOutlivingTheSystemAreHarmless) {
  World world;
  SceneObject& object = world.create("MusicControler");
  {
    AudioSystem audio(true);
    audio.attach(world);
    AudioSource& source = object.addComponent<AudioSource>();
    source.setClip("click");
    source.play();
    EXPECT_EQ(audioOf(world), &audio);
  }
  // The system must take itself out of the world when destroyed, so that the later play finds none
  // instead of reaching a dead object.
  EXPECT_EQ(audioOf(world), nullptr);
  AudioSource* source = object.getComponent<AudioSource>();
  source->play();
  EXPECT_FALSE(source->isPlaying());
  // The source is torn down after its system, so its cleanup has to manage without one.
  world.destroy(object);
  world.flushDestroyed();
}

TEST(AudioSystemClipsTest, AddingAClipOfABadShapeIsRefused) {
  AudioSystem audio(true);
  // Three samples do not divide into two-channel frames. The next clip's twelve samples do divide
  // by six, so there it is the channel count that is refused.
  audio.addClip(AudioClip{"odd", 2, {0.1f, 0.2f, 0.3f}});
  audio.addClip(AudioClip{"many", 6, std::vector<float>(12, 0.0f)});
  EXPECT_EQ(audio.findClip("odd"), nullptr);
  EXPECT_EQ(audio.findClip("many"), nullptr);
  audio.addClip(AudioClip{"beep", 1, {0.1f, 0.2f}});
  ASSERT_NE(audio.findClip("beep"), nullptr);
  EXPECT_EQ(audio.findClip("beep")->frames(), 2u);
}

}  // namespace
}  // namespace mz::platform
