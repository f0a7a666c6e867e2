/*
 * Records a level run as a compact byte stream and reads it back with strict checks. JournalWriter
 * takes begin first, then for each frame its events followed by frame, with ghost samples in
 * between, and finish closes a copy with the end record and a checksum. The bytes go through Out,
 * which stops at a budget, and come back through In, which remembers the first failure.
 * readJournal checks magic, format, checksum and game version before it parses start, frames, end
 * and ghost. The write and read functions mirror each other field by field, so a change to one
 * needs the same change in the other.
 */
#include "app/journal.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace mz::app {
namespace {

using Event = platform::Input::Event;
using Kind = Event::Kind;

// A frame record's first byte.
constexpr uint8_t kNewSeconds = 1;
constexpr uint8_t kClockSet = 2;
constexpr uint8_t kHasEvents = 4;
// Shares no bit with the frame flags, so the reader can tell the end record from a frame by this
// one byte.
constexpr uint8_t kEndOfFrames = 0x80;

// Limits the reader holds a file to, so a wrong count is refused before it leads to a huge
// allocation. The writer keeps to the name and event limits as well.
constexpr size_t kMaxText = 4096;
constexpr size_t kMaxSavedKeys = 100000;
constexpr size_t kMaxNames = 256;
constexpr uint32_t kMaxEventsPerFrame = 4096;
constexpr uint64_t kMaxFrames = 10'000'000;
constexpr int kMouseButtons = 3, kPadButtons = 7, kPadAxes = 4;
// Clock, three position coordinates and yaw, four bytes each.
constexpr size_t kGhostSampleBytes = 5 * 4;

// Appends values to a borrowed byte vector up to a budget. Once a byte does not fit, ok() stays
// false, so a caller can write a whole record and test once at the end.
class Out {
 public:
  Out(std::vector<uint8_t>& bytes, size_t budget) : bytes_(bytes), budget_(budget) {}
  bool ok() const { return ok_; }
  void u8(uint8_t v) {
    if (bytes_.size() >= budget_) {
      ok_ = false;
      return;
    }
    bytes_.push_back(v);
  }
  // Seven bits per byte, lowest first, with the top bit set while more follow: 300 becomes 0xAC
  // 0x02.
  void varint(uint64_t v) {
    while (v >= 0x80) {
      u8(static_cast<uint8_t>(v | 0x80));
      v >>= 7;
    }
    u8(static_cast<uint8_t>(v));
  }
  // Interleaves the signs so that small negative numbers stay short: 0, -1, 1, -2 become 0, 1, 2,
  // 3. A plain cast would make -1 take ten bytes.
  void svarint(int64_t v) { varint((static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63)); }
  // Lowest byte first by shifting, so the file does not depend on the machine's byte order.
  void u64(uint64_t v) {
    for (int i = 0; i < 8; ++i) u8(static_cast<uint8_t>(v >> (8 * i)));
  }
  // Stores the exact bits, since a rounded value could make a replay drift from the recorded run.
  void f32(float v) {
    const auto bits = std::bit_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) u8(static_cast<uint8_t>(bits >> (8 * i)));
  }
  void f64(double v) { u64(std::bit_cast<uint64_t>(v)); }
  void text(std::string_view s) {
    varint(s.size());
    for (char c : s) u8(static_cast<uint8_t>(c));
  }

 private:
  std::vector<uint8_t>& bytes_;
  size_t budget_;
  bool ok_ = true;
};

// Reads what Out wrote. A failed read sets ok_ to false for good and reading past the end yields
// 0, so callers can read several fields and test ok() once, before they rely on the values.
class In {
 public:
  explicit In(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  bool ok() const { return ok_; }
  size_t left() const { return bytes_.size() - at_; }
  void fail() { ok_ = false; }
  uint8_t u8() {
    if (at_ >= bytes_.size()) {
      ok_ = false;
      return 0;
    }
    return bytes_[at_++];
  }
  uint64_t varint() {
    uint64_t v = 0;
    // Ten groups of seven bits cover 64 bits. A tenth byte that still announces another one is a
    // failure.
    for (int shift = 0; shift < 64 && ok_; shift += 7) {
      const uint8_t b = u8();
      v |= static_cast<uint64_t>(b & 0x7f) << shift;
      if ((b & 0x80) == 0) return v;
    }
    ok_ = false;
    return 0;
  }
  int64_t svarint() {
    const uint64_t v = varint();
    // Undoes the interleaving: 3 gives 1 ^ -1, which is -2.
    return static_cast<int64_t>(v >> 1) ^ -static_cast<int64_t>(v & 1);
  }
  uint64_t u64() {
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= static_cast<uint64_t>(u8()) << (8 * i);
    return v;
  }
  float f32() {
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(u8()) << (8 * i);
    const float v = std::bit_cast<float>(bits);
    // Refusing NaN and infinity here matters to the range checks further on, because a comparison
    // with NaN is false and would let it through.
    if (!std::isfinite(v)) ok_ = false;
    return v;
  }
  double f64() {
    const double v = std::bit_cast<double>(u64());
    if (!std::isfinite(v)) ok_ = false;
    return v;
  }
  std::string text() {
    const uint64_t size = varint();
    // Checked before the string is built, so a damaged length neither reads past the end nor
    // allocates more than kMaxText.
    if (size > kMaxText || size > left()) {
      ok_ = false;
      return {};
    }
    std::string s(reinterpret_cast<const char*>(bytes_.data() + at_), static_cast<size_t>(size));
    at_ += static_cast<size_t>(size);
    return s;
  }
  bool flag() {
    const uint8_t v = u8();
    // Any byte but 0 and 1 is an error, so a boolean has one valid spelling.
    if (v > 1) ok_ = false;
    return v == 1;
  }

 private:
  std::span<const uint8_t> bytes_;
  size_t at_ = 0;
  bool ok_ = true;
};

void writeStart(Out& out, const JournalStart& start) {
  // The magic and the two format bytes come first, at fixed places, so readJournal can judge them
  // before it knows the rest of the layout.
  for (char c : kJournalMagic) out.u8(static_cast<uint8_t>(c));
  out.u8(kJournalFormat & 0xff);
  out.u8(kJournalFormat >> 8);
  // The version precedes the other fields so that a mismatch can be reported before they are
  // parsed.
  out.text(start.gameVersion);
  out.text(start.level);
  out.u64(start.random.state);
  out.u64(start.random.increment);
  out.f32(start.time.timeScale);
  out.f64(start.time.gameTime);
  out.f64(start.time.realTime);
  out.f64(start.time.physicsAccumulator);
  out.varint(start.time.frameCount);
  out.svarint(start.wallClockMicros);
  out.varint(start.savedState.size());
  for (const auto& [key, value] : start.savedState) {
    out.text(key);
    out.u8(static_cast<uint8_t>(value.kind));
    if (value.kind == platform::PrefKind::Int) out.svarint(value.intValue);
    if (value.kind == platform::PrefKind::Float) out.f32(value.floatValue);
    if (value.kind == platform::PrefKind::Text) out.text(value.text);
  }
}

// The event's fields that its kind uses; the name by its index (a new one spelled out once).
void writeEvent(Out& out, const Event& e, int name, std::string_view spelled) {
  out.u8(static_cast<uint8_t>(e.kind));
  const auto writeName = [&] {
    out.varint(static_cast<uint64_t>(name));
    // The first use of a name writes its index and its text, later uses the index alone. The
    // reader recognizes a new name by an index equal to the number of names it already has.
    if (!spelled.empty()) out.text(spelled);
  };
  switch (e.kind) {
    case Kind::Key:
    case Kind::Mouse:
      out.varint(static_cast<uint64_t>(e.code));
      out.u8(e.down);
      break;
    case Kind::Pointer:
    case Kind::Wheel:
      out.f32(e.value.x);
      out.f32(e.value.y);
      break;
    case Kind::Touch:
      out.svarint(e.id);
      out.u8(e.down);
      out.f32(e.value.x);
      out.f32(e.value.y);
      break;
    case Kind::PadAdded:
    case Kind::PadRemoved:
      out.svarint(e.id);
      break;
    case Kind::PadButton:
      out.svarint(e.id);
      out.varint(static_cast<uint64_t>(e.code));
      out.u8(e.down);
      break;
    case Kind::PadAxis:
      out.svarint(e.id);
      out.varint(static_cast<uint64_t>(e.code));
      out.f32(e.value.x);
      break;
    case Kind::Button:
      writeName();
      out.u8(e.down);
      break;
    case Kind::AxisSet:
      writeName();
      out.f32(e.value.x);
      break;
    case Kind::Call:
      writeName();
      out.u8(e.down);
      out.f32(e.value.x);
      break;
    case Kind::AppPause:
    case Kind::AppFocus:
      out.varint(static_cast<uint64_t>(e.code));
      out.u8(e.down);
      break;
    case Kind::UiPointer:
      out.varint(static_cast<uint64_t>(e.code));
      out.svarint(e.id);
      out.f32(e.value.x);
      out.f32(e.value.y);
      break;
    case Kind::ReleaseAll:
      break;
  }
}

void writeEnd(Out& out, const JournalEnd& end, uint32_t frames, const std::vector<level::GhostSample>& ghost) {
  out.u8(kEndOfFrames);
  // Repeats the number of frames so the reader can compare it with what it parsed.
  out.varint(frames);
  out.u8(static_cast<uint8_t>(end.reason));
  out.u64(end.hash);
  out.u8(end.completed);
  out.f32(end.seconds);
  out.u8(static_cast<uint8_t>(end.stars));
  out.varint(ghost.size());
  for (const level::GhostSample& sample : ghost) {
    out.f32(sample.clock);
    for (int i = 0; i < 3; ++i) out.f32(sample.position[i]);
    out.f32(sample.yaw);
  }
}

bool readGhost(In& in, std::vector<level::GhostSample>& ghost) {
  const uint64_t count = in.varint();
  // The first test bounds the count, which keeps the multiplication in the second from
  // overflowing. 1000 samples need 20000 bytes still unread.
  if (count > JournalWriter::kMaxGhostSamples || count * kGhostSampleBytes > in.left()) return false;
  ghost.resize(static_cast<size_t>(count));
  // Starting at zero also refuses a negative first clock. Equal clocks are allowed.
  float last = 0.0f;
  for (level::GhostSample& sample : ghost) {
    sample.clock = in.f32();
    for (int i = 0; i < 3; ++i) sample.position[i] = in.f32();
    sample.yaw = in.f32();
    if (sample.clock < last) return false;  // the level clock only runs forward
    last = sample.clock;
  }
  return in.ok();
}

// Kinds with a value above UiPointer are refused, so one added after it needs this bound moved.
bool validKind(uint8_t kind) { return kind <= static_cast<uint8_t>(Kind::UiPointer); }

bool readEvent(In& in, std::vector<std::string>& names, JournalEvent& out) {
  const uint8_t kind = in.u8();
  if (!validKind(kind)) return false;
  Event& e = out.event;
  e = Event{static_cast<Kind>(kind)};
  // The limit is exclusive: code(3) accepts 0 to 2. A value out of range marks the input as
  // failed, and the in.ok() at the end of readEvent turns that into a refusal.
  const auto code = [&](uint64_t limit) {
    const uint64_t v = in.varint();
    if (v >= limit) in.fail();
    return static_cast<int>(v);
  };
  const auto readName = [&] {
    const uint64_t index = in.varint();
    // An index one past the known names introduces a new one. With two names known, 2 is followed
    // by its text, 0 and 1 refer back, and 3 fails below. Once kMaxNames are known, no further
    // name is accepted.
    if (index == names.size() && names.size() < kMaxNames) {
      std::string name = in.text();
      if (name.empty()) in.fail();
      names.push_back(std::move(name));
    }
    if (index >= names.size()) {
      in.fail();
      return;
    }
    out.name = names[static_cast<size_t>(index)];
  };
  switch (e.kind) {
    case Kind::Key:
      e.code = code(platform::kKeyCount);
      e.down = in.flag();
      break;
    case Kind::Mouse:
      e.code = code(kMouseButtons);
      e.down = in.flag();
      break;
    case Kind::Pointer:
    case Kind::Wheel:
      e.value.x = in.f32();
      e.value.y = in.f32();
      break;
    case Kind::Touch:
      e.id = in.svarint();
      e.down = in.flag();
      e.value.x = in.f32();
      e.value.y = in.f32();
      break;
    case Kind::PadAdded:
    case Kind::PadRemoved:
      e.id = in.svarint();
      break;
    case Kind::PadButton:
      e.id = in.svarint();
      e.code = code(kPadButtons);
      e.down = in.flag();
      break;
    case Kind::PadAxis:
      e.id = in.svarint();
      e.code = code(kPadAxes);
      e.value.x = in.f32();
      if (std::fabs(e.value.x) > 1.0f) in.fail();
      break;
    case Kind::Button:
      readName();
      e.down = in.flag();
      break;
    case Kind::AxisSet:
      readName();
      e.value.x = in.f32();
      break;
    case Kind::Call:
      readName();
      e.down = in.flag();
      e.value.x = in.f32();
      break;
    case Kind::AppPause:
    case Kind::AppFocus:
      e.code = code(2);
      e.down = in.flag();
      break;
    case Kind::UiPointer:
      e.code = code(3);
      e.id = in.svarint();
      e.value.x = in.f32();
      e.value.y = in.f32();
      break;
    case Kind::ReleaseAll:
      break;
  }
  return in.ok();
}

bool readSavedState(In& in, JournalStart& start) {
  const uint64_t count = in.varint();
  // An entry takes at least one byte, so a count above the bytes left cannot be true.
  if (count > kMaxSavedKeys || count > in.left()) return false;
  for (uint64_t i = 0; i < count && in.ok(); ++i) {
    std::string key = in.text();
    platform::PrefValue value;
    const uint8_t kind = in.u8();
    if (key.empty() || kind > 2) return false;
    value.kind = static_cast<platform::PrefKind>(kind);
    if (value.kind == platform::PrefKind::Int) {
      const int64_t v = in.svarint();
      // The stream holds 64-bit numbers, so the range is tested before the value is narrowed.
      if (v < INT32_MIN || v > INT32_MAX) return false;
      value.intValue = static_cast<int32_t>(v);
    }
    if (value.kind == platform::PrefKind::Float) value.floatValue = in.f32();
    if (value.kind == platform::PrefKind::Text) value.text = in.text();
    start.savedState.emplace_back(std::move(key), std::move(value));
  }
  return in.ok();
}

// Starts at the level name, since readJournal has already consumed the game version. A time scale
// of zero is valid, a negative one is not.
bool readStart(In& in, JournalStart& start) {
  start.level = in.text();
  start.random.state = in.u64();
  start.random.increment = in.u64();
  start.time.timeScale = in.f32();
  start.time.gameTime = in.f64();
  start.time.realTime = in.f64();
  start.time.physicsAccumulator = in.f64();
  start.time.frameCount = in.varint();
  start.wallClockMicros = in.svarint();
  if (!in.ok() || start.level.empty() || start.time.timeScale < 0.0f) return false;
  return readSavedState(in, start);
}

// `seconds` carries over from frame to frame: without kNewSeconds the last duration applies again.
// A thousand equal frames without events or clock jumps take 5 bytes for the first and 1 for each
// other, 1004 in all.
bool readFrame(In& in, uint8_t flags, float& seconds, std::vector<std::string>& names, JournalFrame& frame) {
  // An unknown flag would mean fields this reader cannot skip, so the journal is refused.
  if (flags & ~(kNewSeconds | kClockSet | kHasEvents)) return false;
  if (flags & kNewSeconds) seconds = in.f32();
  if (seconds < 0.0f || seconds > platform::Time::kMaxFrameTime) return false;
  frame.realSeconds = seconds;
  if (flags & kClockSet) frame.wallClockJumpMicros = in.svarint();
  if (flags & kHasEvents) {
    const uint64_t count = in.varint();
    // Zero is refused because the writer sets the flag only when there are events.
    if (count == 0 || count > kMaxEventsPerFrame || count > in.left()) return false;
    frame.events.resize(static_cast<size_t>(count));
    for (JournalEvent& event : frame.events) {
      if (!readEvent(in, names, event)) return false;
    }
  }
  return in.ok();
}

bool readFramesAndEnd(In& in, Journal& journal) {
  // Shared by all frames, since a name is spelled out once per journal and referred to by index
  // afterwards.
  std::vector<std::string> names;
  float seconds = 0.0f;
  while (in.ok()) {
    const uint8_t flags = in.u8();
    if (!in.ok()) return false;
    // Tested before readFrame, whose flag check would refuse this byte.
    if (flags == kEndOfFrames) break;
    if (journal.frames.size() >= kMaxFrames) return false;
    if (!readFrame(in, flags, seconds, names, journal.frames.emplace_back())) return false;
  }
  if (in.varint() != journal.frames.size()) return false;
  const uint8_t reason = in.u8();
  if (reason > 1) return false;
  journal.end.reason = static_cast<JournalEnd::Reason>(reason);
  journal.end.hash = in.u64();
  journal.end.completed = in.flag();
  journal.end.seconds = in.f32();
  journal.end.stars = in.u8();
  // The ghost is the last part, so bytes left after it mean the content does not match the layout.
  return in.ok() && journal.end.stars <= 4 && readGhost(in, journal.ghost) && in.left() == 0;
}

}  // namespace

// Folds the bytes into `hash` one at a time, so passing an earlier result continues the sum over
// further bytes.
uint64_t fnv1a(std::span<const uint8_t> bytes, uint64_t hash) {
  for (uint8_t b : bytes) hash = (hash ^ b) * 1099511628211ULL;
  return hash;
}

// Reserves the buffers at their full budgets, so appending to them during play does not reallocate
// them. begin clears them, which keeps the capacity.
JournalWriter::JournalWriter() {
  bytes_.reserve(kBudgetBytes);
  pending_.reserve(kPendingBudgetBytes);
  names_.reserve(kMaxNames);
  ghost_.reserve(kMaxGhostSamples);
}

void JournalWriter::begin(const JournalStart& start) {
  bytes_.clear();
  pending_.clear();
  pendingCount_ = 0;
  names_.clear();
  ghost_.clear();
  frames_ = 0;
  // No real duration equals -1, so the first frame writes its own, even when that is 0.
  lastSeconds_ = -1.0f;
  full_ = false;
  Out out(bytes_, kBudgetBytes);
  writeStart(out, start);
  full_ = !out.ok();
  // If the start record does not fit, event, frame and ghost do nothing until the next begin.
  active_ = !full_;
}

int JournalWriter::nameIndex(std::string_view name) {
  for (size_t i = 0; i < names_.size(); ++i) {
    if (names_[i] == name) return static_cast<int>(i);
  }
  return -1;
}

// Encodes the event into a side buffer, because a frame record needs the event count ahead of the
// events. It joins the journal with the next call of frame.
void JournalWriter::event(const platform::Input::Event& event, std::string_view name) {
  if (!active_) return;
  int index = nameIndex(name);
  std::string_view spelled;
  if (index < 0 && !name.empty()) {
    if (names_.size() >= kMaxNames || name.size() > kMaxText) return;  // no recorder names that many
    index = static_cast<int>(names_.size());
    names_.emplace_back(name);
    spelled = name;
  }
  Out out(pending_, kPendingBudgetBytes);
  // nameIndex gives -1 for an event without a name. It is raised to 0, which the kinds that carry
  // no name do not write.
  writeEvent(out, event, std::max(index, 0), spelled);
  ++pendingCount_;
  // Ends the recording instead of dropping the event, since a replay with a gap would no longer
  // follow the run. The count limit is the one readFrame enforces.
  if (!out.ok() || pendingCount_ > kMaxEventsPerFrame) {
    full_ = true;
    active_ = false;
  }
}

void JournalWriter::frame(float realSeconds, std::optional<int64_t> wallClockJumpMicros) {
  if (!active_) return;
  Out out(bytes_, kBudgetBytes);
  // Compares with the last duration written or repeated, which is the value the reader carries
  // along at this point.
  const bool newSeconds = realSeconds != lastSeconds_;
  out.u8(static_cast<uint8_t>((newSeconds ? kNewSeconds : 0) | (wallClockJumpMicros ? kClockSet : 0) |
                              (pendingCount_ > 0 ? kHasEvents : 0)));
  if (newSeconds) out.f32(realSeconds);
  if (wallClockJumpMicros) out.svarint(*wallClockJumpMicros);
  if (pendingCount_ > 0) {
    out.varint(pendingCount_);
    for (uint8_t b : pending_) out.u8(b);
  }
  lastSeconds_ = realSeconds;
  pending_.clear();
  pendingCount_ = 0;
  ++frames_;
  if (!out.ok()) {
    full_ = true;
    active_ = false;
  }
}

void JournalWriter::ghost(const level::GhostSample& sample) {
  // Samples past the limit are dropped without ending the recording, so a long run keeps its
  // frames and a shortened ghost.
  if (active_ && ghost_.size() < kMaxGhostSamples) ghost_.push_back(sample);
}

// Works on a copy and leaves the writer unchanged, so it can be called in the middle of a level
// and recording goes on. Events not yet taken up by frame are not included.
std::vector<uint8_t> JournalWriter::finish(const JournalEnd& end) const {
  std::vector<uint8_t> bytes;
  bytes.reserve(bytes_.size() + 64);
  bytes = bytes_;
  // The end is outside the budget, so a journal close to its limit can still be closed.
  Out out(bytes, SIZE_MAX);
  writeEnd(out, end, frames_, ghost_);
  // The sum is computed before u64 appends it, so it covers everything from the magic to the ghost
  // but not itself.
  out.u64(fnv1a(bytes));
  return bytes;
}

JournalRead readJournal(std::span<const uint8_t> bytes, std::string_view gameVersion) {
  if (bytes.size() < 6 || std::memcmp(bytes.data(), kJournalMagic, 4) != 0) return {{}, "it is not a Mazeline replay"};
  const int format = bytes[4] | (bytes[5] << 8);
  // Compared before the checksum, so a journal in another format gets this message and not one
  // about damage.
  if (format != kJournalFormat) {
    return {{},
            "it was written in replay format " + std::to_string(format) + "; this game reads format " +
                std::to_string(kJournalFormat)};
  }
  // Six header bytes and eight of checksum are the least that the cuts below need.
  if (bytes.size() < 14) return {{}, "it is cut short"};
  const auto body = bytes.first(bytes.size() - 8);
  In sum(bytes.last(8));
  if (sum.u64() != fnv1a(body)) return {{}, "it is damaged or cut short (its checksum does not match)"};
  In in(body.subspan(6));
  Journal journal;
  journal.start.gameVersion = in.text();
  if (!in.ok()) return {{}, "it is damaged"};
  // An empty gameVersion skips the comparison and accepts a journal from any version.
  if (!gameVersion.empty() && journal.start.gameVersion != gameVersion) {
    return {{},
            "it was recorded by Mazeline " + journal.start.gameVersion + "; this is Mazeline " +
                std::string(gameVersion) + ", whose runs differ"};
  }
  if (!readStart(in, journal.start) || !readFramesAndEnd(in, journal)) return {{}, "it is damaged"};
  return {std::move(journal), {}};
}

}  // namespace mz::app
