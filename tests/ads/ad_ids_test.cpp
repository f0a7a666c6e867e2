// The advertising identifiers: the defaults file, an override over it, and every broken file
// leaving what was there with one warning; a missing override is the usual case and no warning.
#include "ads/ad_ids.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/log.h"

namespace mz::ads {
namespace {

namespace fs = std::filesystem;

// Gives each test a folder for its files and a running count of the warnings logged while it runs.
class AdIdsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs that run side by side out of each other's files.
    dir = fs::temp_directory_path() / ("mazeline-ad-ids-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    sink = platform::addLogSink([this](platform::LogLevel level, std::string_view) {
      warnings += level == platform::LogLevel::Warning ? 1 : 0;
    });
  }
  void TearDown() override {
    // The sink holds this fixture's address, so it must go before the fixture does.
    platform::removeLogSink(sink);
    fs::remove_all(dir);
  }
  fs::path write(const char* name, const std::string& content) {
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before its path is handed out.
    std::ofstream(dir / name) << content;
    return dir / name;
  }

  fs::path dir;
  int sink = 0;
  int warnings = 0;
};

TEST_F(AdIdsTest, TheOverrideReplacesOnlyTheIdentifiersItNames) {
  const fs::path defaults = write("defaults.json", R"({"idApp": "app-1", "idRewardCoinVideo": "coins-1"})");
  const fs::path override = write("override.json", R"({"idRewardCoinVideo": "coins-2"})");
  const AdIds ids = loadAdIds(defaults, override);
  EXPECT_EQ(ids.idApp, "app-1");
  EXPECT_EQ(ids.idRewardCoinVideo, "coins-2");
  // Neither file names this one, so it must still have the value a fresh AdIds starts with.
  EXPECT_EQ(ids.idNativeHintPannel, AdIds{}.idNativeHintPannel);
  EXPECT_EQ(warnings, 0);
}

TEST_F(AdIdsTest, ABrokenFileChangesNothingAndWarnsOnce) {
  struct Case {
    const char* name;
    const char* content;
  };
  // The third case puts a good idApp before a bad value: app-2 must not get through, because a
  // file counts whole or not at all.
  const Case cases[] = {
      {"not JSON", "{idApp: "},
      {"not an object", R"(["idApp"])"},
      {"a number for an identifier", R"({"idApp": "app-2", "idRewardCoinVideo": 7})"},
      {"an empty identifier", R"({"idRewardLCHintVideo": ""})"},
  };
  const fs::path defaults = write("defaults.json", R"({"idApp": "app-1"})");
  for (const Case& c : cases) {
    // The sink adds up over the whole test, so each case starts from zero.
    warnings = 0;
    const AdIds ids = loadAdIds(defaults, write("override.json", c.content));
    EXPECT_EQ(ids.idApp, "app-1") << c.name << ": all or nothing";
    EXPECT_EQ(ids.idRewardLCHintVideo, AdIds{}.idRewardLCHintVideo) << c.name;
    EXPECT_EQ(warnings, 1) << c.name;
  }
}

TEST_F(AdIdsTest, AMissingOverrideIsNoWarningButMissingDefaultsAre) {
  const AdIds ids = loadAdIds(write("defaults.json", R"({"idApp": "app-1"})"), dir / "none.json");
  EXPECT_EQ(ids.idApp, "app-1");
  EXPECT_EQ(warnings, 0);
  // Both files are absent, yet one warning is expected: the one for the defaults.
  const AdIds built = loadAdIds(dir / "no-defaults.json", dir / "none.json");
  EXPECT_EQ(built.idApp, AdIds{}.idApp);
  EXPECT_EQ(warnings, 1);
}

}  // namespace
}  // namespace mz::ads
