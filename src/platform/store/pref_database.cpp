#include "platform/store/pref_database.h"

#include <sqlite3.h>

#include <limits>

namespace mz::platform {
namespace {

// No type on `value`: SQLite keeps each value in the storage class it was bound with.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs ("
    "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID";
constexpr const char* kSelectAll = "SELECT key, kind, value FROM prefs";
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

// Tags the file as ours ("MZPF"); rewriting the tag is the smallest write there is.
constexpr const char* kMarkFile = "PRAGMA application_id = 1297764422";

// The WAL is cut back to this size after a checkpoint, so one busy stretch leaves no big file.
constexpr const char* kSettings =
    "PRAGMA synchronous = NORMAL; PRAGMA wal_autocheckpoint = 0; "
    "PRAGMA journal_size_limit = 1048576";

std::string_view columnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text ? std::string_view(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)))
              : std::string_view();
}

// Checks one row's kind and value against what write() stores; fills `value` when it fits.
bool decodeRow(sqlite3_stmt* row, PrefValue& value, std::string& problem) {
  if (sqlite3_column_type(row, 1) != SQLITE_INTEGER) {
    problem = "a row has no integer kind";
    return false;
  }
  const sqlite3_int64 kind = sqlite3_column_int64(row, 1);
  const int valueType = sqlite3_column_type(row, 2);
  if (kind == static_cast<int>(PrefKind::Int) && valueType == SQLITE_INTEGER) {
    const sqlite3_int64 number = sqlite3_column_int64(row, 2);
    if (number >= std::numeric_limits<int32_t>::min() && number <= std::numeric_limits<int32_t>::max()) {
      value.kind = PrefKind::Int;
      value.intValue = static_cast<int32_t>(number);
      return true;
    }
  } else if (kind == static_cast<int>(PrefKind::Float) && valueType == SQLITE_FLOAT) {
    const double number = sqlite3_column_double(row, 2);
    // Every float we store widens to a double exactly; anything else was not written by us.
    if (static_cast<double>(static_cast<float>(number)) == number) {
      value.kind = PrefKind::Float;
      value.floatValue = static_cast<float>(number);
      return true;
    }
  } else if (kind == static_cast<int>(PrefKind::Text) && valueType == SQLITE_TEXT) {
    value.kind = PrefKind::Text;
    value.text = columnText(row, 2);
    return true;
  }
  problem = "the row of key \"" + std::string(columnText(row, 0)) + "\" has kind " + std::to_string(kind) +
            " with a value that does not fit it";
  return false;
}

}  // namespace

PrefDatabase::~PrefDatabase() { close(); }

bool PrefDatabase::open(const std::string& path, std::string& problem) {
  close();
  failureCode_ = 0;
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    problem = db_ ? failure() : "out of memory";
    close();
    return false;
  }
  if (!configure(problem)) {
    close();
    return false;
  }
  return true;
}

bool PrefDatabase::configure(std::string& problem) {
  // The first statement reads the header, so a file that is no database fails here.
  sqlite3_stmt* journal = nullptr;
  if (!prepare("PRAGMA journal_mode = WAL", journal, problem)) return false;
  const bool journalSet = sqlite3_step(journal) == SQLITE_ROW;
  if (!journalSet) problem = failure();
  sqlite3_finalize(journal);
  if (!journalSet || !exec(kSettings, problem)) return false;

  sqlite3_stmt* check = nullptr;
  if (!prepare("PRAGMA quick_check", check, problem)) return false;
  const int rc = sqlite3_step(check);
  const bool healthy = rc == SQLITE_ROW && columnText(check, 0) == "ok";
  if (!healthy && rc == SQLITE_ROW) {
    problem = "integrity check: " + std::string(columnText(check, 0));
    failureCode_ = SQLITE_CORRUPT;
  } else if (!healthy) {
    problem = failure();
  }
  sqlite3_finalize(check);
  if (!healthy) return false;

  return exec(kCreateTable, problem) && prepare("BEGIN", begin_, problem) && prepare("COMMIT", commit_, problem) &&
         prepare("ROLLBACK", rollback_, problem) && prepare(kUpsert, upsert_, problem);
}

void PrefDatabase::close() {
  for (sqlite3_stmt** statement : {&begin_, &commit_, &rollback_, &upsert_}) {
    sqlite3_finalize(*statement);
    *statement = nullptr;
  }
  // The last connection to close checkpoints the WAL and removes it.
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

bool PrefDatabase::load(const std::function<void(std::string key, PrefValue value)>& visit, std::string& problem) {
  sqlite3_stmt* select = nullptr;
  if (!prepare(kSelectAll, select, problem)) return false;
  bool ok = true;
  int rc = SQLITE_OK;
  while (ok && (rc = sqlite3_step(select)) == SQLITE_ROW) {
    PrefValue value;
    if (sqlite3_column_type(select, 0) != SQLITE_TEXT) {
      problem = "a row has no text key";
      ok = false;
    } else if ((ok = decodeRow(select, value, problem))) {
      visit(std::string(columnText(select, 0)), std::move(value));
    }
    if (!ok) failureCode_ = SQLITE_CORRUPT;
  }
  if (ok && rc != SQLITE_DONE) {
    problem = failure();
    ok = false;
  }
  sqlite3_finalize(select);
  return ok;
}

bool PrefDatabase::begin(std::string& problem) { return runOnce(begin_, problem); }

bool PrefDatabase::write(std::string_view key, const PrefValue& value, std::string& problem) {
  // The key and text outlive the step, so SQLite need not copy them.
  sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  sqlite3_bind_int(upsert_, 2, static_cast<int>(value.kind));
  switch (value.kind) {
    case PrefKind::Int:
      sqlite3_bind_int(upsert_, 3, value.intValue);
      break;
    case PrefKind::Float:
      sqlite3_bind_double(upsert_, 3, static_cast<double>(value.floatValue));
      break;
    case PrefKind::Text:
      sqlite3_bind_text(upsert_, 3, value.text.data(), static_cast<int>(value.text.size()), SQLITE_STATIC);
      break;
  }
  return runOnce(upsert_, problem);
}

bool PrefDatabase::commit(std::string& problem) { return runOnce(commit_, problem); }

void PrefDatabase::rollback() {
  if (sqlite3_get_autocommit(db_) == 0) {
    sqlite3_step(rollback_);
    sqlite3_reset(rollback_);
  }
}

bool PrefDatabase::tag(std::string& problem) { return exec(kMarkFile, problem); }

bool PrefDatabase::checkpoint(std::string& problem) {
  int logFrames = 0;
  int copiedFrames = 0;
  if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copiedFrames) != SQLITE_OK) {
    problem = failure();
    return false;
  }
  // Once all of the WAL is copied, the next write rewinds it: it syncs the WAL header and trims
  // the file, milliseconds that belong here and not in the next frame's flush.
  if (logFrames > 0 && copiedFrames == logFrames) return tag(problem);
  return true;
}

bool PrefDatabase::exec(const char* sql, std::string& problem) {
  if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
  problem = failure();
  return false;
}

bool PrefDatabase::prepare(const char* sql, sqlite3_stmt*& statement, std::string& problem) {
  if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) == SQLITE_OK) {
    return true;
  }
  problem = failure();
  return false;
}

bool PrefDatabase::runOnce(sqlite3_stmt* statement, std::string& problem) {
  const int rc = sqlite3_step(statement);
  if (rc != SQLITE_DONE) problem = failure();
  sqlite3_reset(statement);
  return rc == SQLITE_DONE;
}

bool PrefDatabase::failedOnBrokenFile() const {
  switch (failureCode_ & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_CANTOPEN:
    case SQLITE_ERROR:  // a table of another shape
    case SQLITE_MISMATCH:
    case SQLITE_FORMAT:
      return true;
    default:
      return false;
  }
}

std::string PrefDatabase::failure() {
  failureCode_ = sqlite3_extended_errcode(db_);
  return std::string(sqlite3_errmsg(db_)) + " (code " + std::to_string(sqlite3_extended_errcode(db_)) + ")";
}

}  // namespace mz::platform
