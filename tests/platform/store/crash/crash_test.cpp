// Kills the game with SIGKILL at random moments of a run that plays levels, again and again on
// one store, and checks with a second reader that the file stays sound, that everything it saw
// committed is still there, and that progress never goes backwards.
//
// MZ_CRASH_GAME, MZ_CRASH_SCRIPT and MZ_CRASH_DIR come from the suite; MZ_CRASH_KILLS asks for
// more kills than the 20 of a normal run.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>

namespace mz::platform {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Rows = std::map<std::string, std::string>;

std::string env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// Every row as text, read in one transaction by a connection of our own; nothing when the
// reading fails (the file not there yet, or the game holding its lock longer than we wait), so
// that a failed reading is never taken for lost rows.
std::optional<Rows> readRows(const fs::path& file, std::string* integrity = nullptr) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close_v2(db);
    return std::nullopt;
  }
  sqlite3_busy_timeout(db, 1000);
  Rows rows;
  sqlite3_stmt* select = nullptr;
  int step = sqlite3_prepare_v2(db, "SELECT key, CAST(value AS TEXT) FROM prefs", -1, &select, nullptr);
  if (step == SQLITE_OK) {
    while ((step = sqlite3_step(select)) == SQLITE_ROW) {
      const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
      rows[reinterpret_cast<const char*>(sqlite3_column_text(select, 0))] = value ? value : "NULL";
    }
  }
  sqlite3_finalize(select);
  select = nullptr;
  if (step == SQLITE_DONE && integrity &&
      sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &select, nullptr) == SQLITE_OK &&
      sqlite3_step(select) == SQLITE_ROW) {
    *integrity = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
  }
  sqlite3_finalize(select);
  sqlite3_close_v2(db);
  if (step != SQLITE_DONE) return std::nullopt;
  return rows;
}

double number(const Rows& rows, const std::string& key, double absent) {
  const auto it = rows.find(key);
  return it == rows.end() ? absent : std::stod(it->second);
}

// Progress only grows: coins (the run never spends), levels played, best stars; a best time only
// shrinks once there is one.
void expectNoStepBack(const Rows& before, const Rows& after, const std::string& when) {
  EXPECT_GE(number(after, "TotalCoins", 0), number(before, "TotalCoins", 0)) << when;
  for (int level = 1; level <= 25; ++level) {
    const std::string name = "Level_" + std::to_string(level);
    EXPECT_GE(number(after, name + "_PlayedBefore", 0), number(before, name + "_PlayedBefore", 0)) << name << when;
    EXPECT_GE(number(after, name + "BestStars", 0), number(before, name + "BestStars", 0)) << name << when;
    if (!before.contains(name + "BestSeconds")) continue;
    const double was = number(before, name + "BestMinuits", 0) * 60 + number(before, name + "BestSeconds", 0);
    const double now = number(after, name + "BestMinuits", 0) * 60 + number(after, name + "BestSeconds", 1e9);
    EXPECT_LE(now, was + 1e-3) << name << when;
  }
}

pid_t startGame(const fs::path& dir, bool fresh) {
  const pid_t child = fork();
  if (child != 0) return child;
  const std::string game = env("MZ_CRASH_GAME");
  const std::string script = env("MZ_CRASH_SCRIPT");
  const std::string data = dir.string();
  if (fresh) {
    execl(game.c_str(), game.c_str(), "--headless", "--log-level", "off", "--data-dir", data.c_str(), "--fresh-data",
          "--script", script.c_str(), static_cast<char*>(nullptr));
  } else {
    execl(game.c_str(), game.c_str(), "--headless", "--log-level", "off", "--data-dir", data.c_str(), "--script",
          script.c_str(), static_cast<char*>(nullptr));
  }
  _exit(127);
}

TEST(Crash, SigkillAtRandomFramesLosesNothingCommitted) {
  ASSERT_FALSE(env("MZ_CRASH_GAME").empty()) << "run through the suite";
  const fs::path dir = env("MZ_CRASH_DIR");
  const fs::path file = dir / "prefs.sqlite3";
  const int kills = env("MZ_CRASH_KILLS").empty() ? 20 : std::max(20, std::atoi(env("MZ_CRASH_KILLS").c_str()));

  // One whole run first: how long the run lasts bounds the moments to kill at.
  const auto started = Clock::now();
  int status = 0;
  waitpid(startGame(dir, true), &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the run itself fails";
  const auto runMicros = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - started).count();
  std::optional<Rows> first = readRows(file);
  ASSERT_TRUE(first && first->contains("Level_1_PlayedBefore"));
  Rows committed = std::move(*first);

  std::mt19937 random(static_cast<unsigned>(std::random_device{}()));
  std::uniform_int_distribution<long long> moment(0, runMicros);
  for (int kill = 1; kill <= kills; ++kill) {
    const std::string when = " (kill " + std::to_string(kill) + " of " + std::to_string(kills) + ")";
    const pid_t game = startGame(dir, false);
    const auto deadline = Clock::now() + std::chrono::microseconds(moment(random));
    // What a second reader sees while the game runs never steps back.
    while (Clock::now() < deadline) {
      if (std::optional<Rows> seen = readRows(file)) {
        expectNoStepBack(committed, *seen, when);
        committed = std::move(*seen);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Stopped, it can commit nothing more: what the reader sees now is exactly what must survive.
    // A game stopped while it holds the file's locks can leave the reader unable to read; then the
    // frames it committed since the last reading may survive too, and only no step back is certain.
    ::kill(game, SIGSTOP);
    waitpid(game, &status, WUNTRACED);
    std::optional<Rows> seen = readRows(file);
    const bool readWhileStopped = seen.has_value();
    if (readWhileStopped) {
      expectNoStepBack(committed, *seen, when);
      committed = std::move(*seen);
    }
    ::kill(game, SIGKILL);
    waitpid(game, &status, 0);

    std::string integrity;
    const std::optional<Rows> read = readRows(file, &integrity);
    ASSERT_TRUE(read) << "the file cannot be read after the kill" << when;
    EXPECT_EQ(integrity, "ok") << when;
    const Rows& after = *read;
    if (readWhileStopped) {
      EXPECT_EQ(after, committed) << "committed values lost" << when;
    } else {
      expectNoStepBack(committed, after, when);
      for (const auto& [key, value] : committed) EXPECT_TRUE(after.contains(key)) << key << " lost" << when;
    }
    committed = after;
    if (::testing::Test::HasFailure()) break;
  }
}

}  // namespace
}  // namespace mz::platform
