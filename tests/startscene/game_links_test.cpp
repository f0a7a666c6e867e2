// The outside addresses: the shipped file, overridden entry by entry from the data folder, and
// nothing from either file that is not an http(s) address.
#include "startscene/game_links.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace mz::startscene {
namespace {

namespace fs = std::filesystem;

// Checks how loadGameLinks merges two JSON files into three addresses. Each parameter case writes
// this shipped text and, where it has one, an override into a temporary folder, loads both and
// compares every field. The last two tests go without the folder: one loads from paths that do not
// exist, the other reads the file in the source tree.
const std::string kShipped = R"({"DeveloperPageUrl": "https://a.example.org/dev",
  "PrivacyPolicyUrl": "https://a.example.org/privacy", "StoreLink": "https://a.example.org/store"})";

struct Case {
  const char* name;
  std::string override;  // empty: no override file
  GameLinks expected;
};

class GameLinksTest : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folder,
    // which TearDown deletes whole.
    dir_ = fs::temp_directory_path() / ("mazeline-links-" + std::to_string(getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path write(const char* name, const std::string& text) {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the loader opens it.
    std::ofstream(dir_ / name) << text;
    return dir_ / name;
  }
  fs::path dir_;
};

// Must repeat the addresses in kShipped, in the field order of GameLinks: developer page, privacy
// policy, store.
const GameLinks kFromShipped{"https://a.example.org/dev", "https://a.example.org/privacy",
                             "https://a.example.org/store"};

TEST_P(GameLinksTest, TakesEachGoodEntryOfTheOverrideAndKeepsTheRest) {
  const fs::path shipped = write("shipped.json", kShipped);
  // For an empty override the path names a file that is never written, so the loader meets a
  // missing file and not an empty one.
  const fs::path override =
      GetParam().override.empty() ? dir_ / "absent.json" : write("over.json", GetParam().override);
  const GameLinks links = loadGameLinks(shipped, override);
  EXPECT_EQ(links.DeveloperPageUrl, GetParam().expected.DeveloperPageUrl);
  EXPECT_EQ(links.PrivacyPolicyUrl, GetParam().expected.PrivacyPolicyUrl);
  EXPECT_EQ(links.StoreLink, GetParam().expected.StoreLink);
}

// Text that is not a JSON object leaves all three shipped addresses standing, while a bad entry
// costs only itself: in NotAString the number 42 is passed over and the privacy address beside it
// is still taken. The case names become test names, so they may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Overrides, GameLinksTest,
    ::testing::Values(Case{"NoOverride", "", kFromShipped},
                      Case{"OneEntry",
                           R"({"StoreLink": "http://b.example.net/s"})",
                           {kFromShipped.DeveloperPageUrl, kFromShipped.PrivacyPolicyUrl, "http://b.example.net/s"}},
                      Case{"NotJson", "{ StoreLink: ", kFromShipped},
                      Case{"NotAnObject", R"(["https://b.example.net/"])", kFromShipped},
                      Case{"FileAddress", R"({"DeveloperPageUrl": "file:///etc/passwd"})", kFromShipped},
                      Case{"CommandAddress", R"({"PrivacyPolicyUrl": "https://x.example.org/ ; rm -rf"})",
                           kFromShipped},
                      Case{"NotAString",
                           R"({"StoreLink": 42, "PrivacyPolicyUrl": "https://b.example.net/p"})",
                           {kFromShipped.DeveloperPageUrl, "https://b.example.net/p", kFromShipped.StoreLink}}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(GameLinks, WithoutAnyFileThePlaceholdersStandOnTheExampleDomain) {
  const GameLinks links = loadGameLinks("/nonexistent/game_links.json", "/nonexistent/too.json");
  for (const std::string& address : {links.DeveloperPageUrl, links.PrivacyPolicyUrl, links.StoreLink}) {
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(address.rfind("https://mazeline.example.org/", 0), 0u) << address;
  }
}

TEST(GameLinks, TheShippedFileHoldsOnlyExampleDomainAddresses) {
  // Three parent steps lead from this source file through its folder and tests to the project
  // root, so moving the file to another depth breaks the path.
  const GameLinks shipped = loadGameLinks(
      fs::path(__FILE__).parent_path().parent_path().parent_path() / "assets" / kGameLinksFile, "/nonexistent");
  for (const std::string& address : {shipped.DeveloperPageUrl, shipped.PrivacyPolicyUrl, shipped.StoreLink}) {
    EXPECT_NE(address.find(".example.org/"), std::string::npos) << address;
  }
}

}  // namespace
}  // namespace mz::startscene
