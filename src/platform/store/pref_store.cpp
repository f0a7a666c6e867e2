/*
 * Keeps typed values in a hash map that answers reads, and carries changes to SQLite afterwards. A
 * setter changes the map entry and queues a pointer to it; flush() writes the queue in one
 * transaction, and when that fails for a reason other than a busy file, saves each value in its
 * own. Values that fail even alone wait in a second list for commitNow(). Both lists point into
 * the map, so close() commits first and then empties all three. Opening a file goes through
 * close() too, and falls back to an in-memory database.
 */
#include "platform/store/pref_store.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <ctime>

#include "platform/core/log.h"

namespace mz::platform {
namespace {

namespace fs = std::filesystem;

// Enough for the writes of a busy frame; the queue grows beyond it only once.
constexpr size_t kQueueReserve = 64;

// getString() returns a reference, so the absent value needs an object that outlives the call.
const std::string kEmptyText;

const char* kindName(PrefKind kind) {
  switch (kind) {
    case PrefKind::Int:
      return "an integer";
    case PrefKind::Float:
      return "a float";
    case PrefKind::Text:
      return "a string";
  }
  // Reached only by a number outside the enum; with no default case, compilers can warn when a new
  // kind is left out.
  return "an unknown kind";
}

// Local time; eight digits, a dash and six digits take 15 characters, so the buffer has room to
// spare.
std::string timestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// "<file>.broken-YYYYMMDD-HHMMSS", with a counter when that name is taken.
fs::path brokenName(const fs::path& file) {
  const std::string base = file.string() + ".broken-" + timestamp();
  fs::path candidate = base;
  std::error_code error;
  // The first taken name leads to "-2", the next to "-3", up to "-99". An error from exists()
  // counts as not taken and ends the search.
  for (int n = 2; fs::exists(candidate, error) && n < 100; ++n) candidate = base + "-" + std::to_string(n);
  return candidate;
}

// Appends to the name itself, as SQLite does for its companions; the path operator / would add a
// separator instead.
fs::path withSuffix(const fs::path& file, const char* suffix) { return fs::path(file.string() + suffix); }

// An unset or empty HOME falls through to the user's password entry, then to the working
// directory.
fs::path homeDir() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* user = getpwuid(getuid()); user && user->pw_dir) return user->pw_dir;
  std::error_code error;
  return fs::current_path(error);
}

}  // namespace

PrefStore::PrefStore() {
  queued_.reserve(kQueueReserve);
  openInMemory();
}

PrefStore::~PrefStore() { close(); }

bool PrefStore::open(const fs::path& file) {
  // Commits what is queued to the previous database before the switch.
  close();
  std::error_code error;
  // The error is not checked here: a folder that could not be made shows up as a failed open
  // below.
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), error);
  std::string problem;
  if (openFile(file, problem)) {
    logInfo("PrefStore: opened " + file.string() + " with " + std::to_string(entries_.size()) + " keys");
    return true;
  }
  // A file that cannot be opened (permissions), is locked by another program, or sits on a full
  // disk is not damaged: leave it alone.
  const bool damaged = fs::is_regular_file(file, error) && database_.failedOnBrokenFile();
  // Relies on the order: the path is opened again only once the damaged file is out of the way,
  // and moveAside() logs the first problem before openFile() can overwrite it.
  if (damaged && moveAside(file, problem) && openFile(file, problem)) return true;
  // Taken before keepInMemory() opens another database, which has failures of its own to remember.
  const std::string reason = database_.failureReason();
  keepInMemory(reason);
  logError("PrefStore: cannot use " + file.string() + " (" + problem +
           "); saved state is kept in memory only and will be lost at exit");
  return false;
}

void PrefStore::openInMemory() {
  close();
  std::string problem;
  if (!database_.open(":memory:", problem)) logError("PrefStore: no in-memory database: " + problem);
}

void PrefStore::keepInMemory(std::string why) {
  openInMemory();
  // Set last, because openInMemory() runs close(), which clears the reason.
  savingProblem_ = std::move(why);
}

void PrefStore::removeFiles(const fs::path& file) {
  for (const char* suffix : {"", "-wal", "-shm"}) {
    const fs::path target = withSuffix(file, suffix);
    std::error_code error;
    // A folder of that name is not ours to remove.
    if (fs::is_directory(fs::symlink_status(target, error))) continue;
    // A file that does not exist makes remove() return false without an error, so a missing
    // companion logs nothing.
    if (fs::remove(target, error)) logInfo("PrefStore: removed " + target.string());
    if (error) logWarning("PrefStore: cannot remove " + target.string() + ": " + error.message());
  }
}

void PrefStore::close() {
  // Must come first: it needs the open database and the entries that the queue points at.
  commitNow();
  database_.close();
  entries_.clear();
  queued_.clear();
  keptApart_.clear();
  inMemory_ = true;
  flushFailed_ = false;
  savingProblem_.clear();
}

bool PrefStore::openFile(const fs::path& file, std::string& problem) {
  // A load that fails midway may have filled part of the map, so the entries are dropped along
  // with the connection.
  if (!database_.open(file.string(), problem) || !loadRows(file, problem)) {
    database_.close();
    entries_.clear();
    return false;
  }
  inMemory_ = false;
  // Starting the WAL syncs its header: better here than in the first frame that saves.
  // A failure is no reason to give up the file; flush() reports it if it lasts.
  std::string tagProblem;
  if (!database_.tag(tagProblem)) {
    logWarning("PrefStore: cannot write to " + file.string() + ": " + tagProblem);
    // A busy file may be free by the next flush(), so the player is not told about it.
    if (!database_.failedOnBusyFile()) reportSavingProblem(database_.failureReason());
  }
  return true;
}

// A bad row stays in the file for a look later; the key reads as absent until it is written again.
bool PrefStore::loadRows(const fs::path& file, std::string& problem) {
  // Loaded entries go straight into the map without being queued, since the file already holds
  // them.
  return database_.load(
      [this](std::string key, PrefValue value) { entries_.emplace(std::move(key), Entry{std::move(value)}); },
      [&file](const std::string& rowProblem) {
        logWarning("PrefStore: skipped a row of " + file.string() + ": " + rowProblem);
      },
      problem);
}

// Keeps the broken file with its WAL and shared-memory files for a look later; a WAL left
// behind would be replayed into the fresh store, so failing to move it counts as failure.
bool PrefStore::moveAside(const fs::path& file, const std::string& problem) {
  const fs::path target = brokenName(file);
  std::error_code error;
  fs::rename(file, target, error);
  if (error) {
    logError("PrefStore: " + file.string() + " is broken and cannot be moved aside: " + error.message());
    return false;
  }
  for (const char* suffix : {"-wal", "-shm"}) {
    const fs::path companion = withSuffix(file, suffix);
    if (!fs::exists(companion, error)) continue;
    fs::rename(companion, withSuffix(target, suffix), error);
    // A companion that cannot be renamed is deleted instead; only when that fails too does open()
    // give up on the file.
    if (error && !fs::remove(companion, error)) return false;
  }
  logError("PrefStore: " + file.string() + " could not be read as saved state (" + problem + "); moved it to " +
           target.string() + " and starting with an empty store");
  return true;
}

const PrefStore::Entry* PrefStore::find(std::string_view key, PrefKind kind) const {
  const auto it = entries_.find(key);
  if (it == entries_.end()) return nullptr;
  const Entry& entry = it->second;
  if (entry.value.kind == kind) return &entry;
  // Warns once per entry, so a wrong read repeated every frame does not fill the log. The flag is
  // mutable because reads are const.
  if (!entry.mismatchLogged) {
    entry.mismatchLogged = true;
    logWarning("PrefStore: \"" + std::string(key) + "\" holds " + kindName(entry.value.kind) + " but was read as " +
               kindName(kind) + "; reading the absent value");
  }
  return nullptr;
}

int32_t PrefStore::getInt(std::string_view key) const {
  const Entry* entry = find(key, PrefKind::Int);
  return entry ? entry->value.intValue : 0;
}

float PrefStore::getFloat(std::string_view key) const {
  const Entry* entry = find(key, PrefKind::Float);
  return entry ? entry->value.floatValue : 0.0f;
}

const std::string& PrefStore::getString(std::string_view key) const {
  const Entry* entry = find(key, PrefKind::Text);
  return entry ? entry->value.text : kEmptyText;
}

// Ignores the kind: for a key holding text this is true although getInt() reads 0.
bool PrefStore::hasKey(std::string_view key) const { return entries_.find(key) != entries_.end(); }

std::optional<PrefKind> PrefStore::kindOf(std::string_view key) const {
  const auto it = entries_.find(key);
  if (it == entries_.end()) return std::nullopt;
  return it->second.value.kind;
}

std::vector<std::pair<std::string, PrefValue>> PrefStore::values() const {
  std::vector<std::pair<std::string, PrefValue>> all;
  all.reserve(entries_.size());
  for (const auto& [key, entry] : entries_) all.emplace_back(key, entry.value);
  // The hash map has no useful order; sorting makes two lists with the same content compare equal.
  std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return all;
}

// Goes through the typed setters, so their checks for empty keys, NaN and unchanged values apply
// here as well.
void PrefStore::set(std::string_view key, const PrefValue& value) {
  switch (value.kind) {
    case PrefKind::Int:
      setInt(key, value.intValue);
      break;
    case PrefKind::Float:
      setFloat(key, value.floatValue);
      break;
    case PrefKind::Text:
      setString(key, value.text);
      break;
  }
}

// Returns null for an empty key. `created` tells the setters that the entry holds only defaults,
// not a value someone wrote.
PrefStore::Map::value_type* PrefStore::entryForWrite(std::string_view key, bool& created) {
  created = false;
  if (key.empty()) {
    logWarning("PrefStore: refused a write with an empty key");
    return nullptr;
  }
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    it = entries_.emplace(std::string(key), Entry{}).first;
    created = true;
  }
  return &*it;
}

void PrefStore::queue(Map::value_type& item) {
  // One pointer per entry is enough, since the value is read from the map when saving: setting a
  // key to 1, 2 and 3 within a frame writes only the 3.
  if (item.second.queued) return;
  item.second.queued = true;
  queued_.push_back(&item);
}

void PrefStore::setInt(std::string_view key, int32_t value) {
  bool created = false;
  auto* item = entryForWrite(key, created);
  if (!item) return;
  PrefValue& stored = item->second.value;
  // A new entry already reads as integer 0, so without `created` the first setInt(key, 0) would
  // look unchanged and never reach the file.
  if (!created && stored.kind == PrefKind::Int && stored.intValue == value) return;
  // A float or text held before stays in its own field; the kind decides which field is read.
  stored.kind = PrefKind::Int;
  stored.intValue = value;
  queue(*item);
}

void PrefStore::setFloat(std::string_view key, float value) {
  // SQLite stores NaN as NULL, which would read back as a broken row.
  if (std::isnan(value)) {
    logWarning("PrefStore: refused to store NaN under \"" + std::string(key) + "\"");
    return;
  }
  bool created = false;
  auto* item = entryForWrite(key, created);
  if (!item) return;
  PrefValue& stored = item->second.value;
  // Bitwise, so that a change between 0.0f and -0.0f is kept.
  if (!created && stored.kind == PrefKind::Float &&
      std::bit_cast<uint32_t>(stored.floatValue) == std::bit_cast<uint32_t>(value)) {
    return;
  }
  stored.kind = PrefKind::Float;
  stored.floatValue = value;
  queue(*item);
}

void PrefStore::setString(std::string_view key, std::string_view value) {
  bool created = false;
  auto* item = entryForWrite(key, created);
  if (!item) return;
  PrefValue& stored = item->second.value;
  if (!created && stored.kind == PrefKind::Text && stored.text == value) return;
  stored.kind = PrefKind::Text;
  stored.text.assign(value);
  queue(*item);
}

void PrefStore::flush() {
  if (queued_.empty()) return;
  if (!database_.isOpen()) {
    // With no database at all the values live on in the map only. Clearing the flags with the
    // queue lets later writes queue again.
    for (auto* item : queued_) item->second.queued = false;
    queued_.clear();
    return;
  }
  std::string problem;
  ++fileWrites_;
  if (saveBatch(problem)) {
    if (flushFailed_) logInfo("PrefStore: saving works again");
    flushFailed_ = false;
    return;
  }
  database_.rollback();
  if (!database_.failedOnBusyFile()) {
    saveOneByOne();
    return;
  }
  // Another program holds the file for a moment: keep the queue, the next frame tries again.
  // One line per run of failures, not per frame.
  if (!flushFailed_) logError("PrefStore: could not save " + std::to_string(queued_.size()) + " values: " + problem);
  flushFailed_ = true;
}

// Stops at the first failed step and leaves queue and flags untouched, so the caller can roll back
// and try the same values again.
bool PrefStore::saveBatch(std::string& problem) {
  bool ok = database_.begin(problem);
  for (size_t i = 0; ok && i < queued_.size(); ++i) {
    ok = database_.write(queued_[i]->first, queued_[i]->second.value, problem);
  }
  if (!(ok && database_.commit(problem))) return false;
  // Clearing keptApart here does not take the entry off the keptApart_ list; retryKeptApart()
  // drops it later.
  for (auto* item : queued_) item->second.queued = item->second.keptApart = false;
  queued_.clear();
  return true;
}

void PrefStore::saveOneByOne() {
  for (auto* item : queued_) {
    item->second.queued = false;
    std::string problem;
    // An entry already kept apart is listed and logged, so another failure needs nothing more.
    if (saveAlone(*item, problem) || item->second.keptApart) continue;
    item->second.keptApart = true;
    // Saved in a batch after it was kept apart once, it may still be listed from then.
    if (std::find(keptApart_.begin(), keptApart_.end(), item) == keptApart_.end()) keptApart_.push_back(item);
    logError("PrefStore: could not save \"" + item->first + "\" (" + problem +
             "); keeping it apart and trying again at the next pause");
    reportSavingProblem(database_.failureReason());
  }
  queued_.clear();
}

bool PrefStore::saveAlone(Map::value_type& item, std::string& problem) {
  const bool saved =
      database_.begin(problem) && database_.write(item.first, item.second.value, problem) && database_.commit(problem);
  if (saved) {
    item.second.keptApart = false;
  } else {
    // Ends the transaction that a failed write or commit may have left open, before the next value
    // begins its own.
    database_.rollback();
  }
  return saved;
}

void PrefStore::retryKeptApart() {
  // Drops entries that a later save has already written, and those that succeed now; the rest stay
  // listed for the next commitNow().
  std::erase_if(keptApart_, [this](Map::value_type* item) {
    std::string problem;
    return !item->second.keptApart || saveAlone(*item, problem);
  });
  // In memory the problem says why no file is used, and a write that succeeds there must not clear
  // it.
  if (keptApart_.empty() && !savingProblem_.empty() && !inMemory_) {
    logInfo("PrefStore: the values kept apart are saved now");
    savingProblem_.clear();
  }
}

void PrefStore::reportSavingProblem(std::string why) {
  // The first reason stands until it is cleared; later ones are ignored.
  if (savingProblem_.empty()) savingProblem_ = std::move(why);
}

bool PrefStore::isUnsaved(std::string_view key) const {
  const auto it = entries_.find(key);
  // Without a file every existing key counts as unsaved; an absent key never does.
  return it != entries_.end() && (inMemory_ || it->second.queued || it->second.keptApart);
}

void PrefStore::commitNow() {
  flush();
  if (!database_.isOpen()) return;
  // Comes before the checkpoint, so that values saved on this try can move into the main file with
  // it.
  if (!keptApart_.empty()) retryKeptApart();
  std::string problem;
  // Counted even when nothing was queued, because the checkpoint itself can write to the file.
  ++fileWrites_;
  if (!database_.checkpoint(problem)) logWarning("PrefStore: checkpoint failed: " + problem);
}

fs::path PrefStore::defaultDataDir() {
  // Used exactly as given, whereas the two fallbacks below add a "mazeline" folder.
  if (const char* dir = std::getenv("MAZELINE_DATA_DIR"); dir && *dir) return dir;
  // A relative XDG_DATA_HOME is invalid and ignored, as the base-directory rules ask.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return fs::path(xdg) / "mazeline";
  return homeDir() / ".local" / "share" / "mazeline";
}

}  // namespace mz::platform
