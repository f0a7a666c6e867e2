// Several server instances on one PostgreSQL database: uploads of one player taken by two
// instances at once converge to the merge of both, two games each on its own instance share one
// player's coins and board, and the health check and the requests ride out a database restart
// with the database's password kept out of the log.
#include <gtest/gtest.h>

#include <barrier>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <thread>

#include "postgres_server.h"
#include "server_process.h"

namespace mz::services::testing {
namespace {

using nlohmann::json;

const std::vector<std::string> kBurstOff = {"--burst", "100000", "--rate-limit", "100000"};

class PostgresInstances : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!PostgresServer::shared()) GTEST_SKIP() << PostgresServer::whyNot();
  }
};

json download(httplib::Client& client, const std::string& token) {
  const auto answer = get(client, "/v1/cloud", token);
  if (!answer || answer->status != 200) return json();
  return json::parse(answer->body)["variables"];
}

TEST_F(PostgresInstances, TwoInstancesMergingOnePlayersUploadsConverge) {
  const std::string address = PostgresServer::shared()->freshDatabase("instances_converge");
  ServerProcess first(address, kBurstOff), second(address, kBurstOff);
  ASSERT_TRUE(first.listening() && second.listening());
  // Each instance signs in 10 players a minute from one address.
  std::vector<std::string> tokens;
  for (int i = 0; i < 10; ++i) tokens.push_back(signIn(*(i % 2 ? first : second).client()));
  // Round after round, for each player at once, device a uploads through the first instance and
  // device b through the second, each round's coins on a device of its own: a merge that
  // overwrote the other loses that device's coins for good.
  constexpr int kRounds = 8;
  std::barrier together(2);
  auto uploads = [&](ServerProcess& instance, const std::string& device, int parity) {
    const auto client = instance.client();
    for (int round = 0; round < kRounds; ++round)
      for (const std::string& token : tokens) {
        together.arrive_and_wait();
        const int64_t time = 2 * round + parity;
        const auto answer =
            post(*client, "/v1/cloud", token, uploadOf(time, device + std::to_string(round), time + 1).dump());
        EXPECT_TRUE(answer && answer->status == 200) << device;
      }
  };
  std::thread a(uploads, std::ref(first), "a", 0), b(uploads, std::ref(second), "b", 1);
  a.join();
  b.join();
  for (const std::string& token : tokens) {
    const json seenByFirst = download(*first.client(), token);
    EXPECT_EQ(seenByFirst, download(*second.client(), token));
    EXPECT_EQ(seenByFirst["GamePlayedBefore"]["time"], 2 * kRounds - 1) << "the latest upload did not win";
    json expected;
    for (int round = 0; round < kRounds; ++round)
      for (int parity : {0, 1})
        expected[(parity ? "b" : "a") + std::to_string(round)] = {{"gains", 2 * round + parity + 1}, {"losses", 0}};
    EXPECT_EQ(seenByFirst["TotalCoins"]["devices"], expected) << "an upload through one instance was lost";
  }
}

// The game's own two-device case (TwoDevices in two_devices_test.cpp), each device on its own
// instance: 250 coins, +100 on one and +50 on the other read 400 on both; the board keeps 67.
TEST_F(PostgresInstances, TwoGamesOnTwoInstancesShareCoinsAndBoards) {
  const std::string address = PostgresServer::shared()->freshDatabase("instances_games");
  ServerProcess first(address), second(address);
  ASSERT_TRUE(first.listening() && second.listening());
  const std::string folder = testFolder("instances_games");
  const std::string deviceA = folder + "/a", deviceB = folder + "/b";
  std::filesystem::create_directories(deviceB);
  ASSERT_EQ(playFlow(deviceA, first.port(), "coins_device_a.mzs"), 0);
  std::filesystem::copy_file(deviceA + "/services_account.json", deviceB + "/services_account.json");
  ASSERT_EQ(playFlow(deviceB, second.port(), "coins_device_b.mzs"), 0);
  EXPECT_EQ(playFlow(deviceA, first.port(), "coins_read_400.mzs"), 0);
  EXPECT_EQ(playFlow(deviceB, second.port(), "coins_read_400.mzs"), 0);
  const auto board = get(*first.client(), "/v1/boards/Level3BestSeconds", tokenIn(deviceA + "/services_account.json"));
  ASSERT_TRUE(board && board->status == 200);
  EXPECT_EQ(json::parse(board->body)["own"]["seconds"], 67);
}

TEST_F(PostgresInstances, ADatabaseRestartIsReportedAndRiddenOut) {
  PostgresServer& database = *PostgresServer::shared();
  // The test server trusts every connection, so a password is taken and never needed; it must
  // not reach the log, whatever happens.
  std::string address = database.freshDatabase("instances_restart");
  address.insert(address.find('@'), ":hunter2");
  ServerProcess instance(address, kBurstOff);
  ASSERT_TRUE(instance.listening());
  const auto client = instance.client();
  const std::string token = signIn(*client);
  auto health = [&] {
    const auto answer = client->Get("/health");
    return answer ? json::parse(answer->body).value("database", "") + " " + std::to_string(answer->status) : "";
  };
  EXPECT_EQ(health(), "ok 200");
  database.stop();
  EXPECT_EQ(health(), "does not answer 503");
  // An upload made while the database is away waits for it and is stored once it is back.
  std::thread restart([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    database.start();
  });
  const auto answer = post(*client, "/v1/cloud", token, uploadOf(7, "device-a", 70).dump());
  restart.join();
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->status, 200) << answer->body << "\n" << instance.log();
  EXPECT_EQ(download(*client, token)["TotalCoins"]["devices"]["device-a"]["gains"], 70);
  EXPECT_EQ(health(), "ok 200");
  EXPECT_NE(instance.log().find("trying again in"), std::string::npos) << "the retry was not logged";
  EXPECT_NE(instance.log().find("mazeline:***@"), std::string::npos) << "the address was not shown redacted";
  EXPECT_EQ(instance.log().find("hunter2"), std::string::npos) << "the password was logged";
}

}  // namespace
}  // namespace mz::services::testing
