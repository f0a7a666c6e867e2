/*
 * Checks the replay journal's bytes by writing journals in memory and reading them back, with no
 * engine or file. A writer is used in a fixed order: begin, then the events of a frame followed by
 * the frame call that closes it, then finish, which returns the bytes. The refusal tests spoil
 * such bytes and expect a problem text in place of a journal. Some of them put a matching checksum
 * back, because otherwise the checksum would refuse the bytes before the content is looked at.
 */
#include "app/journal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace mz::app {
namespace {

using Event = platform::Input::Event;
using Kind = Event::Kind;

// Every field gets a value of its own, so two that change places on the way show up. The saved
// state has one entry of each kind: a negative integer, a fraction, and a text with a letter
// outside ASCII.
JournalStart startOf(std::string version = "1.2.3") {
  JournalStart start;
  start.gameVersion = std::move(version);
  start.level = "Level_7";
  start.random = {0x1234'5678'9abc'def0ULL, 0x0fed'cba9'8765'4321ULL};
  start.time = {1.0f, 12.5, 13.25, 0.0125, 777};
  start.wallClockMicros = 1'766'000'000'000'000;
  start.savedState.emplace_back("TotalCoins", platform::PrefValue{platform::PrefKind::Int, -250});
  start.savedState.emplace_back("Volume", platform::PrefValue{platform::PrefKind::Float, 0, 0.75f});
  start.savedState.emplace_back("Name", platform::PrefValue{platform::PrefKind::Text, 0, 0, "Zoë"});
  return start;
}

// One frame with an event of every kind, one with only a new frame time, one with a clock jump.
std::vector<uint8_t> sampleJournal(const std::string& version = "1.2.3") {
  JournalWriter writer;
  writer.begin(startOf(version));
  // Events wait for the next frame call, so these sixteen all land in frame 0 and the two frames
  // after it have none.
  writer.event({Kind::Key, true, 17}, {});
  writer.event({Kind::Mouse, false, 2}, {});
  writer.event({Kind::Pointer, false, 0, 0, {10.5f, -3.0f}}, {});
  writer.event({Kind::Wheel, false, 0, 0, {0.0f, 1.0f}}, {});
  writer.event({Kind::Touch, true, 0, -9, {4.0f, 5.0f}}, {});
  writer.event({Kind::PadAdded, false, 0, 3}, {});
  writer.event({Kind::PadButton, true, 6, 3}, {});
  writer.event({Kind::PadAxis, false, 3, 3, {-0.5f, 0.0f}}, {});
  writer.event({Kind::PadRemoved, false, 0, 3}, {});
  writer.event({Kind::Button, true}, "Jump");
  writer.event({Kind::AxisSet, false, 0, 0, {0.25f, 0.0f}}, "Horizontal");
  writer.event({Kind::AxisSet, false, 0, 0, {-1.0f, 0.0f}}, "Horizontal");
  writer.event({Kind::Call, true, 0, 0, {2.0f, 0.0f}}, "//A\nFlag\nSet");
  writer.event({Kind::AppPause, true}, {});
  writer.event({Kind::AppFocus, false}, {});
  writer.event({Kind::ReleaseAll}, {});
  writer.frame(1.0f / 60.0f, std::nullopt);
  writer.frame(1.0f / 30.0f, std::nullopt);
  // The frame time repeats the one before; the reader must give it out again for this frame,
  // beside the clock jump.
  writer.frame(1.0f / 30.0f, -1'500);
  JournalEnd end;
  end.reason = JournalEnd::Reason::SceneLeft;
  end.hash = 0xfeed'beef'1234'5678ULL;
  end.completed = true;
  end.seconds = 41.25f;
  end.stars = 3;
  return writer.finish(end);
}

// Floating-point values are compared exactly, not within a tolerance: a frame time that came back
// slightly off would let a replay drift from its run.
TEST(JournalTest, ReadsBackWhatWasWritten) {
  const JournalRead read = readJournal(sampleJournal(), "1.2.3");
  ASSERT_TRUE(read.journal) << read.problem;
  const Journal& j = *read.journal;
  EXPECT_EQ(j.start.level, "Level_7");
  EXPECT_EQ(j.start.random.state, 0x1234'5678'9abc'def0ULL);
  EXPECT_EQ(j.start.time.physicsAccumulator, 0.0125);
  EXPECT_EQ(j.start.time.frameCount, 777u);
  EXPECT_EQ(j.start.wallClockMicros, 1'766'000'000'000'000);
  ASSERT_EQ(j.start.savedState.size(), 3u);
  EXPECT_EQ(j.start.savedState[0].second.intValue, -250);
  EXPECT_EQ(j.start.savedState[1].second.floatValue, 0.75f);
  EXPECT_EQ(j.start.savedState[2].second.text, "Zoë");

  ASSERT_EQ(j.frames.size(), 3u);
  EXPECT_EQ(j.frames[0].realSeconds, 1.0f / 60.0f);
  EXPECT_EQ(j.frames[1].realSeconds, 1.0f / 30.0f);
  EXPECT_EQ(j.frames[2].realSeconds, 1.0f / 30.0f);
  EXPECT_FALSE(j.frames[1].wallClockJumpMicros);
  EXPECT_EQ(j.frames[2].wallClockJumpMicros, -1'500);
  EXPECT_TRUE(j.frames[1].events.empty());
  const auto& events = j.frames[0].events;
  ASSERT_EQ(events.size(), 16u);
  EXPECT_EQ(events[0].event.code, 17);
  EXPECT_TRUE(events[0].event.down);
  EXPECT_EQ(events[2].event.value.x, 10.5f);
  EXPECT_EQ(events[4].event.id, -9);
  EXPECT_EQ(events[7].event.code, 3);
  EXPECT_EQ(events[7].event.value.x, -0.5f);
  EXPECT_EQ(events[9].name, "Jump");
  EXPECT_EQ(events[11].name, "Horizontal");  // the second use of a name goes by its index
  EXPECT_EQ(events[11].event.value.x, -1.0f);
  EXPECT_EQ(events[12].name, "//A\nFlag\nSet");
  EXPECT_EQ(events[12].event.kind, Kind::Call);
  EXPECT_EQ(events[15].event.kind, Kind::ReleaseAll);

  EXPECT_EQ(j.end.reason, JournalEnd::Reason::SceneLeft);
  EXPECT_EQ(j.end.hash, 0xfeed'beef'1234'5678ULL);
  EXPECT_TRUE(j.end.completed);
  EXPECT_EQ(j.end.seconds, 41.25f);
  EXPECT_EQ(j.end.stars, 3);
}

// The checksum over everything before it again, as a damaged file that was re-summed would carry.
void resum(std::vector<uint8_t>& bytes) {
  // Takes off the old 8-byte sum first, so the bytes must number at least 8; the new sum covers
  // the rest and follows it, low byte first.
  bytes.resize(bytes.size() - 8);
  const uint64_t sum = fnv1a(bytes);
  for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<uint8_t>(sum >> (8 * i)));
}

// What follows the frames: the end mark, the frame count, the reason, the hash, the completed
// flag, the clock, the stars and the ghost's sample count (none).
constexpr size_t kEndBytes = 1 + 1 + 1 + 8 + 1 + 4 + 1 + 1;

// Kept this small so that offsets from the back are known: the event is a single byte right before
// the end record. The default end and the lack of ghost samples keep that record at kEndBytes, 18
// bytes.
std::vector<uint8_t> oneEventJournal() {
  JournalWriter writer;
  writer.begin(startOf());
  writer.event({Kind::ReleaseAll}, {});
  writer.frame(0.02f, std::nullopt);
  return writer.finish({});
}

// A case spoils its own copy of the sample, or replaces it outright; message need only be part of
// the problem text.
struct Refusal {
  const char* what;
  std::function<void(std::vector<uint8_t>&)> spoil;
  const char* message;
};

TEST(JournalTest, RefusesWhatItDidNotWrite) {
  // The message tells which check refused. A new format number in byte 4 also breaks the checksum,
  // yet the format must be named, so that check has to come first. In the same way 12 bytes are
  // reported as cut short, not as a wrong sum.
  const Refusal cases[] = {
      {"empty", [](auto& b) { b.clear(); }, "not a Mazeline replay"},
      {"a picture",
       [](auto& b) {
         b.assign({0x89, 'P', 'N', 'G', 13, 10, 26, 10, 0, 0, 0, 13});
       },
       "not a Mazeline replay"},
      {"another format", [](auto& b) { b[4] = 2; }, "format 2"},
      {"cut after the header", [](auto& b) { b.resize(12); }, "cut short"},
      {"cut in half", [](auto& b) { b.resize(b.size() / 2); }, "checksum"},
      {"last byte lost", [](auto& b) { b.pop_back(); }, "checksum"},
      {"one bit flipped", [](auto& b) { b[b.size() / 2] ^= 0x10; }, "checksum"},
      {"trailing bytes", [](auto& b) { b.push_back(0); }, "checksum"},
      {"unknown event kind, re-summed",
       [](auto& b) {
         b = oneEventJournal();
         // Counted from the back: 8 bytes of checksum, 18 of end record, then the event, which is
         // the 27th byte from the end.
         b[b.size() - 8 - kEndBytes - 1] = 0xEE;  // the frame's only event, just before the end
         resum(b);
       },
       "damaged"},
      {"frame time not a number, re-summed",
       [](auto& b) {
         b = oneEventJournal();
         // 0.02f is 3C A3 D7 0A from the high byte down. With 7F in front, the top bit of A3
         // completes an exponent of all ones and the rest is not zero, which makes it not a
         // number; another frame time might give a finite value here.
         b[b.size() - 8 - kEndBytes - 3] = 0x7f;  // the high byte of the frame time: not a number
         resum(b);
       },
       "damaged"},
      {"cut short, re-summed",
       [](auto& b) {
         // Twelve bytes are the checksum and the last four of the end record. The eight zeros
         // added next only fill the place of the sum that resum takes off.
         b.resize(b.size() - 12);
         b.resize(b.size() + 8);
         resum(b);
       },
       "damaged"},
  };
  for (const Refusal& c : cases) {
    std::vector<uint8_t> bytes = sampleJournal();
    c.spoil(bytes);
    const JournalRead read = readJournal(bytes, "1.2.3");
    EXPECT_FALSE(read.journal) << c.what;
    EXPECT_NE(read.problem.find(c.message), std::string::npos) << c.what << ": " << read.problem;
  }
}

TEST(JournalTest, RefusesAnotherGameVersionUnlessAnyWillDo) {
  const std::vector<uint8_t> bytes = sampleJournal("0.0.9");
  const JournalRead refused = readJournal(bytes, "1.2.3");
  EXPECT_FALSE(refused.journal);
  EXPECT_NE(refused.problem.find("recorded by Mazeline 0.0.9"), std::string::npos) << refused.problem;
  // An empty version accepts a journal from any game version, so the same bytes are read now.
  EXPECT_TRUE(readJournal(bytes, "").journal);
}

// A minute of a pilot's play: both movement axes written every frame at 60 fps, a pointer drag
// for the camera every other frame, and the ghost's track.
TEST(JournalTest, AMinuteOfPlayStaysUnder100KB) {
  JournalWriter writer;
  writer.begin(startOf());
  for (int frame = 0; frame < 3600; ++frame) {
    // The value changes from frame to frame, running from 0 to 0.699 and starting over, while the
    // other axis stays at 1, so the size covers both a moving and a steady input.
    writer.event({Kind::AxisSet, false, 0, 0, {0.001f * static_cast<float>(frame % 700), 0.0f}}, "Horizontal");
    writer.event({Kind::AxisSet, false, 0, 0, {1.0f, 0.0f}}, "Vertical");
    if (frame % 2 == 0)
      writer.event({Kind::Pointer, false, 0, 0, {900.0f + static_cast<float>(frame % 50), 300.0f}}, {});
    writer.frame(1.0f / 60.0f, std::nullopt);
    // Every third frame gives 3600 / 3 = 1200 samples, 20 for each second of play.
    if (frame % 3 == 0) writer.ghost({static_cast<float>(frame) / 60.0f, {1.0f, -2.0f, 3.0f}, 0.5f});
  }
  const std::vector<uint8_t> bytes = writer.finish({});
  // 102400 bytes over 3600 frames leave about 28 bytes a frame, with the start, the ghost and the
  // end included.
  EXPECT_LT(bytes.size(), 100u * 1024u);
  const JournalRead read = readJournal(bytes, "1.2.3");
  ASSERT_TRUE(read.journal) << read.problem;
  EXPECT_EQ(read.journal->frames.size(), 3600u);
  EXPECT_EQ(read.journal->ghost.size(), 1200u);
}

TEST(JournalTest, AFrameOfTooManyEventsStopsTheRecording) {
  JournalWriter writer;
  writer.begin(startOf());
  // No frame call comes between, so all the events pile up in one frame. The bound of 5000 ends
  // the loop even if the writer keeps accepting, and the test then fails instead of hanging.
  for (int i = 0; i < 5000 && writer.active(); ++i) writer.event({Kind::Key, true, 3}, {});
  EXPECT_FALSE(writer.active());
  // Tells a recording that stopped at its limit from one that is merely not active.
  EXPECT_TRUE(writer.full());
}

}  // namespace
}  // namespace mz::app
