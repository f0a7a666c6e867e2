#include "storage_backends.h"

#include <sqlite3.h>

#include "postgres_server.h"
#include "server_process.h"

namespace mz::services::testing {

const StorageBackend kSqliteBackend = {
    "Sqlite",
    [](const std::string& test) { return testFolder(test) + "/services.db"; },
    [](const std::string& address, int version) {
      sqlite3* db = nullptr;
      const bool done = sqlite3_open(address.c_str(), &db) == SQLITE_OK &&
                        sqlite3_exec(db, ("PRAGMA user_version=" + std::to_string(version)).c_str(), nullptr, nullptr,
                                     nullptr) == SQLITE_OK;
      sqlite3_close(db);
      return done;
    },
    [] { return std::string(); },
};

const StorageBackend kPostgresBackend = {
    "Postgres",
    [](const std::string& test) { return PostgresServer::shared()->freshDatabase(test); },
    [](const std::string& address, int version) {
      const std::string database = address.substr(address.rfind('/') + 1);
      return PostgresServer::shared()->execute(database,
                                               "UPDATE schema_version SET version = " + std::to_string(version));
    },
    [] { return PostgresServer::shared() ? std::string() : PostgresServer::whyNot(); },
};

}  // namespace mz::services::testing
