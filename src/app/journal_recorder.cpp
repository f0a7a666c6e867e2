/*
 * Turns each level visit into a journal file, driven by the engine's callbacks and the input tap.
 * beforeSceneLoad() closes the journal of the level being left and begins one when the next scene
 * is a level; after that outsideEvent() adds events, and beforeInput() adds the frame and watches
 * the level for the ghost track and the finish. The writer holds the run in memory, and files are
 * written on leaving, on stop(), on a pause to the background and when the level-complete panel is
 * first seen.
 */
#include "app/journal_recorder.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "app/run_summary.h"
#include "level/end_trigger.h"
#include "level/time_display.h"
#include "platform/core/log.h"
#include "player/character_controller_third_person.h"

namespace mz::app {
namespace {

namespace fs = std::filesystem;

// Sets best runs apart from ordinary ones in the same folder. Ordinary names start with the
// level's name, so with "Level_", and pruneOld() can tell the two by this prefix.
constexpr std::string_view kBestPrefix = "best-";
constexpr uintmax_t kMaxJournalBytes = 64ull * 1024 * 1024;

int64_t microsOf(platform::WallTime time) { return time.time_since_epoch().count(); }

bool isLevel(std::string_view scene) { return scene.starts_with("Level_"); }

// "Level_3-2026-12-25T06-15-00": a file name on every system, sorted by time within a level.
std::string stemFor(std::string_view level, platform::WallTime start) {
  std::string stamp = platform::formatLocalTime(start);
  std::replace(stamp.begin(), stamp.end(), ':', '-');
  return std::string(level) + "-" + stamp;
}

}  // namespace

std::optional<std::vector<uint8_t>> readFileBytes(const fs::path& file, std::string& problem) {
  std::error_code error;
  const uintmax_t size = fs::file_size(file, error);
  if (error) {
    problem = "cannot read " + file.string();
    return std::nullopt;
  }
  // Refused before the buffer is allocated, so a huge file costs no memory.
  if (size > kMaxJournalBytes) {
    problem = file.string() + " is too large for a replay";
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A file that shrank after its size was taken fails here, instead of coming back with zeros at
  // its end.
  if (!in || static_cast<uintmax_t>(in.gcount()) != size) {
    problem = "cannot read " + file.string();
    return std::nullopt;
  }
  return bytes;
}

// Through a temporary file, so that a crash never leaves half a journal under the real name.
bool writeFileBytes(const fs::path& file, std::span<const uint8_t> bytes) {
  std::error_code error;
  // An error here is not looked at: without the folder the stream below fails to open and the
  // function returns false.
  fs::create_directories(file.parent_path(), error);
  const fs::path part = fs::path(file).concat(".part");
  {
    // The inner block closes the stream before the rename, since Windows does not rename a file
    // that is held open this way.
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) return false;
  }
  // Replaces a file already under that name, which lets a later save of the same visit, or a
  // better run, take the place of the earlier one.
  fs::rename(part, file, error);
  return !error;
}

JournalRecorder::JournalRecorder(platform::Engine& engine, fs::path dataDir, std::string gameVersion)
    : engine_(engine), folder_(std::move(dataDir) / kReplaysFolder), gameVersion_(std::move(gameVersion)) {
  engine_.setJournal(this);
  engine_.input().setTap(this);
}

// Only detaches from the engine and writes nothing: a run still being recorded is kept only if
// stop() was called before.
JournalRecorder::~JournalRecorder() {
  engine_.input().setTap(nullptr);
  engine_.setJournal(nullptr);
}

fs::path JournalRecorder::bestFile(std::string_view level) const {
  return folder_ / (std::string(kBestPrefix) + std::string(level) + std::string(kJournalExtension));
}

// Called before the scene loads, so the random source, clocks and saved state are taken as the
// level is about to find them. JournalPlayer::start() restores at the same point, ahead of its own
// load.
void JournalRecorder::begin(std::string_view level) {
  JournalStart start;
  start.gameVersion = gameVersion_;
  start.level = level;
  start.random = engine_.random().state();
  start.time = engine_.time().state();
  lastClock_ = engine_.clock().now();
  start.wallClockMicros = microsOf(lastClock_);
  start.savedState = engine_.prefs().values();
  level_ = level;
  const std::string stem = stemFor(level, lastClock_);
  file_ = folder_ / (stem + std::string(kJournalExtension));
  // Two visits to a level within one second share a stem; the second file ends in "-2", the next
  // in "-3".
  for (int n = 2; fs::exists(file_); ++n)
    file_ = folder_ / (stem + "-" + std::to_string(n) + std::string(kJournalExtension));
  lookedForTheLevel_ = false;
  completedSeen_ = false;
  writer_.begin(start);
}

void JournalRecorder::beforeSceneLoad(std::string_view next) {
  // A full writer goes to keep() as well, which logs the loss and writes nothing.
  if (writer_.active() || writer_.full()) keep(JournalEnd::Reason::SceneLeft);
  if (isLevel(next)) begin(next);
}

void JournalRecorder::beforeInput() {
  if (!writer_.active()) return;
  const float seconds = engine_.time().unscaledDeltaTime();
  // Where the frame time alone would have put the clock. If the last reading was 10.000 s and the
  // frame took 0.016 s, that is 10.016 s; a reading of 10.020 s is recorded as a jump of 4000
  // microseconds, which the replay adds to its own advanced clock.
  const platform::WallTime advanced = platform::addSeconds(lastClock_, seconds);
  const platform::WallTime now = engine_.clock().now();
  // A window's clock is the system's: each frame's reading goes in, so the replay reads the same.
  writer_.frame(seconds, now == advanced ? std::nullopt : std::optional(microsOf(now) - microsOf(advanced)));
  lastClock_ = now;
  watchTheRun();
}

void JournalRecorder::watchTheRun() {
  if (!lookedForTheLevel_) {
    // Set before the search, so a scene without these objects is searched once a visit and not
    // every frame.
    lookedForTheLevel_ = true;
    const platform::World& world = engine_.world();
    if (const auto* character = world.findComponent<player::CharacterControllerThirdPerson>()) {
      character_ = character->object().ref();
    }
    exit_ = world.findComponent<level::EndTrigger>();
    clock_ = exit_ ? exit_->TimeDisplay : platform::CompRef<level::TimeDisplay>();
  }
  const level::TimeDisplay* clock = clock_.get();
  const platform::SceneObject* character = character_.get();
  // Sampling starts once the clock is enabled or has moved. It goes by the level clock, not by
  // frames, so a clock that stands still adds no further samples.
  if (clock && character && (clock->enabled() || clock->theTime > 0.0f) &&
      clock->theTime >= writer_.lastGhostClock() + level::kGhostSampleSeconds) {
    // The heading is an angle about the vertical axis: 0 when facing +z, a quarter turn (pi/2)
    // when facing +x.
    const glm::vec3 forward = character->forward();
    writer_.ghost({clock->theTime, character->worldPosition(), std::atan2(forward.x, forward.z)});
  }
  const level::EndTrigger* exit = exit_.get();
  const platform::SceneObject* panel = exit ? exit->LevelCompletePannel.get() : nullptr;
  if (!completedSeen_ && panel && panel->isShown()) {
    // Judged once a visit, however long the panel stays up. The recording goes on, so the visit's
    // own file also holds what follows the finish.
    completedSeen_ = true;
    const JournalEnd end = runEnd(engine_, JournalEnd::Reason::Stopped);
    keepAsBest(writer_.finish(end), end);
  }
}

void JournalRecorder::outsideEvent(const platform::Input::Event& event, std::string_view name) {
  // Going to the background may be the last the game hears: the run so far is kept before the
  // pause reaches the level, and kept whole when the level is left.
  if (event.kind == platform::Input::Event::Kind::AppPause && event.down && writer_.active()) {
    // Written to this visit's file_, which keep() later overwrites with the longer journal. The
    // pause itself is added to the writer only afterwards, so it is not in this copy.
    writeRun(writer_.finish(runEnd(engine_, JournalEnd::Reason::Stopped)));
  }
  writer_.event(event, name);
}

std::optional<std::vector<uint8_t>> JournalRecorder::journalSoFar() {
  if (!writer_.active()) return std::nullopt;
  return writer_.finish(runEnd(engine_, JournalEnd::Reason::Stopped));
}

void JournalRecorder::stop() {
  if (writer_.active() || writer_.full()) keep(JournalEnd::Reason::Stopped);
}

void JournalRecorder::keep(JournalEnd::Reason reason) {
  if (writer_.full()) {
    platform::logWarning("The replay of " + level_ + " ran past its budget and is not kept");
    writer_.stop();
    return;
  }
  // The end must be read while the level is still there, and finish() needs it to close the bytes.
  const JournalEnd end = runEnd(engine_, reason);
  const std::vector<uint8_t> bytes = writer_.finish(end);
  writer_.stop();
  if (writeRun(bytes)) platform::logInfo("Replay saved to " + file_.string());
  // After the write, so the new run counts among those kept.
  pruneOld();
}

std::vector<level::GhostSample> JournalRecorder::bestTrack(std::string_view level) const {
  std::string problem;
  const auto bytes = readFileBytes(bestFile(level), problem);
  // No best run yet is the ordinary case and passes without a warning; a journal that
  // readJournal() refuses, such as one from another game version, is logged.
  if (!bytes) return {};
  JournalRead read = readJournal(*bytes, gameVersion_);
  if (!read.journal) {
    platform::logWarning("The best run of " + std::string(level) + " is not used for its ghost: " + read.problem);
    return {};
  }
  return std::move(read.journal->ghost);
}

bool JournalRecorder::writeRun(const std::vector<uint8_t>& bytes) const {
  if (writeFileBytes(file_, bytes)) return true;
  platform::logWarning("Cannot write the replay " + file_.string());
  return false;
}

void JournalRecorder::keepAsBest(const std::vector<uint8_t>& bytes, const JournalEnd& end) {
  const fs::path best = bestFile(level_);
  std::string problem;
  if (const auto old = readFileBytes(best, problem)) {
    const JournalRead read = readJournal(*old, gameVersion_);
    // On equal times the older run stays. A best file that is unreadable, refused or not completed
    // does not count and is replaced.
    if (read.journal && read.journal->end.completed && read.journal->end.seconds <= end.seconds) return;
  }
  if (writeFileBytes(best, bytes)) platform::logInfo("Best run of " + level_ + " saved to " + best.string());
}

// The newest kReplaysKept runs stay; the best runs are not counted.
void JournalRecorder::pruneOld() const {
  std::vector<fs::directory_entry> runs;
  std::error_code error;
  // With the error code, a missing folder gives an empty loop instead of an exception.
  for (const auto& entry : fs::directory_iterator(folder_, error)) {
    const std::string name = entry.path().filename().string();
    // A leftover temporary file has the extension ".part", so it is not counted or removed.
    if (entry.path().extension() == kJournalExtension && !name.starts_with(kBestPrefix)) runs.push_back(entry);
  }
  if (runs.size() <= static_cast<size_t>(kReplaysKept)) return;
  // Newest first, so with 43 runs the entries 40 to 42 are removed. A file whose time cannot be
  // read sorts as the oldest.
  std::sort(runs.begin(), runs.end(), [](const auto& a, const auto& b) {
    std::error_code e;
    return a.last_write_time(e) > b.last_write_time(e);
  });
  for (size_t i = kReplaysKept; i < runs.size(); ++i) fs::remove(runs[i].path(), error);
}

}  // namespace mz::app
