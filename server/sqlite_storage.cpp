/*
 * Keeps players, cloud saves and best times in one SQLite database. The constructor opens the
 * file, sets up the connection and migrates the schema before any other call can arrive. Public
 * methods then take the mutex and run statements that live only for the call. The private helpers
 * do not lock: the mutex is not recursive, so they rely on the caller holding it, or on running
 * inside the constructor. Triggers in the schema keep board_counts in step with scores, and
 * ownEntry reads ranks from it.
 */
#include "server/sqlite_storage.h"

#include <sqlite3.h>

#include <chrono>
#include <iterator>

#include "server/sqlite_statement.h"

namespace mz::services {
namespace {

// Each entry brings the schema one version up; entries are never changed once released.
constexpr const char* kMigrations[] = {
    R"(CREATE TABLE players (
         id TEXT PRIMARY KEY,
         display_name TEXT NOT NULL,
         secret_hash TEXT NOT NULL,
         created_ms INTEGER NOT NULL);
       CREATE TABLE cloud_variables (
         player_id TEXT NOT NULL REFERENCES players(id),
         name TEXT NOT NULL,
         state TEXT NOT NULL,
         PRIMARY KEY (player_id, name));
       CREATE TABLE scores (
         board TEXT NOT NULL,
         player_id TEXT NOT NULL REFERENCES players(id),
         seconds INTEGER NOT NULL,
         achieved_ms INTEGER NOT NULL,
         PRIMARY KEY (board, player_id));
       CREATE INDEX scores_by_rank ON scores (board, seconds, achieved_ms);)",
    // How many players hold each time on each board, kept by the database on every best time,
    // so that a place is a sum over at most 3601 times rather than a count over every player.
    R"(CREATE TABLE board_counts (
         board TEXT NOT NULL,
         seconds INTEGER NOT NULL,
         players INTEGER NOT NULL,
         PRIMARY KEY (board, seconds));
       INSERT INTO board_counts SELECT board, seconds, count(*) FROM scores GROUP BY board, seconds;
       CREATE TRIGGER scores_counted_on_insert AFTER INSERT ON scores BEGIN
         INSERT INTO board_counts (board, seconds, players) VALUES (new.board, new.seconds, 1)
           ON CONFLICT (board, seconds) DO UPDATE SET players = players + 1;
       END;
       CREATE TRIGGER scores_counted_on_update AFTER UPDATE OF seconds ON scores BEGIN
         INSERT INTO board_counts (board, seconds, players) VALUES (new.board, new.seconds, 1)
           ON CONFLICT (board, seconds) DO UPDATE SET players = players + 1;
         UPDATE board_counts SET players = players - 1 WHERE board = old.board AND seconds = old.seconds;
       END;)",
};
// The version equals the number of entries, so appending a migration raises it by itself.
constexpr int kSchemaVersion = static_cast<int>(std::size(kMigrations));

// Wall-clock time, because the values are stored and compared across restarts, which a steady
// clock would not allow.
int64_t nowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

SqliteStorage::SqliteStorage(const std::string& path) {
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                      nullptr) != SQLITE_OK) {
    // SQLite usually hands back a handle even when opening fails; it carries the message and must
    // still be closed. It is null only when the handle could not be allocated.
    const std::string reason = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    throw StorageError("cannot open " + path + ": " + reason);
  }
  try {
    // Waits up to 5000 ms for a lock held by another connection before a statement fails as busy.
    sqlite3_busy_timeout(db_, 5000);
    // These come before migrate() because SQLite ignores a change of foreign_keys inside a
    // transaction. That setting belongs to the connection, so it is needed on each opening.
    execute(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON");
    migrate();
  } catch (...) {
    // The destructor does not run when the constructor throws, so the handle is closed here.
    sqlite3_close(db_);
    throw;
  }
}

// Statements are local to the methods and finalised by now; SQLite refuses to close a connection
// that still has some.
SqliteStorage::~SqliteStorage() { sqlite3_close(db_); }

int SqliteStorage::schemaVersion() {
  std::lock_guard lock(mutex_);
  SqliteStatement version(db_, "PRAGMA user_version");
  version.step();
  return static_cast<int>(version.integer(0));
}

void SqliteStorage::migrate() {
  // The version is read inside the write transaction, so a second process opening the same file
  // waits and then sees the finished schema. A failing migration rolls back together with the ones
  // before it.
  SqliteTransaction transaction(db_);
  SqliteStatement read(db_, "PRAGMA user_version");
  read.step();
  const int64_t version = read.integer(0);
  if (version > kSchemaVersion)
    throw StorageError("the database is at schema " + std::to_string(version) + ", newer than this server's " +
                       std::to_string(kSchemaVersion));
  // A version is also the index of the next entry to run: a new file reads 0 and runs entries 0
  // and 1, while a file at 1 runs only entry 1.
  for (int64_t next = version; next < kSchemaVersion; ++next) execute(db_, kMigrations[next]);
  execute(db_, ("PRAGMA user_version=" + std::to_string(kSchemaVersion)).c_str());
  transaction.commit();
}

bool SqliteStorage::addPlayer(const PlayerRecord& player) {
  std::lock_guard lock(mutex_);
  SqliteStatement insert(db_,
                         "INSERT INTO players (id, display_name, secret_hash, created_ms) VALUES (?, ?, ?, ?) "
                         "ON CONFLICT (id) DO NOTHING");
  insert.bind(1, player.id).bind(2, player.displayName).bind(3, player.secretHash).bind(4, nowMs()).step();
  // A taken id inserts nothing and gives 0 changes. The count belongs to the connection, so it
  // must be read under the same lock as the insert.
  return sqlite3_changes(db_) == 1;
}

std::optional<PlayerRecord> SqliteStorage::findPlayer(const std::string& id) {
  std::lock_guard lock(mutex_);
  SqliteStatement select(db_, "SELECT display_name, secret_hash FROM players WHERE id = ?");
  select.bind(1, id);
  if (!select.step()) return std::nullopt;
  return PlayerRecord{id, select.text(0), select.text(1)};
}

CloudSave SqliteStorage::readCloud(const std::string& playerId) {
  SqliteStatement select(db_, "SELECT name, state FROM cloud_variables WHERE player_id = ?");
  select.bind(1, playerId);
  CloudSave save;
  while (select.step()) save.emplace(select.text(0), select.text(1));
  return save;
}

// Adds or replaces the variables in `save`; rows for names it does not hold stay as they are. The
// caller supplies the transaction that makes the loop all or nothing.
void SqliteStorage::writeCloud(const std::string& playerId, const CloudSave& save) {
  SqliteStatement upsert(db_,
                         "INSERT INTO cloud_variables (player_id, name, state) VALUES (?, ?, ?) "
                         "ON CONFLICT (player_id, name) DO UPDATE SET state = excluded.state");
  for (const auto& [name, state] : save) {
    upsert.bind(1, playerId).bind(2, name).bind(3, state).step();
    // SQLite rejects new bindings on a statement that has been stepped and not reset.
    upsert.reset();
  }
}

CloudSave SqliteStorage::loadCloud(const std::string& playerId) {
  std::lock_guard lock(mutex_);
  return readCloud(playerId);
}

CloudSave SqliteStorage::mergeCloud(const std::string& playerId, const CloudMerge& merge) {
  std::lock_guard lock(mutex_);
  SqliteTransaction transaction(db_);
  // `merge` runs with the mutex held, so calling this storage from it would deadlock. If it
  // throws, the transaction rolls back and the stored save is unchanged.
  const CloudSave merged = merge(readCloud(playerId));
  writeCloud(playerId, merged);
  transaction.commit();
  return merged;
}

void SqliteStorage::submitScore(const std::string& board, const std::string& playerId, int64_t seconds) {
  std::lock_guard lock(mutex_);
  // With a best of 50, submitting 50 or 60 changes nothing, so a tie keeps its earlier achieved_ms
  // and its place. Submitting 45 updates the row, and the trigger moves one player from the count
  // at 50 to the count at 45.
  SqliteStatement upsert(db_,
                         "INSERT INTO scores (board, player_id, seconds, achieved_ms) VALUES (?, ?, ?, ?) "
                         "ON CONFLICT (board, player_id) DO UPDATE SET seconds = excluded.seconds, "
                         "achieved_ms = excluded.achieved_ms WHERE excluded.seconds < scores.seconds");
  upsert.bind(1, board).bind(2, playerId).bind(3, seconds).bind(4, nowMs()).step();
}

std::optional<BoardEntry> SqliteStorage::ownEntry(const std::string& board, const std::string& playerId) {
  // The rank is 1, plus the players with faster times, plus those who reached the same time
  // earlier. With counts of 2 at 40 and 1 at 45, a player at 50 behind one earlier 50 gets 1 + 3 +
  // 1 = 5. The coalesce covers the fastest time, where the sum has no rows and is NULL.
  SqliteStatement select(db_,
                         "SELECT p.display_name, s.seconds, 1 + "
                         "  (SELECT coalesce(sum(c.players), 0) FROM board_counts c "
                         "   WHERE c.board = s.board AND c.seconds < s.seconds) + "
                         "  (SELECT count(*) FROM scores o WHERE o.board = s.board AND o.seconds = s.seconds "
                         "   AND o.achieved_ms < s.achieved_ms) "
                         "FROM scores s JOIN players p ON p.id = s.player_id WHERE s.board = ? AND s.player_id = ?");
  select.bind(1, board).bind(2, playerId);
  if (!select.step()) return std::nullopt;
  return BoardEntry{select.integer(2), select.text(0), select.integer(1), true};
}

BoardPage SqliteStorage::board(const std::string& board, const std::string& playerId, int limit) {
  std::lock_guard lock(mutex_);
  SqliteStatement select(db_,
                         "SELECT p.display_name, s.seconds, s.player_id = ? FROM scores s "
                         "JOIN players p ON p.id = s.player_id WHERE s.board = ? "
                         "ORDER BY s.seconds, s.achieved_ms LIMIT ?");
  select.bind(1, playerId).bind(2, board).bind(3, static_cast<int64_t>(limit));
  BoardPage page;
  while (select.step()) {
    // Rows arrive in rank order, so the number already collected plus one is the place: the first
    // row gets 1.
    const auto rank = static_cast<int64_t>(page.top.size()) + 1;
    page.top.push_back({rank, select.text(0), select.integer(1), select.integer(2) != 0});
  }
  // Read under the same lock, so no score submitted through this object falls between the list and
  // the player's own entry.
  page.own = ownEntry(board, playerId);
  return page;
}

bool SqliteStorage::answers() {
  std::lock_guard lock(mutex_);
  try {
    SqliteStatement(db_, "SELECT 1").step();
    return true;
  } catch (const StorageError&) {
    return false;
  }
}

}  // namespace mz::services
