/*
 * Keeps players, cloud saves and board times in PostgreSQL. Each storage call wraps its SQL in a
 * lambda that the pool runs on a borrowed connection and may run again from the start after a
 * passing failure. A lambda therefore opens its own transaction and sets its captured result
 * afresh instead of adding to it. Writes use pqxx::work and are lost unless they reach commit,
 * while the plain reads use a nontransaction.
 */
#include "server/postgres_storage.h"

#include <iterator>
#include <nlohmann/json.hpp>
#include <pqxx/pqxx>

namespace mz::services {
namespace {

// Each entry brings the schema one version up; entries are never changed once released. The
// tables are the SQLite ones (sqlite_storage.cpp) in PostgreSQL's types.
constexpr const char* kMigrations[] = {
    R"(CREATE TABLE players (
         id text PRIMARY KEY,
         display_name text NOT NULL,
         secret_hash text NOT NULL,
         created_ms bigint NOT NULL);
       CREATE TABLE cloud_variables (
         player_id text NOT NULL REFERENCES players(id),
         name text NOT NULL,
         state text NOT NULL,
         PRIMARY KEY (player_id, name));
       CREATE TABLE scores (
         board text NOT NULL,
         player_id text NOT NULL REFERENCES players(id),
         seconds bigint NOT NULL,
         achieved_ms bigint NOT NULL,
         PRIMARY KEY (board, player_id));
       CREATE INDEX scores_by_rank ON scores (board, seconds, achieved_ms);)",
    // The SQLite file's board_counts: how many players hold each time on each board. The old
    // time's count goes down after the new, lower one's goes up, so that every writer locks
    // counts in the same order and none waits on another in a circle.
    R"(CREATE TABLE board_counts (
         board text NOT NULL,
         seconds bigint NOT NULL,
         players bigint NOT NULL,
         PRIMARY KEY (board, seconds));
       INSERT INTO board_counts SELECT board, seconds, count(*) FROM scores GROUP BY board, seconds;
       CREATE FUNCTION count_score() RETURNS trigger LANGUAGE plpgsql AS $$
       BEGIN
         INSERT INTO board_counts (board, seconds, players) VALUES (NEW.board, NEW.seconds, 1)
           ON CONFLICT (board, seconds) DO UPDATE SET players = board_counts.players + 1;
         IF TG_OP = 'UPDATE' THEN
           UPDATE board_counts SET players = players - 1 WHERE board = OLD.board AND seconds = OLD.seconds;
         END IF;
         RETURN NULL;
       END $$;
       CREATE TRIGGER scores_counted AFTER INSERT OR UPDATE OF seconds ON scores
         FOR EACH ROW EXECUTE FUNCTION count_score();)",
};
// Follows from the length of the list: two entries make version 2, and appending a third makes it
// 3 with nothing else to edit.
constexpr int kSchemaVersion = static_cast<int>(std::size(kMigrations));
// Held by the instance migrating, so that instances starting together migrate one at a time.
constexpr int64_t kMigrationLock = 0x6d617a65;

// The database's clock, so that every instance stamps alike.
constexpr const char* kNowMs = "(extract(epoch FROM clock_timestamp()) * 1000)::bigint";

// Reads of one statement run outside a transaction: one round trip, not three.
void prepareStatements(pqxx::connection& connection) {
  // DO NOTHING turns an id already taken into zero affected rows instead of an error, which is how
  // addPlayer tells the two apart.
  connection.prepare("add_player", std::string("INSERT INTO players (id, display_name, secret_hash, created_ms) "
                                               "VALUES ($1, $2, $3, ") +
                                       kNowMs + ") ON CONFLICT (id) DO NOTHING");
  connection.prepare("find_player", "SELECT display_name, secret_hash FROM players WHERE id = $1");
  // The row lock lasts until the transaction ends, so this is of use only inside a pqxx::work.
  connection.prepare("lock_player", "SELECT 1 FROM players WHERE id = $1 FOR UPDATE");
  connection.prepare("read_cloud", "SELECT name, state FROM cloud_variables WHERE player_id = $1");
  // The whole save in one statement: a JSON object of variable name to state text.
  connection.prepare("write_cloud",
                     "INSERT INTO cloud_variables (player_id, name, state) "
                     "SELECT $1, key, value FROM jsonb_each_text($2::jsonb) "
                     "ON CONFLICT (player_id, name) DO UPDATE SET state = excluded.state");
  // The WHERE leaves the row alone unless the new time is lower. With 95 stored, 100 or another 95
  // changes nothing, so a tie keeps its earlier achieved_ms, and 90 replaces both columns. A
  // skipped update does not fire the counting trigger either.
  connection.prepare("submit_score", std::string("INSERT INTO scores (board, player_id, seconds, achieved_ms) "
                                                 "VALUES ($1, $2, $3, ") +
                                         kNowMs +
                                         ") ON CONFLICT (board, player_id) DO UPDATE SET "
                                         "seconds = excluded.seconds, achieved_ms = excluded.achieved_ms "
                                         "WHERE excluded.seconds < scores.seconds");
  // The third column tells whether a row belongs to the asking player. Equal times are ordered by
  // who reached them first, the same rule board_own counts by.
  connection.prepare("board_top",
                     "SELECT p.display_name, s.seconds, s.player_id = $1 FROM scores s "
                     "JOIN players p ON p.id = s.player_id WHERE s.board = $2 "
                     "ORDER BY s.seconds, s.achieved_ms LIMIT $3");
  // Rank is 1, plus the players with a lower time, plus those with the same time reached earlier.
  // For times 50, 60 and 60, the later 60 gets 1 + 1 + 1 = 3. Summing board_counts reads one row
  // for each distinct time instead of one for each player. The sum over no rows is null, hence the
  // coalesce, and a sum of bigint is numeric, hence the cast.
  connection.prepare("board_own",
                     "SELECT p.display_name, s.seconds, 1 + "
                     "  (SELECT coalesce(sum(c.players), 0)::bigint FROM board_counts c "
                     "   WHERE c.board = s.board AND c.seconds < s.seconds) + "
                     "  (SELECT count(*) FROM scores o WHERE o.board = s.board AND o.seconds = s.seconds "
                     "   AND o.achieved_ms < s.achieved_ms) "
                     "FROM scores s JOIN players p ON p.id = s.player_id WHERE s.board = $1 AND s.player_id = $2");
  connection.prepare("health", "SELECT 1");
}

// Takes the base class so that it serves both loadCloud's nontransaction and mergeCloud's
// transaction, where it has to read under the player's lock.
CloudSave readCloud(pqxx::transaction_base& work, const std::string& playerId) {
  CloudSave save;
  for (const auto& row : work.exec_prepared("read_cloud", playerId))
    save.emplace(row[0].as<std::string>(), row[1].as<std::string>());
  return save;
}

std::string saveObject(const CloudSave& save) {
  // Starting from an object makes an empty save "{}". A default json would dump as "null", which
  // jsonb_each_text refuses.
  nlohmann::json object = nlohmann::json::object();
  for (const auto& [name, state] : save) object[name] = state;
  return object.dump();
}

}  // namespace

// The pool connects nothing when built, so migrate makes the first connection. If it throws, no
// storage object comes into being.
PostgresStorage::PostgresStorage(const PostgresSettings& settings)
    : settings_(settings), pool_(settings.connection, settings.connections, prepareStatements) {
  migrate();
}

// For the calls made after start, with their shorter patience. `work` may run more than once for
// one call.
void PostgresStorage::run(const PostgresPool::Work& work) { pool_.run(work, settings_.callPatience); }

void PostgresStorage::migrate() {
  pool_.run(
      [](pqxx::connection& connection) {
        pqxx::work work(connection);
        // The lock belongs to the transaction and goes with its commit or rollback, so a failed
        // migration cannot leave it held. It comes before the version is read, so that an instance
        // that waited sees what the one before it committed.
        work.exec_params("SELECT pg_advisory_xact_lock($1)", kMigrationLock);
        work.exec("CREATE TABLE IF NOT EXISTS schema_version (version integer NOT NULL)");
        const auto rows = work.exec("SELECT version FROM schema_version");
        const int version = rows.empty() ? 0 : rows[0][0].as<int>();
        // An older server must not work on a schema it does not know. StorageError is not among
        // the failures the pool retries, so this ends the start at once.
        if (version > kSchemaVersion)
          throw StorageError("the database is at schema " + std::to_string(version) + ", newer than this server's " +
                             std::to_string(kSchemaVersion));
        // The version is also the index of the next entry: at version 1 only kMigrations[1] runs,
        // and at the current version none does.
        for (int next = version; next < kSchemaVersion; ++next) work.exec(kMigrations[next]);
        // Delete and insert leave exactly one row, which schemaVersion relies on when it reads the
        // first row unchecked.
        work.exec("DELETE FROM schema_version");
        work.exec_params("INSERT INTO schema_version (version) VALUES ($1)", kSchemaVersion);
        // Schema changes are transactional in PostgreSQL, so the migrations and the new version
        // number take effect together or not at all.
        work.commit();
      },
      settings_.startPatience);
}

int PostgresStorage::schemaVersion() {
  int version = 0;
  run([&](pqxx::connection& connection) {
    pqxx::nontransaction work(connection);
    version = work.exec("SELECT version FROM schema_version")[0][0].as<int>();
  });
  return version;
}

bool PostgresStorage::addPlayer(const PlayerRecord& player) {
  bool added = false;
  run([&](pqxx::connection& connection) {
    pqxx::work work(connection);
    // One affected row means the player was inserted, none that the id was already there.
    added = work.exec_prepared("add_player", player.id, player.displayName, player.secretHash).affected_rows() == 1;
    work.commit();
  });
  return added;
}

std::optional<PlayerRecord> PostgresStorage::findPlayer(const std::string& id) {
  std::optional<PlayerRecord> found;
  run([&](pqxx::connection& connection) {
    pqxx::nontransaction work(connection);
    const auto rows = work.exec_prepared("find_player", id);
    // Assigned in both cases, so a repeated run leaves nothing over from the one before.
    found = rows.empty() ? std::nullopt
                         : std::optional(PlayerRecord{id, rows[0][0].as<std::string>(), rows[0][1].as<std::string>()});
  });
  return found;
}

CloudSave PostgresStorage::loadCloud(const std::string& playerId) {
  CloudSave save;
  run([&](pqxx::connection& connection) {
    pqxx::nontransaction work(connection);
    save = readCloud(work, playerId);
  });
  return save;
}

// `merge` is called again with freshly read data when the transaction is retried, so it must
// depend on its argument alone and have no lasting side effects.
CloudSave PostgresStorage::mergeCloud(const std::string& playerId, const CloudMerge& merge) {
  CloudSave merged;
  run([&](pqxx::connection& connection) {
    pqxx::work work(connection);
    // The player's row lock puts merges from every instance one after the other; each statement
    // after it reads what the merge before it committed.
    work.exec_prepared("lock_player", playerId);
    merged = merge(readCloud(work, playerId));
    // An upsert: a stored variable that is missing from `merged` stays in the table and is not
    // deleted.
    work.exec_prepared("write_cloud", playerId, saveObject(merged));
    work.commit();
  });
  return merged;
}

// Gives no sign of whether the time was an improvement; a slower one is accepted and changes
// nothing.
void PostgresStorage::submitScore(const std::string& board, const std::string& playerId, int64_t seconds) {
  run([&](pqxx::connection& connection) {
    pqxx::work work(connection);
    work.exec_prepared("submit_score", board, playerId, seconds);
    work.commit();
  });
}

BoardPage PostgresStorage::board(const std::string& board, const std::string& playerId, int limit) {
  BoardPage page;
  run([&](pqxx::connection& connection) {
    pqxx::nontransaction work(connection);
    // A retry would otherwise append to the entries of a run that failed halfway.
    page = {};
    for (const auto& row : work.exec_prepared("board_top", playerId, board, limit)) {
      // The query returns rows in rank order, so the rank is the position: the list is empty
      // before the first row, which gets 1.
      const auto rank = static_cast<int64_t>(page.top.size()) + 1;
      page.top.push_back({rank, row[0].as<std::string>(), row[1].as<int64_t>(), row[2].as<bool>()});
    }
    // Asked for separately because the player may rank below `limit`. A player with no time on
    // this board yields no row, and page.own stays empty.
    const auto own = work.exec_prepared("board_own", board, playerId);
    if (!own.empty())
      page.own = BoardEntry{own[0][2].as<int64_t>(), own[0][0].as<std::string>(), own[0][1].as<int64_t>(), true};
  });
  return page;
}

// With a patience of zero the first failure is final, since even the shortest wait of 50 ms would
// pass the deadline. Health checks thus report a lost database without the usual retries.
bool PostgresStorage::answers() {
  try {
    pool_.run([](pqxx::connection& connection) { pqxx::nontransaction(connection).exec_prepared("health"); },
              std::chrono::milliseconds(0));
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace mz::services
