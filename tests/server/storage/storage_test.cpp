// The storage on its own, on SQLite and on PostgreSQL alike: a process killed in the middle of
// merges leaves one whole save, the schema is migrated once and refused when newer than the
// server, and a board keeps each player's best time and ranks it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <set>
#include <thread>

#include "server/database_address.h"
#include "server_process.h"
#include "storage_backends.h"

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
[[noreturn]] void mergeForEver(const std::string& address, int progress) {
  const auto storage = openStorage(address, 1);
  storage->addPlayer({"p", "P", "h"});
  for (int64_t stamp = 1;; ++stamp) {
    storage->mergeCloud("p", [&](const CloudSave&) { return saveStamped(stamp); });
    if (write(progress, "x", 1) != 1) _exit(1);
  }
}

class StorageTest : public ::testing::TestWithParam<const StorageBackend*> {
 protected:
  void SetUp() override {
    if (const std::string why = GetParam()->unavailable(); !why.empty()) GTEST_SKIP() << why;
  }
  std::string freshAddress(const std::string& test) { return GetParam()->freshAddress(test); }
};

TEST_P(StorageTest, AProcessKilledMidMergeLeavesOneWholeSave) {
  for (int round = 0; round < 8; ++round) {
    const std::string address = freshAddress("storage_sigkill");
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    if (child == 0) mergeForEver(address, fds[1]);
    close(fds[1]);
    char byte;
    int committed = 0;
    while (committed < 20 + 7 * round && read(fds[0], &byte, 1) == 1) ++committed;
    // Into the next merge by a different distance each round.
    usleep(static_cast<useconds_t>(round * 397 % 3000));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(fds[0]);
    const auto storage = openStorage(address, 1);
    std::set<int64_t> stamps;
    for (const auto& [name, state] : storage->loadCloud("p")) stamps.insert(stampOf(json::parse(state)));
    ASSERT_EQ(stamps.size(), 1u) << "round " << round << ": a mix of merges";
    EXPECT_GE(*stamps.begin(), committed) << "round " << round << ": a committed merge was lost";
  }
}

TEST_P(StorageTest, MigratesOnceAndRefusesANewerSchema) {
  const std::string address = freshAddress("storage_schema");
  int version = 0;
  {
    const auto storage = openStorage(address, 1);
    version = storage->schemaVersion();
    EXPECT_GE(version, 1);
    EXPECT_TRUE(storage->addPlayer({"p", "P", "h"}));
  }
  {
    const auto storage = openStorage(address, 1);
    EXPECT_EQ(storage->schemaVersion(), version);
    EXPECT_FALSE(storage->addPlayer({"p", "P", "h"})) << "the reopened store lost its player";
  }
  ASSERT_TRUE(GetParam()->setSchemaVersion(address, 999));
  try {
    openStorage(address, 1);
    ADD_FAILURE() << "a schema newer than the server's was opened";
  } catch (const StorageError& error) {
    EXPECT_NE(std::string(error.what()).find("newer than this server"), std::string::npos) << error.what();
  }
}

TEST_P(StorageTest, ABoardKeepsEachPlayersBestAndRanksIt) {
  const auto storage = openStorage(freshAddress("storage_board"), 4);
  const std::string board = "Level1BestSeconds";
  // Submissions in order: b ties a's 40 later, so ranks after a; c improves from 90 to 30, so
  // nobody holds 90 any more; a's worse 50 changes nothing.
  const std::vector<std::pair<std::string, int64_t>> submissions = {{"a", 40}, {"c", 90}, {"b", 40}, {"c", 30},
                                                                    {"a", 50}, {"d", 70}, {"e", 95}};
  for (const auto& [player, seconds] : submissions) {
    storage->addPlayer({player, "name " + player, "h"});
    storage->submitScore(board, player, seconds);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));  // apart on the millisecond clock
  }
  const BoardPage page = storage->board(board, "b", 3);
  std::vector<std::tuple<int64_t, std::string, int64_t, bool>> top;
  for (const BoardEntry& entry : page.top) top.emplace_back(entry.rank, entry.displayName, entry.seconds, entry.own);
  EXPECT_EQ(top, (decltype(top){{1, "name c", 30, false}, {2, "name a", 40, false}, {3, "name b", 40, true}}));
  ASSERT_TRUE(page.own);
  EXPECT_EQ(page.own->rank, 3);
  const BoardPage last = storage->board(board, "d", 1);
  ASSERT_TRUE(last.own) << "the player's own entry is missing outside the top";
  EXPECT_EQ(last.own->rank, 4);
  EXPECT_EQ(last.own->seconds, 70);
  EXPECT_EQ(storage->board(board, "e", 1).own->rank, 5) << "c's old 90 still counts";
  EXPECT_FALSE(storage->board(board, "nobody", 1).own);
  EXPECT_TRUE(storage->board("Level2BestSeconds", "a", 10).top.empty());
}

// A board filled under the first schema, which counted places over every player, keeps its
// places when the counts per time arrive with the second.
TEST_P(StorageTest, ABoardFromTheFirstSchemaKeepsItsPlaces) {
  const std::string address = freshAddress("storage_counts_migration");
  const std::string board = "Level4BestSeconds";
  {
    const auto storage = openStorage(address, 1);
    for (const auto& [player, seconds] :
         std::vector<std::pair<std::string, int64_t>>{{"a", 60}, {"b", 45}, {"c", 60}, {"d", 80}, {"b", 40}}) {
      storage->addPlayer({player, player, "h"});
      storage->submitScore(board, player, seconds);
    }
  }
  ASSERT_TRUE(GetParam()->backToFirstSchema(address));
  const auto storage = openStorage(address, 1);
  EXPECT_GE(storage->schemaVersion(), 2);
  EXPECT_EQ(storage->board(board, "d", 1).own->rank, 4);
  storage->addPlayer({"e", "e", "h"});
  storage->submitScore(board, "e", 50);
  EXPECT_EQ(storage->board(board, "d", 1).own->rank, 5) << "a time after the migration was not counted";
  EXPECT_EQ(storage->board(board, "e", 1).own->rank, 2);
}

TEST_P(StorageTest, AMergeStoresWhatItReturns) {
  const auto storage = openStorage(freshAddress("storage_merge"), 4);
  storage->addPlayer({"p", "P", "h"});
  const CloudSave first = saveStamped(3);
  EXPECT_EQ(storage->mergeCloud("p",
                                [&](const CloudSave& stored) {
                                  EXPECT_TRUE(stored.empty());
                                  return first;
                                }),
            first);
  CloudSave seen;
  storage->mergeCloud("p", [&](const CloudSave& stored) {
    seen = stored;
    return saveStamped(4);
  });
  EXPECT_EQ(seen, first) << "the merge did not see the stored save";
  EXPECT_EQ(storage->loadCloud("p"), saveStamped(4));
  EXPECT_TRUE(storage->loadCloud("someone else").empty());
  EXPECT_TRUE(storage->answers());
}

INSTANTIATE_TEST_SUITE_P(Backends, StorageTest, ::testing::Values(&kSqliteBackend, &kPostgresBackend),
                         [](const auto& info) { return std::string(info.param->name); });

}  // namespace
}  // namespace mz::services::testing
