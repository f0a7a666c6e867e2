// PrefStore against real files: persistence, commit points, crashes and broken files.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "platform/store/pref_store.h"
#include "platform/store/store_test_support.h"

namespace mz::platform {
namespace {

namespace fs = std::filesystem;
using testing::LogCapture;
using testing::TempDir;

// A second connection to the store file, as another process would see it.
class RawDb {
 public:
  explicit RawDb(const fs::path& file) { sqlite3_open(file.c_str(), &db_); }
  // Closing the last connection to a database in WAL mode also moves the WAL into the main file. A
  // temporary RawDb does this at the end of its statement, so its change is in the file before the
  // next line runs.
  ~RawDb() { sqlite3_close_v2(db_); }
  RawDb(const RawDb&) = delete;
  RawDb& operator=(const RawDb&) = delete;

  // Runs several statements separated by semicolons and stops at the first that fails, so true
  // means that all of them ran.
  bool exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
  // The first column of the first row, or -1 when there is none.
  int64_t queryInt(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    int64_t result = -1;
    // A statement that cannot be prepared and one that yields no row both leave -1, while a NULL
    // column converts to 0.
    if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW) {
      result = sqlite3_column_int64(statement, 0);
    }
    sqlite3_finalize(statement);
    return result;
  }
  // Changes whenever another connection commits.
  int64_t dataVersion() { return queryInt("PRAGMA data_version"); }

 private:
  sqlite3* db_ = nullptr;
};

std::string readBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  // Stream buffer iterators take the bytes raw, with whitespace and NULs kept. A file that cannot
  // be read gives an empty string.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& file, const std::string& bytes) {
  // The temporary stream closes at the end of the statement, so the bytes are written out before
  // the caller goes on.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

std::vector<fs::path> brokenFiles(const fs::path& dir) {
  std::vector<fs::path> found;
  for (const auto& item : fs::directory_iterator(dir)) {
    // Only the prefix is compared, so the tests do not depend on what the store appends to make
    // the name unique.
    if (item.path().filename().string().starts_with("prefs.sqlite3.broken-")) found.push_back(item.path());
  }
  return found;
}

class PrefStoreFileTest : public ::testing::Test {
 protected:
  TempDir dir_;
  // Initialised from dir_, which must therefore stay declared above it.
  const fs::path file_ = dir_.file();
  LogCapture log_;
};

TEST_F(PrefStoreFileTest, ValuesOfEveryKindSurviveCloseAndReopen) {
  // The length is given because the constructor without one would stop at the NUL and keep just
  // "a".
  const std::string withNul("a\0b", 3);
  const std::string longText(5000, 'x');
  {
    PrefStore store;
    ASSERT_TRUE(store.open(file_));
    store.setInt("Min", std::numeric_limits<int32_t>::min());
    store.setInt("Max", std::numeric_limits<int32_t>::max());
    store.setFloat("Volume", 0.75f);
    store.setFloat("NegativeZero", -0.0f);
    store.setFloat("Tiny", std::numeric_limits<float>::denorm_min());
    store.setFloat("Huge", std::numeric_limits<float>::infinity());
    store.setString("Utf8", "Größe ✓");
    store.setString("WithNul", withNul);
    store.setString("Long", longText);
    store.setString("Empty", "");
    store.flush();
    store.setInt("Max", 7);  // queued only: the destructor commits it
  }
  PrefStore store;
  ASSERT_TRUE(store.open(file_));
  EXPECT_EQ(store.getInt("Min"), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(store.getInt("Max"), 7);
  EXPECT_EQ(store.getFloat("Volume"), 0.75f);
  // -0.0f compares equal to 0.0f, so only the sign bit shows that the sign was kept.
  EXPECT_TRUE(std::signbit(store.getFloat("NegativeZero")));
  EXPECT_EQ(store.getFloat("Tiny"), std::numeric_limits<float>::denorm_min());
  EXPECT_EQ(store.getFloat("Huge"), std::numeric_limits<float>::infinity());
  EXPECT_EQ(store.getString("Utf8"), "Größe ✓");
  EXPECT_EQ(store.getString("WithNul"), withNul);
  EXPECT_EQ(store.getString("Long"), longText);
  // An absent key also reads as "", so the kind is what proves that the empty string was stored.
  EXPECT_EQ(store.kindOf("Empty"), PrefKind::Text);
  EXPECT_TRUE(brokenFiles(dir_.path()).empty());
}

TEST_F(PrefStoreFileTest, AKindChangeSurvivesReopen) {
  {
    PrefStore store;
    ASSERT_TRUE(store.open(file_));
    store.setInt("QualityState", 2);
    store.flush();
    // Not flushed, so the new kind and value reach the file through the destructor, over a row
    // already committed as an int.
    store.setFloat("QualityState", 1.5f);
  }
  PrefStore store;
  ASSERT_TRUE(store.open(file_));
  EXPECT_EQ(store.kindOf("QualityState"), PrefKind::Float);
  EXPECT_EQ(store.getFloat("QualityState"), 1.5f);
}

TEST_F(PrefStoreFileTest, FlushCommitsOnlyWhenAValueChanged) {
  PrefStore store;
  ASSERT_TRUE(store.open(file_));
  store.setInt("TotalCoins", 250);
  store.flush();
  RawDb other(file_);
  // data_version only means something compared with an earlier reading on the same connection, so
  // one RawDb stays open for the whole test.
  const int64_t start = other.dataVersion();
  // The browser build copies the file to lasting storage when this count moves.
  const uint64_t writes = store.fileWrites();

  store.flush();
  EXPECT_EQ(other.dataVersion(), start) << "an empty flush committed";
  // The same value as the one already stored: the flush after it must find nothing to write.
  store.setInt("TotalCoins", 250);
  store.flush();
  EXPECT_EQ(other.dataVersion(), start) << "rewriting the stored value committed";
  EXPECT_EQ(store.fileWrites(), writes) << "nothing reached the file";

  store.setInt("TotalCoins", 300);
  EXPECT_EQ(other.queryInt("SELECT value FROM prefs WHERE key = 'TotalCoins'"), 250) << "written before flush";
  store.flush();
  EXPECT_NE(other.dataVersion(), start);
  EXPECT_EQ(other.queryInt("SELECT value FROM prefs WHERE key = 'TotalCoins'"), 300);
  EXPECT_GT(store.fileWrites(), writes);
}

TEST_F(PrefStoreFileTest, AFlushBlockedByAnotherWriterKeepsItsWritesForTheNextFlush) {
  PrefStore store;
  ASSERT_TRUE(store.open(file_));
  RawDb other(file_);
  // Takes the write lock at once without writing anything, so the store's flush cannot commit
  // until the COMMIT below.
  ASSERT_TRUE(other.exec("BEGIN IMMEDIATE"));
  store.setInt("TotalCoins", 120);
  store.flush();
  EXPECT_EQ(log_.countContaining("could not save"), 1u);
  store.flush();
  EXPECT_EQ(log_.countContaining("could not save"), 1u) << "a failing flush logs once, not every frame";

  ASSERT_TRUE(other.exec("COMMIT"));
  // Nothing is set between the failed flushes and this one, so 120 can only come from the writes
  // the store kept.
  store.flush();
  EXPECT_EQ(other.queryInt("SELECT value FROM prefs WHERE key = 'TotalCoins'"), 120);
}

// The main file changes only at checkpoints, so a copy of it alone shows what they moved there.
int32_t checkpointedValue(const fs::path& file, const fs::path& scratch) {
  // The -wal file is left behind on purpose: commits that are still only there are missing from
  // the copy, and "Frame" then reads as 0. The test calls this twice with one scratch path, and
  // without overwrite_existing the second copy would throw.
  fs::copy_file(file, scratch, fs::copy_options::overwrite_existing);
  PrefStore copy;
  copy.open(scratch);
  return copy.getInt("Frame");
}

TEST_F(PrefStoreFileTest, OnlyCommitNowCheckpoints) {
  PrefStore store;
  ASSERT_TRUE(store.open(file_));
  // A folder of its own, because SQLite looks for the WAL beside the database under the database's
  // name.
  TempDir scratch;
  // Well past SQLite's automatic checkpoint of 1000 pages, which must stay off.
  for (int32_t frame = 1; frame <= 1200; ++frame) {
    store.setInt("Frame", frame);
    store.flush();
  }
  EXPECT_EQ(checkpointedValue(file_, scratch.file()), 0);
  const fs::path wal = file_.string() + "-wal";
  // More than 2 MiB here, so that a size of at most 1 MiB after commitNow proves the WAL was
  // trimmed and had not merely stayed small.
  ASSERT_GT(fs::file_size(wal), 2u << 20);

  store.commitNow();
  EXPECT_EQ(checkpointedValue(file_, scratch.file()), 1200);
  // The WAL was rewound and trimmed here, not in the flush of the next frame.
  EXPECT_LE(fs::file_size(wal), 1u << 20);
}

// A child that flushes frame after frame and reports each flush, until it is killed.
[[noreturn]] void runFlushingChild(const fs::path& file, int reportFd) {
  PrefStore store;
  // _exit runs no destructors or exit handlers, so the child never tears down its copy of the
  // parent's fixture. The codes 2 and 3 appear in the parent's failure message.
  if (!store.open(file)) _exit(2);
  // Goes on from the stored frame, so the numbers keep rising over the rounds, each of which opens
  // the same file.
  for (int32_t frame = store.getInt("Frame") + 1;; ++frame) {
    store.setInt("Frame", frame);
    store.setFloat("Half", static_cast<float>(frame) * 0.5f);
    store.setString("Text", std::to_string(frame));
    store.flush();
    // Reported only after flush returned, so each number the parent reads is a frame that must
    // survive the kill.
    if (write(reportFd, &frame, sizeof frame) != sizeof frame) _exit(3);
  }
}

TEST_F(PrefStoreFileTest, AKilledProcessLosesNothingItFlushed) {
  for (int round = 0; round < 6; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // No store is open in the parent at this point, as an SQLite connection must not be carried
    // across a fork. Parent and child each open their own.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      runFlushingChild(file_, fds[1]);
    }
    // With the parent's write end still open, read would wait forever instead of reporting the end
    // if the child died early.
    close(fds[1]);
    // Kill at a different point of the child's flushing each round.
    int32_t lastFlushed = 0;
    // Reads up to 50 reports in round 0, 147 in round 1 and 535 in round 5.
    for (int reports = 0; reports < 50 + 97 * round; ++reports) {
      if (read(fds[0], &lastFlushed, sizeof lastFlushed) != sizeof lastFlushed) break;
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(fds[0]);
    // Tells a child that was killed from one that left through _exit, which would make the round
    // meaningless.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself with " << WEXITSTATUS(status);
    ASSERT_GT(lastFlushed, 0);

    PrefStore store;
    ASSERT_TRUE(store.open(file_));
    const int32_t frame = store.getInt("Frame");
    // The child may have flushed more frames than the parent read before the kill, so the stored
    // frame can be ahead of the last report but not behind it.
    EXPECT_GE(frame, lastFlushed) << "round " << round;
    // A frame's writes are one transaction: all of it or none.
    EXPECT_EQ(store.getFloat("Half"), static_cast<float>(frame) * 0.5f);
    EXPECT_EQ(store.getString("Text"), std::to_string(frame));
  }
  EXPECT_TRUE(brokenFiles(dir_.path()).empty());
}

TEST_F(PrefStoreFileTest, OpeningCreatesMissingFolders) {
  const fs::path nested = dir_.path() / "a" / "b" / "prefs.sqlite3";
  PrefStore store;
  EXPECT_TRUE(store.open(nested));
  store.setInt("SoundState", 1);
  store.close();
  EXPECT_TRUE(fs::is_regular_file(nested));
}

struct BrokenCase {
  const char* name;
  void (*damage)(const fs::path& file);
};

void writeGarbage(const fs::path& file) {
  std::string bytes;
  // The same bytes on every run, starting 13, 151. An SQLite file has to start with the text
  // "SQLite format 3", so this cannot pass for one.
  for (int i = 0; i < 9000; ++i) bytes.push_back(static_cast<char>((i * 7919 + 13) % 251));
  writeBytes(file, bytes);
}

void writeGoodStore(const fs::path& file) {
  // The destructor commits the queued values and closes the file, so callers can damage it as soon
  // as this returns. It holds 401 rows: TotalCoins and 400 fillers.
  PrefStore store;
  store.open(file);
  store.setInt("TotalCoins", 250);
  // Enough rows to spread the table over many pages.
  for (int i = 0; i < 400; ++i) store.setString("Filler" + std::to_string(i), std::string(100, 'f'));
}

void truncateDatabase(const fs::path& file) {
  writeGoodStore(file);
  // The header at the start survives the cut, so the file still looks like a database but lacks
  // half of its content.
  fs::resize_file(file, fs::file_size(file) / 2);
}

void replaceTable(const fs::path& file) {
  writeGoodStore(file);
  // The result is a sound SQLite database whose prefs table lacks the key and value columns, so it
  // is the table's shape that must give it away.
  RawDb(file).exec("DROP TABLE prefs; CREATE TABLE prefs (name TEXT)");
}

class BrokenFileTest : public PrefStoreFileTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenFileTest, IsMovedAsideAndTheStoreStartsEmpty) {
  GetParam().damage(file_);
  // Taken before the store opens the file, to show below that the file was moved unchanged.
  const std::string damaged = readBytes(file_);

  PrefStore store;
  // Opening succeeds, unlike for a locked file or an unusable path, because a fresh file takes the
  // place of the broken one.
  EXPECT_TRUE(store.open(file_));
  EXPECT_FALSE(store.hasKey("TotalCoins"));
  const auto moved = brokenFiles(dir_.path());
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(readBytes(moved[0]), damaged);
  EXPECT_EQ(log_.countContaining("moved it to " + moved[0].string()), 1u);

  // The fresh store is a working file again.
  store.setInt("TotalCoins", 90);
  store.close();
  ASSERT_TRUE(store.open(file_));
  EXPECT_EQ(store.getInt("TotalCoins"), 90);
  // Still the one from the first open: reopening the fresh file moved nothing aside.
  EXPECT_EQ(brokenFiles(dir_.path()).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Damages, BrokenFileTest,
                         ::testing::Values(BrokenCase{"Garbage", writeGarbage},
                                           BrokenCase{"Truncated", truncateDatabase},
                                           BrokenCase{"ForeignTable", replaceTable}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BadRow {
  const char* name;
  const char* update;
};

class BadRowTest : public PrefStoreFileTest, public ::testing::WithParamInterface<BadRow> {};

// One bad value costs that value, not the player's progress: the rest loads and the row stays in
// the file for a look later.
TEST_P(BadRowTest, IsSkippedAndTheRestLoads) {
  writeGoodStore(file_);
  // Asserted because an update the table refused would leave a good row and nothing to test.
  ASSERT_TRUE(RawDb(file_).exec(GetParam().update));

  PrefStore store;
  ASSERT_TRUE(store.open(file_));
  EXPECT_FALSE(store.hasKey("TotalCoins"));
  EXPECT_EQ(store.getString("Filler399"), std::string(100, 'f'));
  EXPECT_TRUE(brokenFiles(dir_.path()).empty());
  EXPECT_EQ(log_.countContaining("skipped a row"), 1u);
  store.close();
  // 400 fillers and the bad row: it was skipped on loading but not deleted.
  EXPECT_EQ(RawDb(file_).queryInt("SELECT count(*) FROM prefs"), 401);
}

// Each update spoils the TotalCoins row in one way. 1099511627776 is 2^40, far above the int32_t
// maximum of 2147483647. 0.1 as a double equals no float, so it cannot have come from setFloat.
// x'3132' is a blob, although its bytes spell "12".
INSTANTIATE_TEST_SUITE_P(
    Rows, BadRowTest,
    ::testing::Values(BadRow{"Text", "UPDATE prefs SET value = 'abc' WHERE key = 'TotalCoins'"},
                      BadRow{"Fraction", "UPDATE prefs SET value = 3.5 WHERE key = 'TotalCoins'"},
                      BadRow{"Beyond32Bits", "UPDATE prefs SET value = 1099511627776 WHERE key = 'TotalCoins'"},
                      BadRow{"Null", "UPDATE prefs SET value = NULL WHERE key = 'TotalCoins'"},
                      BadRow{"UnknownKind", "UPDATE prefs SET kind = 7 WHERE key = 'TotalCoins'"},
                      BadRow{"KindAsText", "UPDATE prefs SET kind = 'int' WHERE key = 'TotalCoins'"},
                      BadRow{"FloatNotAFloat", "UPDATE prefs SET kind = 1, value = 0.1 WHERE key = 'TotalCoins'"},
                      BadRow{"KeyNotText", "UPDATE prefs SET key = x'3132' WHERE key = 'TotalCoins'"},
                      BadRow{"EmptyKey", "UPDATE prefs SET key = '' WHERE key = 'TotalCoins'"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefStoreFileTest, AFileLockedByAnotherCopyOfTheGameIsLeftAlone) {
  writeGoodStore(file_);
  RawDb other(file_);
  // In WAL mode BEGIN EXCLUSIVE alone still lets others read. The exclusive locking mode is what
  // shuts them out.
  ASSERT_TRUE(other.exec("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE"));

  PrefStore store;
  EXPECT_FALSE(store.open(file_));
  // A locked file is not a broken one: moving it aside would take it from the copy that is using
  // it.
  EXPECT_TRUE(brokenFiles(dir_.path()).empty());
  ASSERT_TRUE(other.exec("COMMIT"));
}

struct UnusablePath {
  const char* name;
  // Puts the obstacle into the test's folder and returns the path the store is to open.
  fs::path (*prepare)(const fs::path& dir);
};

class UnusablePathTest : public PrefStoreFileTest, public ::testing::WithParamInterface<UnusablePath> {};

TEST_P(UnusablePathTest, KeepsTheStoreInMemory) {
  const fs::path file = GetParam().prepare(dir_.path());
  PrefStore store;
  EXPECT_FALSE(store.open(file));
  EXPECT_EQ(log_.countContaining("in memory only"), 1u);
  store.setInt("TotalCoins", 250);
  // With no file behind the store, neither commit call may drop the value or fail.
  store.flush();
  store.commitNow();
  EXPECT_EQ(store.getInt("TotalCoins"), 250);
  EXPECT_TRUE(brokenFiles(dir_.path()).empty());
}

INSTANTIATE_TEST_SUITE_P(Paths, UnusablePathTest,
                         ::testing::Values(UnusablePath{"FileIsAFolder",
                                                        [](const fs::path& dir) {
                                                          fs::create_directory(dir / "prefs.sqlite3");
                                                          return dir / "prefs.sqlite3";
                                                        }},
                                           UnusablePath{"FolderIsAFile",
                                                        [](const fs::path& dir) {
                                                          // A plain file stands where the parent folder should
                                                          // be, so the store cannot create the folder as it
                                                          // does for missing ones.
                                                          writeBytes(dir / "data", "not a folder");
                                                          return dir / "data" / "prefs.sqlite3";
                                                        }}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mz::platform
