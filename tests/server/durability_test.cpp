// What the server keeps: uploads from two devices at once converge, a restart loses nothing,
// and a server killed mid-upload comes back with one whole upload or the one before, never a mix.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <atomic>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <thread>

#include "server_process.h"

namespace mz::services::testing {
namespace {

using nlohmann::json;

const std::vector<std::string> kBurstOff = {"--burst", "100000", "--rate-limit", "100000"};

json download(httplib::Client& client, const std::string& token) {
  const auto answer = get(client, "/v1/cloud", token);
  if (!answer || answer->status != 200) return json();
  return json::parse(answer->body)["variables"];
}

// The upload stamps every latest variable with the same time: the stamps a save holds.
std::set<int64_t> stampsOf(const json& variables) {
  std::set<int64_t> stamps;
  for (const auto& [name, record] : variables.items())
    if (record.contains("time")) stamps.insert(record["time"].get<int64_t>());
  return stamps;
}

TEST(ServerDurability, TwoDevicesUploadingAtOnceConverge) {
  ServerProcess server(testFolder("converge") + "/services.db", kBurstOff);
  ASSERT_TRUE(server.listening());
  const std::string token = signIn(*server.client());
  constexpr int kUploads = 40;
  // Device a stamps even times and device b odd ones; each gains 10 coins an upload.
  auto uploads = [&](const std::string& device, int parity) {
    const auto client = server.client();
    for (int i = 1; i <= kUploads; ++i) {
      const auto answer = post(*client, "/v1/cloud", token, uploadOf(2 * i + parity, device, 10 * i).dump());
      ASSERT_TRUE(answer && answer->status == 200) << device << " upload " << i;
    }
  };
  std::thread a(uploads, "device-a", 0), b(uploads, "device-b", 1);
  a.join();
  b.join();
  const json a1 = download(*server.client(), token), b1 = download(*server.client(), token);
  EXPECT_EQ(a1, b1);
  EXPECT_EQ(stampsOf(a1), std::set<int64_t>{2 * kUploads + 1}) << "the latest upload did not win everywhere";
  const json& devices = a1["TotalCoins"]["devices"];
  EXPECT_EQ(devices["device-a"]["gains"], 10 * kUploads) << "an upload of device a was lost";
  EXPECT_EQ(devices["device-b"]["gains"], 10 * kUploads) << "an upload of device b was lost";
}

TEST(ServerDurability, ARestartLosesNothing) {
  const std::string folder = testFolder("restart");
  std::string token;
  json before, boardBefore;
  {
    ServerProcess server(folder + "/services.db");
    ASSERT_TRUE(server.listening());
    const auto client = server.client();
    token = signIn(*client, "Ann");
    ASSERT_EQ(post(*client, "/v1/cloud", token, uploadOf(7, "device-a", 100).dump())->status, 200);
    ASSERT_EQ(post(*client, "/v1/boards/Level3BestSeconds/scores", token, R"({"seconds": 67})")->status, 200);
    before = download(*client, token);
    boardBefore = json::parse(get(*client, "/v1/boards/Level3BestSeconds", token)->body);
    EXPECT_EQ(server.stop(), 0) << "SIGTERM did not stop the server cleanly:\n" << server.log();
    EXPECT_NE(server.log().find("stopped"), std::string::npos);
  }
  ServerProcess again(folder + "/services.db");
  ASSERT_TRUE(again.listening());
  const auto client = again.client();
  EXPECT_EQ(download(*client, token), before) << "the token or the save did not survive";
  EXPECT_EQ(json::parse(get(*client, "/v1/boards/Level3BestSeconds", token)->body), boardBefore);
  EXPECT_EQ(boardBefore["own"]["displayName"], "Ann");
  EXPECT_EQ(boardBefore["own"]["seconds"], 67);
}

// Devices uploading at once until the server goes: device t stamps t, t + kDevices, … so every
// upload carries its own stamp, and records the highest stamp the server answered.
class Uploaders {
 public:
  static constexpr int kDevices = 4;

  Uploaders(int port, const std::string& token) {
    for (int device = 1; device <= kDevices; ++device)
      threads_.emplace_back([this, port, token, device] { run(port, token, device); });
  }
  ~Uploaders() {
    for (std::thread& thread : threads_) thread.join();
  }

  // Waits until an upload stamped `stamp` or later was answered, or every device stopped.
  void waitFor(int64_t stamp) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return answered_ >= stamp || stopped_ == kDevices; });
  }
  void waitUntilStopped() { waitFor(std::numeric_limits<int64_t>::max()); }
  int64_t answered() {
    std::lock_guard lock(mutex_);
    return answered_;
  }

 private:
  void run(int port, const std::string& token, int device) {
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(std::chrono::seconds(10));
    for (int64_t stamp = device;; stamp += kDevices) {
      const auto answer = post(client, "/v1/cloud", token, uploadOf(stamp, deviceName(stamp), stamp).dump());
      std::lock_guard lock(mutex_);
      if (!answer || answer->status != 200) break;
      answered_ = std::max(answered_, stamp);
      changed_.notify_all();
    }
    std::lock_guard lock(mutex_);
    ++stopped_;
    changed_.notify_all();
  }

 public:
  static std::string deviceName(int64_t stamp) { return "device-" + std::to_string((stamp - 1) % kDevices); }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int64_t answered_ = 0;
  int stopped_ = 0;
  std::vector<std::thread> threads_;
};

TEST(ServerDurability, AServerKilledMidUploadKeepsTheOldOrTheNewSave) {
  const std::string database = testFolder("sigkill") + "/services.db";
  std::string token;
  // Each round uploads past the last one's stamps, so its own uploads are the newest.
  for (int round = 0; round < 6; ++round) {
    int64_t answered = 0;
    {
      ServerProcess server(database, kBurstOff);
      ASSERT_TRUE(server.listening());
      if (token.empty()) token = signIn(*server.client());
      Uploaders uploaders(server.port(), token);
      uploaders.waitFor(40 + 30 * round);
      server.kill();
      uploaders.waitUntilStopped();
      answered = uploaders.answered();
    }
    ServerProcess after(database, kBurstOff);
    ASSERT_TRUE(after.listening());
    const json save = download(*after.client(), token);
    const std::set<int64_t> stamps = stampsOf(save);
    ASSERT_EQ(stamps.size(), 1u) << "round " << round << ": a mix of uploads " << save.dump();
    const int64_t kept = *stamps.begin();
    EXPECT_GE(kept, answered) << "round " << round << ": an answered upload was lost";
    EXPECT_EQ(save["TotalCoins"]["devices"][Uploaders::deviceName(kept)]["gains"], kept)
        << "round " << round << ": the coins are not those of the kept upload";
    after.stop();
  }
}

}  // namespace
}  // namespace mz::services::testing
