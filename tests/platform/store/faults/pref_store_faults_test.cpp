// PrefStore on a disk that fails: full, I/O errors at chosen writes, a file that cannot be opened.
// What the store calls saved is in the file, and what could be saved is.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/store/faults/failing_vfs.h"
#include "platform/store/pref_store.h"
#include "platform/store/store_test_support.h"

namespace mz::platform {
namespace {

namespace fs = std::filesystem;
using testing::faults;
using testing::LogCapture;
using testing::TempDir;

// The file as another process sees it, read past the failing VFS.
class Reader {
 public:
  explicit Reader(const fs::path& file) {
    sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READONLY, testing::systemVfsName());
  }
  ~Reader() { sqlite3_close_v2(db_); }
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;

  // The stored value as text, whatever its kind; nothing for an absent key.
  std::optional<std::string> value(const std::string& key) {
    sqlite3_stmt* select = nullptr;
    std::optional<std::string> found;
    if (sqlite3_prepare_v2(db_, "SELECT CAST(value AS TEXT) FROM prefs WHERE key = ?1", -1, &select, nullptr) ==
        SQLITE_OK) {
      sqlite3_bind_text(select, 1, key.c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(select) == SQLITE_ROW) found = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
    }
    sqlite3_finalize(select);
    return found;
  }

 private:
  sqlite3* db_ = nullptr;
};

std::string readBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class PrefStoreFaultsTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::installFailingVfs(); }
  void TearDown() override { faults() = {}; }

  TempDir dir_;
  const fs::path file_ = dir_.file();
  LogCapture log_;
};

TEST_F(PrefStoreFaultsTest, OnANearlyFullDiskAValueThatDoesNotFitBlocksNoOther) {
  PrefStore store;
  ASSERT_TRUE(store.open(file_));
  store.setInt("TotalCoins", 100);
  store.flush();

  faults().freeBytes = 64 * 1024;
  store.setString("Picture", std::string(300 * 1024, 'p'));
  store.flush();
  store.setInt("TotalCoins", 120);
  store.flush();
  store.setInt("Level_2", 1);
  store.setFloat("Level_1BestMinuits", 0.75f);
  store.flush();
  store.commitNow();

  Reader reader(file_);
  EXPECT_EQ(reader.value("TotalCoins"), "120");
  EXPECT_EQ(reader.value("Level_2"), "1");
  EXPECT_EQ(reader.value("Level_1BestMinuits"), "0.75");
  EXPECT_FALSE(reader.value("Picture"));
  EXPECT_TRUE(store.isUnsaved("Picture"));
  EXPECT_FALSE(store.isUnsaved("TotalCoins"));
  EXPECT_EQ(store.savingProblem(), "the disk is full");
  EXPECT_EQ(log_.countContaining("could not save \"Picture\""), 1u) << "logged once, with its key";

  // Room again: the value kept apart is saved at the next commit point.
  faults().freeBytes = std::numeric_limits<int64_t>::max();
  store.commitNow();
  EXPECT_EQ(reader.value("Picture")->size(), 300u * 1024u);
  EXPECT_FALSE(store.isUnsaved("Picture"));
  EXPECT_TRUE(store.savingProblem().empty());
}

struct FaultCase {
  const char* name;
  void (*arm)(int point);
};

class FaultPointTest : public PrefStoreFaultsTest, public ::testing::WithParamInterface<FaultCase> {};

// A fault at each write of a run of frames in turn: after every frame, every value the store no
// longer calls unsaved is in the file as it was written; once the disk works again, all are.
TEST_P(FaultPointTest, WhatIsCalledSavedIsInTheFileAndTheRestFollowsOnceTheDiskWorks) {
  constexpr int kFrames = 12;
  for (int point = 1; point <= 40; ++point) {
    SCOPED_TRACE("fault at write " + std::to_string(point));
    TempDir dir;
    PrefStore store;
    ASSERT_TRUE(store.open(dir.file()));
    Reader reader(dir.file());
    GetParam().arm(point);
    for (int frame = 1; frame <= kFrames; ++frame) {
      store.setInt("Frame", frame);
      store.setInt("TotalCoins", frame * 10);
      if (frame % 3 == 0) store.setString("Note", std::string(static_cast<size_t>(frame) * 700, 'n'));
      store.flush();
      for (const char* key : {"Frame", "TotalCoins"}) {
        if (!store.isUnsaved(key)) {
          EXPECT_EQ(reader.value(key), std::to_string(store.getInt(key))) << key;
        }
      }
      if (store.hasKey("Note") && !store.isUnsaved("Note")) {
        EXPECT_EQ(reader.value("Note"), store.getString("Note"));
      }
    }
    faults() = {};
    store.commitNow();
    EXPECT_EQ(reader.value("Frame"), std::to_string(kFrames));
    EXPECT_EQ(reader.value("TotalCoins"), std::to_string(kFrames * 10));
    EXPECT_EQ(reader.value("Note"), std::string(kFrames * 700, 'n'));
    EXPECT_TRUE(store.savingProblem().empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Faults, FaultPointTest,
                         ::testing::Values(FaultCase{"IoErrorOnce", [](int point) { faults().ioErrorIn = point; }},
                                           FaultCase{"IoErrorLasting",
                                                     [](int point) {
                                                       faults().ioErrorIn = point;
                                                       faults().ioErrorLasts = true;
                                                     }},
                                           FaultCase{"DiskFull", [](int point) { faults().freeBytes = point * 1024; }}),
                         [](const auto& info) { return std::string(info.param.name); });

// Permissions, or anything else that keeps a healthy file from being opened: it is the player's
// progress, so it stays where it is and the game runs on without saving.
TEST_F(PrefStoreFaultsTest, AHealthyFileThatCannotBeOpenedStaysWhereItIs) {
  {
    PrefStore store;
    ASSERT_TRUE(store.open(file_));
    store.setInt("TotalCoins", 250);
  }
  const std::string healthy = readBytes(file_);

  faults().refuseOpen = true;
  PrefStore store;
  EXPECT_FALSE(store.open(file_));
  std::vector<fs::path> names;
  for (const auto& item : fs::directory_iterator(dir_.path())) names.push_back(item.path().filename());
  EXPECT_EQ(names, std::vector<fs::path>{"prefs.sqlite3"});
  EXPECT_EQ(readBytes(file_), healthy);
  EXPECT_EQ(store.savingProblem(), "the saved game cannot be opened");

  faults().refuseOpen = false;
  ASSERT_TRUE(store.open(file_));
  EXPECT_EQ(store.getInt("TotalCoins"), 250);
}

}  // namespace
}  // namespace mz::platform
