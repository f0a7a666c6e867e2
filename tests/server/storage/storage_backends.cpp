/*
 * Fills in one table of functions per storage, so that the same tests can run on SQLite and
 * PostgreSQL. A test asks unavailable() first, since the other PostgreSQL entries use the shared
 * server without checking for null, then passes the address from freshAddress() to the rest.
 */
#include "storage_backends.h"

#include <sqlite3.h>

#include "postgres_server.h"
#include "server_process.h"

namespace mz::services::testing {
namespace {

bool sqliteExecute(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  const bool done = sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
                    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  // Closing is needed even after a failed open, which usually still yields a handle; closing null
  // does nothing.
  sqlite3_close(db);
  return done;
}

// The database name is what follows the last slash: an address ending in "/storage_board_3" gives
// "storage_board_3".
bool postgresExecute(const std::string& address, const std::string& sql) {
  return PostgresServer::shared()->execute(address.substr(address.rfind('/') + 1), sql);
}

}  // namespace

const StorageBackend kSqliteBackend = {
    "Sqlite",
    [](const std::string& test) { return testFolder(test) + "/services.db"; },
    [](const std::string& address, int version) {
      return sqliteExecute(address, "PRAGMA user_version=" + std::to_string(version));
    },
    [](const std::string& address) {
      return sqliteExecute(address,
                           "DROP TRIGGER scores_counted_on_insert; DROP TRIGGER scores_counted_on_update; "
                           "DROP TABLE board_counts; PRAGMA user_version=1");
    },
    [] { return std::string(); },
};

const StorageBackend kPostgresBackend = {
    "Postgres",
    [](const std::string& test) { return PostgresServer::shared()->freshDatabase(test); },
    [](const std::string& address, int version) {
      return postgresExecute(address, "UPDATE schema_version SET version = " + std::to_string(version));
    },
    [](const std::string& address) {
      // The trigger goes before its function, because PostgreSQL refuses to drop a function that a
      // trigger still uses.
      return postgresExecute(address,
                             "DROP TRIGGER scores_counted ON scores; DROP FUNCTION count_score(); "
                             "DROP TABLE board_counts; UPDATE schema_version SET version = 1");
    },
    [] { return PostgresServer::shared() ? std::string() : PostgresServer::whyNot(); },
};

}  // namespace mz::services::testing
