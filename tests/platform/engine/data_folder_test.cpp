// The engine's data folder: what --fresh-data removes, a folder that cannot be used, one owner at a time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "fixtures/temp_dir.h"
#include "platform/engine/engine.h"

namespace mz::platform {
namespace {

namespace fs = std::filesystem;

// The stream is a temporary that closes at the end of the statement, so the text is on disk when
// this returns. The folder must exist already.
void writeText(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }

class DataFolderTest : public ::testing::Test {
 protected:
  DataFolderTest() : root_(folder_.path()) {}

  // Starts an engine without a window on the given folder. A refused start comes back as null, so
  // tests can check the pointer as a yes or no.
  std::unique_ptr<Engine> start(const fs::path& dir, bool fresh = false) {
    EngineOptions options;
    options.headless = true;
    options.dataDir = dir;
    options.freshData = fresh;
    auto engine = std::make_unique<Engine>(options);
    if (!engine->init()) return nullptr;
    return engine;
  }

  mz::testing::TempDir folder_{"mz_data"};
  // Declared after folder_, because the constructor reads the path from it.
  fs::path root_;
};

TEST_F(DataFolderTest, FreshDataRemovesOnlyTheStoreFiles) {
  const fs::path dir = root_ / "data";
  {
    auto engine = start(dir);
    ASSERT_TRUE(engine);
    // Gives the first run something to lose, so the missing key after the fresh start proves that
    // the store was really emptied.
    engine->prefs().setInt("TotalCoins", 40);
    engine->shutdown();
  }
  writeText(dir / "notes.txt", "the player's own file");
  // SQLite uses this suffix for the write-ahead log beside a database, so the fresh start meets
  // more than the main store file.
  writeText(dir / "prefs.sqlite3-wal", "");
  fs::create_directory(dir / "pictures");

  auto engine = start(dir, true);
  ASSERT_TRUE(engine);
  EXPECT_FALSE(engine->prefs().hasKey("TotalCoins"));
  EXPECT_TRUE(fs::exists(dir / "notes.txt"));
  EXPECT_TRUE(fs::is_directory(dir / "pictures"));
}

TEST_F(DataFolderTest, FreshDataOnAFolderWithoutAStoreRemovesNothing) {
  // Shares its stem with the store but not its extension, so matching on "prefs" alone would
  // delete it.
  writeText(root_ / "prefs.txt", "kept");
  fs::create_directory(root_ / "sub");
  auto engine = start(root_, true);
  ASSERT_TRUE(engine);
  EXPECT_TRUE(fs::exists(root_ / "prefs.txt"));
  EXPECT_TRUE(fs::is_directory(root_ / "sub"));
}

// One way to spoil a data folder: prepare puts the obstacle under root and returns the path to
// start on. It is a plain function pointer, so the lambdas below cannot capture and get root as an
// argument.
struct UnusableFolder {
  const char* name;
  fs::path (*prepare)(const fs::path& root);
};

class UnusableFolderTest : public DataFolderTest, public ::testing::WithParamInterface<UnusableFolder> {};

TEST_P(UnusableFolderTest, TheGamePlaysOnAStoreInMemoryAndSaysWhy) {
  // Started with fresh data as well, so the removal step also meets the obstacle and must not stop
  // the engine from starting.
  auto engine = start(GetParam().prepare(root_), true);
  ASSERT_TRUE(engine);
  EXPECT_FALSE(engine->prefs().savingProblem().empty());
  engine->prefs().setInt("TotalCoins", 7);
  engine->frame(1.0 / 60.0);
  EXPECT_EQ(engine->prefs().getInt("TotalCoins"), 7);
}

INSTANTIATE_TEST_SUITE_P(Folders, UnusableFolderTest,
                         ::testing::Values(UnusableFolder{"FolderIsAFile",
                                                          [](const fs::path& root) {
                                                            // A file stands where the data folder should be, so
                                                            // the folder cannot be created.
                                                            writeText(root / "data", "a file");
                                                            return root / "data";
                                                          }},
                                           UnusableFolder{"StoreIsAFolder",
                                                          [](const fs::path& root) {
                                                            // The folder itself is fine, but a directory has the
                                                            // name of the database file.
                                                            fs::create_directories(root / "data" / "prefs.sqlite3");
                                                            return root / "data";
                                                          }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataFolderTest, ASecondInstanceOnTheSameFolderIsRefusedUntilTheFirstEnds) {
  auto first = start(root_);
  ASSERT_TRUE(first);
  first->prefs().setInt("TotalCoins", 5);
  first->frame(1.0 / 60.0);
  // Asking for fresh data must not get round the refusal; the 5 coins read at the end show that
  // this attempt removed nothing.
  EXPECT_FALSE(start(root_, true));
  EXPECT_FALSE(start(root_));
  // Ownership goes by folder, so a different one can be used at the same time.
  EXPECT_TRUE(start(root_ / "other"));
  // Destroying the engine is enough to give the folder up; no shutdown call is needed first.
  first.reset();

  auto again = start(root_);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->prefs().getInt("TotalCoins"), 5);
}

}  // namespace
}  // namespace mz::platform
