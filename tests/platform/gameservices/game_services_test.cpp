/*
 * Runs GameServices against the embedded backend, with several devices played by separate stores
 * and account files over one shared profile file. Requests such as initialise, upload and download
 * are answered through deliver, which also raises the events, so a test must keep calling it until
 * idle() holds before it reads results. Time is passed in by hand, which makes latency exact.
 * Cloud variables have a local copy that can be set and read without a connection, even before the
 * first sign-in.
 */
#include "platform/gameservices/game_services.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fixtures/temp_dir.h"
#include "platform/gameservices/embedded_backend.h"
#include "platform/store/pref_store.h"

namespace mz::gameservices {
namespace {

namespace fs = std::filesystem;

// One device: its own store and account file, a backend on the shared profile file.
struct Device {
  Device(const fs::path& profile, const fs::path& dir, double latency = 0.0) {
    fs::create_directories(dir);
    prefs.openInMemory();
    // The clock goes up by one on each call, so a device never stamps two changes alike. Its
    // lambda holds this, so a Device must stay where it was built.
    services = std::make_unique<GameServices>(GameServices::Setup{std::make_unique<EmbeddedBackend>(profile), &prefs,
                                                                  dir / GameServices::kAccountFileName,
                                                                  [this] { return ++clock; }, true});
    services->setLatency(latency);
  }
  // Runs frames of 0.1 s until nothing is pending.
  void settle() {
    while (!services->idle()) services->deliver(now += 0.1);
  }

  // Declared before services, which holds a pointer to it, so the store is still there when
  // services is destroyed.
  platform::PrefStore prefs;
  int64_t clock = 1000;
  double now = 0.0;
  std::unique_ptr<GameServices> services;
};

class GameServicesTest : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = folder_.path(); }
  fs::path profile() const { return dir_ / EmbeddedBackend::kFileName; }
  // The same player on a second device: its account copied over.
  void shareAccount(const std::string& from, const std::string& to) {
    // The second device does not exist yet, so its folder is made here. copy_file throws if the
    // target exists, so this must run before that device has an account file of its own.
    fs::create_directories(dir_ / to);
    fs::copy_file(dir_ / from / GameServices::kAccountFileName, dir_ / to / GameServices::kAccountFileName);
  }

  mz::testing::TempDir folder_{"mz_services"};
  fs::path dir_;
};

TEST_F(GameServicesTest, CoinsEarnedOnTwoDevicesAddUpOnBoth) {
  Device first(profile(), dir_ / "first");
  first.services->initialise(true, true, true);
  first.settle();
  ASSERT_TRUE(first.services->isSignedIn());
  // Only possible once the first device has signed in, since that is what issues the account to
  // copy.
  shareAccount("first", "second");
  Device second(profile(), dir_ / "second");
  second.services->initialise(true, true, true);
  second.settle();

  // Both start from the default of 250, so these are gains of 100 and 50; together they make 400.
  first.services->setCloudVariable("TotalCoins", 350);
  second.services->setCloudVariable("TotalCoins", 300);
  for (Device* device : {&first, &second}) {
    device->services->upload();
    device->settle();
  }
  // A separate loop, because every upload must be finished before the first download; otherwise
  // the first device would miss the second one's coins.
  for (Device* device : {&first, &second}) {
    device->services->download();
    device->settle();
    EXPECT_EQ(device->services->getCloudVariable("TotalCoins"), 400);
  }
}

TEST_F(GameServicesTest, EventsComeInDeliverOnlyInTheOrderHandlersWereAdded) {
  Device device(profile(), dir_ / "one");
  std::vector<std::string> heard;
  device.services->signedInStateChanged.connect([&](bool in) { heard.push_back(in ? "in-1" : "out-1"); });
  device.services->signedInStateChanged.connect([&](bool in) { heard.push_back(in ? "in-2" : "out-2"); });
  device.services->loadComplete.connect([&](bool ok) { heard.push_back(ok ? "loaded" : "load failed"); });
  device.services->initialisationComplete.connect([&] { heard.push_back("initialised"); });
  device.services->initialise(true, true, true);
  // initialise itself raises no event, so handlers never run inside the caller's own call.
  EXPECT_TRUE(heard.empty());
  device.settle();
  // The sign-in is announced to both handlers before initialisation counts as complete, and the
  // load comes last.
  EXPECT_EQ(heard, (std::vector<std::string>{"in-1", "in-2", "initialised", "loaded"}));
}

TEST_F(GameServicesTest, OfflineSignInFailsAndAFailedDownloadKeepsTheLocalCopies) {
  Device device(profile(), dir_ / "one");
  device.services->setReachable(false);
  int failures = 0;
  std::vector<bool> loads;
  device.services->signInFailed.connect([&] { ++failures; });
  device.services->loadComplete.connect([&](bool ok) { loads.push_back(ok); });
  // Set before initialise and while offline: the value lives in the local copy, and neither the
  // failed sign-in nor the failed download may touch it.
  device.services->setCloudVariable("TotalLCHints", 7);
  device.services->initialise(true, true, true);
  device.settle();
  EXPECT_EQ(failures, 1);
  EXPECT_FALSE(device.services->isSignedIn());
  device.services->download();
  device.settle();
  // Only the explicit download reports a load; the failed sign-in does not add one of its own.
  EXPECT_EQ(loads, std::vector<bool>{false});
  EXPECT_EQ(device.services->getCloudVariable("TotalLCHints"), 7);
}

TEST_F(GameServicesTest, LatencyHoldsAResultUntilItsTimeHasPassed) {
  Device device(profile(), dir_ / "one", 2.0);
  bool initialised = false;
  device.services->initialisationComplete.connect([&] { initialised = true; });
  device.services->initialise(true, false, false);
  // deliver takes the current time, not a step. With 2 s of latency the result is still held at
  // 1.9 and comes at exactly 2.0.
  device.services->deliver(1.9);
  EXPECT_FALSE(initialised);
  device.services->deliver(2.0);
  EXPECT_TRUE(initialised);
}

TEST_F(GameServicesTest, ResetUploadedAndDownloadedReturnsEveryVariableToItsDefault) {
  Device device(profile(), dir_ / "one");
  device.services->initialise(true, true, true);
  device.settle();
  device.services->setCloudVariable("GamePlayedBefore", 1);
  device.services->setCloudVariable("TotalCoins", 900);
  device.services->setCloudVariable("Level_4_PlayedBefore", 1);
  device.services->upload();
  device.settle();
  // Resets only the local copies; the upload after it has to carry the reset to the backend, where
  // the earlier values already lie.
  for (const auto& variable : cloudVariables()) device.services->resetCloudVariable(variable.name);
  device.services->upload();
  device.settle();
  device.services->download();
  device.settle();
  EXPECT_EQ(device.services->getCloudVariable("GamePlayedBefore"), 0);
  // The default is 250, not zero. Had the reset merged like an ordinary change, the download could
  // bring the 900 coins back.
  EXPECT_EQ(device.services->getCloudVariable("TotalCoins"), 250);
  EXPECT_EQ(device.services->getCloudVariable("Level_4_PlayedBefore"), 0);
}

TEST_F(GameServicesTest, TheLocalCopyAndTheAccountOutliveARestartAndTheAccountFileIsTheUsersOwn) {
  fs::create_directories(dir_ / "one");
  platform::PrefStore prefs;
  prefs.openInMemory();
  // Each call builds new services on the same store, profile and account file, so calling it twice
  // stands for a restart.
  auto make = [&] {
    return std::make_unique<GameServices>(GameServices::Setup{std::make_unique<EmbeddedBackend>(profile()), &prefs,
                                                              dir_ / "one" / GameServices::kAccountFileName,
                                                              [] { return int64_t{5000}; }, true});
  };
  auto services = make();
  services->initialise(true, true, true);
  // Set while the sign-in is still pending, so the first load must not overwrite it with the
  // cloud's default.
  services->setCloudVariable("TotalOneUseHints", 12);
  for (double now = 0.1; !services->idle(); now += 0.1) services->deliver(now);
  // The old services go before the new ones are built, as in a real restart; the assignment alone
  // would build the new ones first.
  services.reset();
  services = make();
  // Read before initialise, so the value can only come from the store on the device.
  EXPECT_EQ(services->getCloudVariable("TotalOneUseHints"), 12);
  services->initialise(true, true, false);
  for (double now = 0.1; !services->idle(); now += 0.1) services->deliver(now);
  EXPECT_TRUE(services->isSignedIn());
  const auto permissions = fs::status(dir_ / "one" / GameServices::kAccountFileName).permissions();
  // The account file is all a second device needs to sign in as this player, so neither the group
  // nor others may have any access to it.
  EXPECT_EQ(permissions & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
}

}  // namespace
}  // namespace mz::gameservices
