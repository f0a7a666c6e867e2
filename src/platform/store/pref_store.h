// PrefStore: the saved state of the game, an in-memory map of typed values kept in SQLite.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/store/pref_database.h"

namespace mz::platform {

// Saved state: per key one 32-bit integer, 32-bit float or text value.
//
// Reads come from memory and see every write at once. Writes are queued and reach the file
// in one transaction per flush(); the frame loop calls flush() at the end of every frame and
// commitNow() at pause, focus loss, scene loads and quit. The file runs in WAL mode with
// synchronous=NORMAL, so a killed process loses at most the writes of its last frame.
// Automatic checkpoints are off: the WAL is checkpointed only in commitNow() (and when the
// store closes), never inside an ordinary frame's flush().
//
// A damaged file (not a database, failing the integrity check) is moved aside as
// "<name>.broken-YYYYMMDD-HHMMSS" and the store starts empty; a file that merely cannot be opened
// stays where it is and the store works in memory. A malformed row is skipped, never a reason to
// set the file aside. A value that cannot be written (a full disk) is kept apart, so it never
// blocks the values after it. Main thread only.
class PrefStore {
 public:
  static constexpr std::string_view kFileName = "prefs.sqlite3";

  PrefStore();
  // Commits what is queued.
  ~PrefStore();
  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;

  // Opens or creates the store file, creating missing folders. A damaged file is moved aside
  // and replaced by an empty store. False when no file could be used at all: the store then
  // works in memory only, so the game runs on without saving, and savingProblem() says why.
  bool open(const std::filesystem::path& file);
  // A store that lives in memory only (tests, and the fallback of open()).
  void openInMemory();
  // A store in memory because no file can be used; `why` becomes the savingProblem().
  void keepInMemory(std::string why);
  // Removes the store file with its WAL and shared-memory files, and nothing else.
  static void removeFiles(const std::filesystem::path& file);
  // Commits what is queued and closes; the store is then empty and in memory.
  void close();

  // Absent keys and keys of another kind read as 0, 0.0f and "".
  int32_t getInt(std::string_view key) const;
  float getFloat(std::string_view key) const;
  // The reference stays valid until the next write of that key.
  const std::string& getString(std::string_view key) const;
  bool hasKey(std::string_view key) const;
  // The kind stored under the key, if any (developer tools, the script runner).
  std::optional<PrefKind> kindOf(std::string_view key) const;
  // Every key and its value, sorted by key: a recorded run's saved state, and what it ended with.
  std::vector<std::pair<std::string, PrefValue>> values() const;
  void set(std::string_view key, const PrefValue& value);

  // Creates or overwrites the key. Writing the value a key already holds queues nothing.
  // Empty keys and NaN floats are refused with a warning.
  void setInt(std::string_view key, int32_t value);
  void setFloat(std::string_view key, float value);
  void setString(std::string_view key, std::string_view value);

  // Commits every queued write in one transaction; does nothing when nothing is queued.
  void flush();
  // flush(), another try of the values kept apart, and a passive WAL checkpoint: for pauses,
  // focus loss, scene loads and quit.
  void commitNow();

  // Grows each time the store writes to its file (or tries to): the browser build copies the file
  // to lasting storage when it has grown.
  uint64_t fileWrites() const { return fileWrites_; }

  // Empty while everything written reaches the file; else why progress is not (or not all)
  // saved, in words for the player ("the disk is full").
  const std::string& savingProblem() const { return savingProblem_; }
  // The key's latest value has not reached the file (queued, kept apart, or no file at all).
  bool isUnsaved(std::string_view key) const;

  // $MAZELINE_DATA_DIR, else $XDG_DATA_HOME/mazeline, else ~/.local/share/mazeline.
  static std::filesystem::path defaultDataDir();

 private:
  struct Entry {
    PrefValue value;
    bool queued = false;
    bool keptApart = false;  // failed to save on its own; tried again at commitNow()
    mutable bool mismatchLogged = false;
  };
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };
  using Map = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;

  const Entry* find(std::string_view key, PrefKind kind) const;
  Map::value_type* entryForWrite(std::string_view key, bool& created);
  void queue(Map::value_type& item);
  bool openFile(const std::filesystem::path& file, std::string& problem);
  bool loadRows(const std::filesystem::path& file, std::string& problem);
  bool moveAside(const std::filesystem::path& file, const std::string& problem);
  bool saveBatch(std::string& problem);
  // Each queued value in a transaction of its own: one that does not fit is kept apart.
  void saveOneByOne();
  bool saveAlone(Map::value_type& item, std::string& problem);
  void retryKeptApart();
  void reportSavingProblem(std::string why);

  Map entries_;
  // Map nodes do not move, so the queue can point at them.
  std::vector<Map::value_type*> queued_;
  std::vector<Map::value_type*> keptApart_;
  PrefDatabase database_;
  bool inMemory_ = true;
  bool flushFailed_ = false;
  uint64_t fileWrites_ = 0;
  std::string savingProblem_;
};

}  // namespace mz::platform
