// The saved-state flush at the end of a frame, beside bare SQLite doing the same work.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/pref_store.h"

namespace {

namespace fs = std::filesystem;
using mz::platform::PrefStore;

// Checkpoints stand for the scene loads and pauses of a real session, outside the timing.
constexpr int64_t kFramesPerCheckpoint = 2000;

class BenchDir {
 public:
  BenchDir() {
    std::string pattern = (fs::temp_directory_path() / "mz_store_bench_XXXXXX").string();
    path_ = mkdtemp(pattern.data()) ? pattern : fs::temp_directory_path().string();
  }
  ~BenchDir() {
    std::error_code error;
    fs::remove_all(path_, error);
  }
  fs::path file() const { return path_ / "prefs.sqlite3"; }

 private:
  fs::path path_;
};

// Per-frame times, reported as counters: the budget speaks of the median and of the worst frame,
// and the baseline's worst frames tell the store's cost from the machine's scheduling.
class FrameTimes {
 public:
  FrameTimes() { micros_.reserve(1 << 20); }

  template <class Work>
  void time(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    const auto end = std::chrono::steady_clock::now();
    if (micros_.size() < micros_.capacity())
      micros_.push_back(std::chrono::duration<double, std::micro>(end - start).count());
  }

  void report(benchmark::State& state) {
    if (micros_.empty()) return;
    std::sort(micros_.begin(), micros_.end());
    const auto at = [this](size_t perThousand) { return micros_[(micros_.size() - 1) * perThousand / 1000]; };
    state.counters["p50_us"] = at(500);
    state.counters["p99_us"] = at(990);
    state.counters["p999_us"] = at(999);
    state.counters["max_us"] = micros_.back();
  }

 private:
  std::vector<double> micros_;
};

// An energy countdown, "mm:ss", of the kind a frame writes.
std::string_view countdownText(int64_t frame, char (&buffer)[8]) {
  const int seconds = static_cast<int>(frame % 3600);
  std::snprintf(buffer, sizeof buffer, "%02d:%02d", seconds / 60, seconds % 60);
  return {buffer, 5};
}

void BM_FrameFlushThreeWrites(benchmark::State& state) {
  BenchDir dir;
  PrefStore store;
  if (!store.open(dir.file())) state.SkipWithError("cannot open the store");
  FrameTimes times;
  char text[8];
  int64_t frame = 0;
  for (auto _ : state) {
    ++frame;
    times.time([&] {
      store.setInt("ThisLevelStar", static_cast<int32_t>(frame));
      store.setFloat("Level_25BestSeconds", static_cast<float>(frame) * 0.25f);
      store.setString("EnergyTimerVal", countdownText(frame, text));
      store.flush();
    });
    if (frame % kFramesPerCheckpoint == 0) {
      state.PauseTiming();
      store.commitNow();
      state.ResumeTiming();
    }
  }
  times.report(state);
}
BENCHMARK(BM_FrameFlushThreeWrites);

// Baseline: the end of a frame that wrote nothing.
void BM_FrameFlushNothingWritten(benchmark::State& state) {
  BenchDir dir;
  PrefStore store;
  if (!store.open(dir.file())) state.SkipWithError("cannot open the store");
  store.setInt("ThisLevelStar", 3);
  store.flush();
  for (auto _ : state) {
    store.setInt("ThisLevelStar", 3);
    store.flush();
    benchmark::DoNotOptimize(store.getInt("ThisLevelStar"));
  }
}
BENCHMARK(BM_FrameFlushNothingWritten);

// Baseline: one bare SQLite transaction of three upserts, same file settings, no store around it.
void BM_BareSqliteThreeUpserts(benchmark::State& state) {
  BenchDir dir;
  sqlite3* db = nullptr;
  sqlite3_open(dir.file().c_str(), &db);
  sqlite3_exec(db,
               "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA wal_autocheckpoint = 0;"
               "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* begin = nullptr;
  sqlite3_stmt* commit = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_prepare_v2(db, "BEGIN", -1, &begin, nullptr);
  sqlite3_prepare_v2(db, "COMMIT", -1, &commit, nullptr);
  sqlite3_prepare_v2(db,
                     "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) ON CONFLICT (key) DO UPDATE "
                     "SET kind = excluded.kind, value = excluded.value",
                     -1, &upsert, nullptr);
  auto upsertOne = [upsert](const char* key, int kind, auto bindValue) {
    sqlite3_bind_text(upsert, 1, key, -1, SQLITE_STATIC);
    sqlite3_bind_int(upsert, 2, kind);
    bindValue();
    sqlite3_step(upsert);
    sqlite3_reset(upsert);
  };
  FrameTimes times;
  char buffer[8];
  int64_t frame = 0;
  for (auto _ : state) {
    ++frame;
    times.time([&] {
      const std::string_view text = countdownText(frame, buffer);
      sqlite3_step(begin);
      sqlite3_reset(begin);
      upsertOne("ThisLevelStar", 0, [&] { sqlite3_bind_int(upsert, 3, static_cast<int>(frame)); });
      upsertOne("Level_25BestSeconds", 1, [&] { sqlite3_bind_double(upsert, 3, static_cast<double>(frame) * 0.25); });
      upsertOne("EnergyTimerVal", 2,
                [&] { sqlite3_bind_text(upsert, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC); });
      sqlite3_step(commit);
      sqlite3_reset(commit);
    });
    if (frame % kFramesPerCheckpoint == 0) {
      state.PauseTiming();
      sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
      // As the store's commitNow does: a write right after the checkpoint rewinds the WAL here,
      // not in the next timed frame.
      sqlite3_exec(db, "PRAGMA user_version = 1", nullptr, nullptr, nullptr);
      state.ResumeTiming();
    }
  }
  times.report(state);
  for (sqlite3_stmt* statement : {begin, commit, upsert}) sqlite3_finalize(statement);
  sqlite3_close(db);
}
BENCHMARK(BM_BareSqliteThreeUpserts);

// What a pause or scene load costs: the flush of a frame's writes and a checkpoint.
void BM_CommitNowAfterThreeWrites(benchmark::State& state) {
  BenchDir dir;
  PrefStore store;
  if (!store.open(dir.file())) state.SkipWithError("cannot open the store");
  char text[8];
  int64_t frame = 0;
  for (auto _ : state) {
    ++frame;
    store.setInt("ThisLevelStar", static_cast<int32_t>(frame));
    store.setFloat("Level_25BestSeconds", static_cast<float>(frame) * 0.25f);
    store.setString("EnergyTimerVal", countdownText(frame, text));
    store.commitNow();
  }
}
BENCHMARK(BM_CommitNowAfterThreeWrites);

}  // namespace
