// The SQLite file behind PrefStore: one table of (key, kind, value) rows.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace mz::platform {

// Stored in the kind column, so the numbers must never change.
enum class PrefKind : int32_t { Int = 0, Float = 1, Text = 2 };

struct PrefValue {
  PrefKind kind = PrefKind::Int;
  int32_t intValue = 0;
  float floatValue = 0.0f;
  std::string text;
};

class PrefDatabase {
 public:
  PrefDatabase() = default;
  ~PrefDatabase();
  PrefDatabase(const PrefDatabase&) = delete;
  PrefDatabase& operator=(const PrefDatabase&) = delete;

  // Opens `path` (or ":memory:"), sets WAL mode, checks the file's integrity and prepares the
  // statements. On failure closes again and says why in `problem`.
  bool open(const std::string& path, std::string& problem);
  void close();
  bool isOpen() const { return db_ != nullptr; }
  // The last failure came from the file's content (not a database, damaged, a table of another
  // shape), not from a condition of the file's surroundings: permissions, a lock held elsewhere,
  // a full disk.
  bool failedOnBrokenFile() const;
  // The last failure came from another connection holding the file: trying again later may work.
  bool failedOnBusyFile() const;
  // The last failure in words a player understands ("the disk is full").
  std::string failureReason() const;

  // Hands every well-formed row to `visit` and every other one, with what is wrong with it, to
  // `skip`. False, with the reason, only when the table cannot be read at all.
  bool load(const std::function<void(std::string key, PrefValue value)>& visit,
            const std::function<void(const std::string& problem)>& skip, std::string& problem);

  // One transaction of upserts. `problem` is only filled when a step fails.
  bool begin(std::string& problem);
  bool write(std::string_view key, const PrefValue& value, std::string& problem);
  bool commit(std::string& problem);
  void rollback();

  // Rewrites the file's tag: the WAL is started (or rewound) here, not in the next write.
  bool tag(std::string& problem);
  // A passive checkpoint of the WAL into the main file (never waits for readers), then the
  // rewind of the WAL that would otherwise slow down the next write.
  bool checkpoint(std::string& problem);

 private:
  bool exec(const char* sql, std::string& problem);
  bool configure(std::string& problem);
  bool prepare(const char* sql, sqlite3_stmt*& statement, std::string& problem);
  bool runOnce(sqlite3_stmt* statement, std::string& problem);
  // Remembers the connection's error code and describes it.
  std::string failure();

  sqlite3* db_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  int failureCode_ = 0;
};

// Checks one row of "SELECT key, kind, value" against what PrefDatabase::write() stores: fills
// `key` and `value` when it fits, else says in `problem` what is wrong with it.
bool decodePrefRow(sqlite3_stmt* row, std::string& key, PrefValue& value, std::string& problem);

}  // namespace mz::platform
