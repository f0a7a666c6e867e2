/*
 * Keeps typed preferences in one SQLite table, a row per key with its kind beside the value.
 * Opening configures the connection, checks the file and prepares the statements that later writes
 * reuse. A save runs as begin, a write per key, then commit, with rollback when something fails.
 * Failed SQLite calls leave their code in shared state, from which the caller can learn whether
 * the file is broken, busy or otherwise unusable. Checkpointing is turned off in SQLite's settings
 * and left to an explicit call, so its cost falls where the caller chooses.
 */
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
// A key that exists has its kind and value replaced together, so the two cannot come from
// different writes.
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

// Tags the file as ours ("MZPF"); rewriting the tag is the smallest write there is.
constexpr const char* kMarkFile = "PRAGMA application_id = 1297764422";

// The WAL is cut back to this size after a checkpoint, so one busy stretch leaves no big file.
constexpr const char* kSettings =
    "PRAGMA synchronous = NORMAL; PRAGMA wal_autocheckpoint = 0; "
    "PRAGMA journal_size_limit = 1048576";

// The view points into SQLite's own memory and ends with the next step, finalize or type
// conversion of that column, so callers copy what they keep. The text is fetched before the byte
// count, so that the count is for its UTF-8 form. A NULL gives an empty view.
std::string_view columnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text ? std::string_view(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)))
              : std::string_view();
}

std::string describeColumn(sqlite3_stmt* row, int column) {
  switch (sqlite3_column_type(row, column)) {
    case SQLITE_INTEGER:
      return "the integer " + std::to_string(sqlite3_column_int64(row, column));
    case SQLITE_FLOAT:
      return "the float " + std::to_string(sqlite3_column_double(row, column));
    case SQLITE_TEXT:
      // Cut to 40 bytes, so a long value does not flood the message.
      return "the text \"" + std::string(columnText(row, column).substr(0, 40)) + "\"";
    case SQLITE_BLOB:
      return "a blob of " + std::to_string(sqlite3_column_bytes(row, column)) + " bytes";
    default:
      return "NULL";
  }
}

// Accepts a row only when its kind and the storage class of its value agree, and changes `value`
// only on success.
bool decodeValue(sqlite3_stmt* row, sqlite3_int64 kind, PrefValue& value) {
  const int valueType = sqlite3_column_type(row, 2);
  if (kind == static_cast<int>(PrefKind::Int) && valueType == SQLITE_INTEGER) {
    const sqlite3_int64 number = sqlite3_column_int64(row, 2);
    // Refuses what an int32_t cannot hold: 3000000000 would otherwise turn into another number in
    // the cast.
    if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max()) return false;
    value.kind = PrefKind::Int;
    value.intValue = static_cast<int32_t>(number);
    return true;
  }
  if (kind == static_cast<int>(PrefKind::Float) && valueType == SQLITE_FLOAT) {
    // The test below compares after a trip through float: 0.5 comes back unchanged, while the
    // double 0.1 comes back as about 0.10000000149 and is refused.
    const double number = sqlite3_column_double(row, 2);
    // Every float we store widens to a double exactly; anything else was not written by us.
    if (static_cast<double>(static_cast<float>(number)) != number) return false;
    value.kind = PrefKind::Float;
    value.floatValue = static_cast<float>(number);
    return true;
  }
  if (kind == static_cast<int>(PrefKind::Text) && valueType == SQLITE_TEXT) {
    value.kind = PrefKind::Text;
    value.text = columnText(row, 2);
    return true;
  }
  return false;
}

}  // namespace

PrefDatabase::~PrefDatabase() { close(); }

bool PrefDatabase::open(const std::string& path, std::string& problem) {
  close();
  // Clears the code of an earlier attempt, so the failure queries speak of this one.
  failureCode_ = 0;
  // NOMUTEX leaves the connection without a lock of its own: two threads must not use it at the
  // same time.
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    // SQLite usually hands back a connection even when opening fails. It carries the error
    // message, so it is read first and closed after. Only when memory ran out is there none.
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
  // The message is read before the finalize, because later calls on the connection may replace it.
  if (!journalSet) problem = failure();
  sqlite3_finalize(journal);
  if (!journalSet || !exec(kSettings, problem)) return false;

  sqlite3_stmt* check = nullptr;
  if (!prepare("PRAGMA quick_check", check, problem)) return false;
  // One step is enough: a sound database gives the single row "ok", and otherwise the first row
  // already names a problem.
  const int rc = sqlite3_step(check);
  const bool healthy = rc == SQLITE_ROW && columnText(check, 0) == "ok";
  if (!healthy && rc == SQLITE_ROW) {
    problem = "integrity check: " + std::string(columnText(check, 0));
    // The check ran without an SQLite error and merely reported damage, so the code is set by
    // hand. Without it failedOnBrokenFile() would answer false.
    failureCode_ = SQLITE_CORRUPT;
  } else if (!healthy) {
    problem = failure();
  }
  sqlite3_finalize(check);
  if (!healthy) return false;

  // The table must exist before the upsert is prepared, since preparing looks up its columns. An
  // existing table of another shape passes the CREATE untouched and fails at the upsert instead.
  return exec(kCreateTable, problem) && prepare("BEGIN", begin_, problem) && prepare("COMMIT", commit_, problem) &&
         prepare("ROLLBACK", rollback_, problem) && prepare(kUpsert, upsert_, problem);
}

void PrefDatabase::close() {
  // Finalizing or closing a null pointer does nothing, so this works after a half-finished open()
  // and when called twice. `failureCode_` is left alone, so the reason can still be asked for
  // after a failed open().
  for (sqlite3_stmt** statement : {&begin_, &commit_, &rollback_, &upsert_}) {
    sqlite3_finalize(*statement);
    *statement = nullptr;
  }
  // The last connection to close checkpoints the WAL and removes it.
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

bool PrefDatabase::load(const std::function<void(std::string key, PrefValue value)>& visit,
                        const std::function<void(const std::string& problem)>& skip, std::string& problem) {
  sqlite3_stmt* select = nullptr;
  if (!prepare(kSelectAll, select, problem)) return false;
  int rc = SQLITE_OK;
  // A row that cannot be decoded goes to `skip` and reading carries on. An SQLite error ends the
  // loop, but rows already passed to `visit` are not taken back, so a false result can follow a
  // partial load.
  while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
    std::string key;
    PrefValue value;
    std::string rowProblem;
    if (decodePrefRow(select, key, value, rowProblem)) {
      visit(std::move(key), std::move(value));
    } else {
      skip(rowProblem);
    }
  }
  const bool ok = rc == SQLITE_DONE;
  if (!ok) problem = failure();
  sqlite3_finalize(select);
  return ok;
}

bool PrefDatabase::begin(std::string& problem) { return runOnce(begin_, problem); }

bool PrefDatabase::write(std::string_view key, const PrefValue& value, std::string& problem) {
  // The key and text outlive the step, so SQLite need not copy them.
  sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  sqlite3_bind_int(upsert_, 2, static_cast<int>(value.kind));
  // All three parameters are bound anew on each write. The previous runOnce() has reset the
  // statement, without which SQLite would refuse the bindings.
  switch (value.kind) {
    case PrefKind::Int:
      sqlite3_bind_int(upsert_, 3, value.intValue);
      break;
    case PrefKind::Float:
      // Widening to a double is exact, so decodeValue() gets the same float back.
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
  // Autocommit is off only inside a transaction. Some errors, such as a full disk, can make SQLite
  // roll back by itself, and a second ROLLBACK would then fail.
  if (sqlite3_get_autocommit(db_) == 0) {
    sqlite3_step(rollback_);
    sqlite3_reset(rollback_);
  }
}

bool PrefDatabase::tag(std::string& problem) { return exec(kMarkFile, problem); }

bool PrefDatabase::checkpoint(std::string& problem) {
  int logFrames = 0;
  int copiedFrames = 0;
  // A passive checkpoint waits for no reader or writer and copies what it can, so it may succeed
  // with part of the log left over.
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
  // Runs the statements in `sql` one after another and stops at the first that fails, so earlier
  // ones stay in effect.
  if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
  problem = failure();
  return false;
}

bool PrefDatabase::prepare(const char* sql, sqlite3_stmt*& statement, std::string& problem) {
  // The persistent flag tells SQLite that the statement will be kept for long. On an error
  // `statement` becomes null, which close() and finalize accept.
  if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) == SQLITE_OK) {
    return true;
  }
  problem = failure();
  return false;
}

// Serves statements that return no rows, so anything but SQLITE_DONE is a failure. The message is
// read before the reset, and the reset happens either way, so the statement can be run again.
bool PrefDatabase::runOnce(sqlite3_stmt* statement, std::string& problem) {
  const int rc = sqlite3_step(statement);
  if (rc != SQLITE_DONE) problem = failure();
  sqlite3_reset(statement);
  return rc == SQLITE_DONE;
}

bool PrefDatabase::failedOnBrokenFile() const {
  // The low byte of an extended code is its primary code: 266, a read error, gives 266 & 0xff =
  // 10, which is SQLITE_IOERR.
  switch (failureCode_ & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_ERROR:  // a table of another shape
    case SQLITE_FORMAT:
      return true;
    default:
      return false;
  }
}

bool PrefDatabase::failedOnBusyFile() const {
  const int code = failureCode_ & 0xff;
  return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

// Words the last recorded code for the player. Later successes do not clear it, only open() does,
// so ask right after a call has failed.
std::string PrefDatabase::failureReason() const {
  switch (failureCode_ & 0xff) {
    case SQLITE_FULL:
      return "the disk is full";
    case SQLITE_IOERR:
      return "the disk reports errors";
    case SQLITE_READONLY:
      return "the saved game may not be written";
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
      return "the saved game cannot be opened";
    case SQLITE_TOOBIG:
      return "a value is too big to save";
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return "another program holds the saved game";
    default:
      return "the saved game cannot be written";
  }
}

// Call this straight after the failing call, before another use of the connection changes its
// error. It also records the code that the failure queries read.
std::string PrefDatabase::failure() {
  failureCode_ = sqlite3_extended_errcode(db_);
  return std::string(sqlite3_errmsg(db_)) + " (code " + std::to_string(sqlite3_extended_errcode(db_)) + ")";
}

// Expects the columns in the order key, kind, value. Types are checked before values are read,
// since SQLite would otherwise convert a number to text without complaint. On failure `key` may
// already be filled in, so only a true result makes the outputs usable.
bool decodePrefRow(sqlite3_stmt* row, std::string& key, PrefValue& value, std::string& problem) {
  if (sqlite3_column_type(row, 0) != SQLITE_TEXT) {
    problem = "a row whose key is " + describeColumn(row, 0) + ", not text";
    return false;
  }
  key = columnText(row, 0);
  // PrefStore refuses to write an empty key, so such a row is none of ours.
  if (key.empty()) {
    problem = "a row whose key is empty";
    return false;
  }
  if (sqlite3_column_type(row, 1) != SQLITE_INTEGER) {
    problem = "the row of key \"" + key + "\" has the kind " + describeColumn(row, 1);
    return false;
  }
  const sqlite3_int64 kind = sqlite3_column_int64(row, 1);
  if (decodeValue(row, kind, value)) return true;
  problem = "the row of key \"" + key + "\" has kind " + std::to_string(kind) + " with " + describeColumn(row, 2) +
            ", which does not fit it";
  return false;
}

}  // namespace mz::platform
