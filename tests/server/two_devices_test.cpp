// Two game profiles in two data folders, signed in as one player, against one running server:
// 250 coins, +100 on one device and +50 on the other read 400 on both, and both finishes reach
// the board, which keeps the better.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <regex>

#include "server_process.h"

namespace mz::services::testing {
namespace {

using nlohmann::json;

TEST(TwoDevices, ShareCoinsAndBoardsThroughOneServer) {
  const std::string folder = testFolder("two_devices");
  const std::string deviceA = folder + "/a", deviceB = folder + "/b";
  std::filesystem::create_directories(deviceB);
  ServerProcess server(folder + "/services.db");
  ASSERT_TRUE(server.listening());

  ASSERT_EQ(playFlow(deviceA, server.port(), "coins_device_a.mzs"), 0);
  // The second device signs in as the same player: it is handed the first one's account.
  std::filesystem::copy_file(deviceA + "/services_account.json", deviceB + "/services_account.json");
  ASSERT_EQ(playFlow(deviceB, server.port(), "coins_device_b.mzs"), 0);
  EXPECT_EQ(playFlow(deviceA, server.port(), "coins_read_400.mzs"), 0);
  EXPECT_EQ(playFlow(deviceB, server.port(), "coins_read_400.mzs"), 0);

  const std::string token = tokenIn(deviceA + "/services_account.json");
  const auto cloud = get(*server.client(), "/v1/cloud", token);
  ASSERT_TRUE(cloud && cloud->status == 200);
  EXPECT_EQ(json::parse(cloud->body)["variables"]["TotalCoins"]["devices"].size(), 2u)
      << "the devices were not told apart";
  const auto board = get(*server.client(), "/v1/boards/Level3BestSeconds", token);
  ASSERT_TRUE(board && board->status == 200);
  EXPECT_EQ(json::parse(board->body)["own"]["seconds"], 67);
  const std::string log = server.log();
  const std::regex submission("POST /v1/boards/Level3BestSeconds/scores 200");
  EXPECT_EQ(std::distance(std::sregex_iterator(log.begin(), log.end(), submission), std::sregex_iterator()), 2)
      << "not both finishes reached the board";
}

}  // namespace
}  // namespace mz::services::testing
