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
  // The last failure came from the file's content (or the file could not be opened at all),
  // not from a passing condition such as a lock held elsewhere or a full disk.
  bool failedOnBrokenFile() const;

  // Hands every row to `visit`; false, with the reason, at the first malformed row.
  bool load(const std::function<void(std::string key, PrefValue value)>& visit, std::string& problem);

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

}  // namespace mz::platform
