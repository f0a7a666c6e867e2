// The SQLite storage on its own: a process killed in the middle of merges leaves one whole save,
// and the schema is migrated once and refused when newer than the server.
#include "server/sqlite_storage.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <set>

#include "server_process.h"

namespace mz::services::testing {
namespace {

using nlohmann::json;

CloudSave saveStamped(int64_t stamp) {
  CloudSave save;
  const json variables = uploadOf(stamp, "device-a", stamp)["variables"];
  for (auto it = variables.begin(); it != variables.end(); ++it) save.emplace(it.key(), it.value().dump());
  return save;
}

// A latest record's time; the coins' gains, which the save stamps alike.
int64_t stampOf(const json& record) {
  return record.contains("time") ? record["time"].get<int64_t>()
                                 : record["devices"]["device-a"]["gains"].get<int64_t>();
}

// Merges saves stamped 1, 2, … for ever, writing a byte to `progress` after each commit.
[[noreturn]] void mergeForEver(const std::string& database, int progress) {
  SqliteStorage storage(database);
  storage.addPlayer({"p", "P", "h"});
  for (int64_t stamp = 1;; ++stamp) {
    storage.mergeCloud("p", [&](const CloudSave&) { return saveStamped(stamp); });
    if (write(progress, "x", 1) != 1) _exit(1);
  }
}

TEST(SqliteStorage, AProcessKilledMidMergeLeavesOneWholeSave) {
  const std::string database = testFolder("storage_sigkill") + "/services.db";
  for (int round = 0; round < 8; ++round) {
    unlink(database.c_str());
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    if (child == 0) mergeForEver(database, fds[1]);
    close(fds[1]);
    char byte;
    int committed = 0;
    while (committed < 20 + 7 * round && read(fds[0], &byte, 1) == 1) ++committed;
    // Into the next merge by a different distance each round.
    usleep(static_cast<useconds_t>(round * 397 % 3000));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(fds[0]);
    SqliteStorage storage(database);
    std::set<int64_t> stamps;
    for (const auto& [name, state] : storage.loadCloud("p")) stamps.insert(stampOf(json::parse(state)));
    ASSERT_EQ(stamps.size(), 1u) << "round " << round << ": a mix of merges";
    EXPECT_GE(*stamps.begin(), committed) << "round " << round << ": a committed merge was lost";
  }
}

TEST(SqliteStorage, MigratesOnceAndRefusesANewerSchema) {
  const std::string database = testFolder("storage_schema") + "/services.db";
  int version = 0;
  {
    SqliteStorage storage(database);
    version = storage.schemaVersion();
    EXPECT_GE(version, 1);
    EXPECT_TRUE(storage.addPlayer({"p", "P", "h"}));
  }
  {
    SqliteStorage storage(database);
    EXPECT_EQ(storage.schemaVersion(), version);
    EXPECT_FALSE(storage.addPlayer({"p", "P", "h"})) << "the reopened file lost its player";
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(database.c_str(), &db), SQLITE_OK);
  sqlite3_exec(db, "PRAGMA user_version=999", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  try {
    SqliteStorage storage(database);
    ADD_FAILURE() << "a schema newer than the server's was opened";
  } catch (const StorageError& error) {
    EXPECT_NE(std::string(error.what()).find("newer than this server"), std::string::npos) << error.what();
  }
}

}  // namespace
}  // namespace mz::services::testing
