// The desktop stand-ins for notifications, sharing and web pages, and their in-process records.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/outside/child_process.h"
#include "platform/outside/notifications.h"
#include "platform/outside/share_sheet.h"
#include "platform/outside/web_pages.h"

namespace mz::platform {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for the test's length, then puts the old value back.
class EnvOverride {
 public:
  // A value of nullopt removes the variable for the test's length, which differs from setting it
  // to an empty string.
  EnvOverride(const char* name, const std::optional<std::string>& value) : name_(name) {
    // The old value is copied into a string because setenv may invalidate the pointer that getenv
    // returned.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  // An empty old_ means the variable did not exist before, so it is removed again instead of being
  // left behind empty.
  ~EnvOverride() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  // A copy would put the old value back a second time, at the end of its own life.
  EnvOverride(const EnvOverride&) = delete;
  EnvOverride& operator=(const EnvOverride&) = delete;

 private:
  // Only the pointer is kept, so the name must outlive this object; the tests pass string
  // literals.
  const char* name_;
  std::optional<std::string> old_;
};

// Collects the log lines written during its life. The sink captures this, so the destructor has to
// remove it before the object is gone. lines is declared ahead of id_ and therefore exists before
// the sink is registered.
class LogLines {
 public:
  LogLines() : id_(addLogSink([this](LogLevel, std::string_view line) { lines.emplace_back(line); })) {}
  ~LogLines() { removeLogSink(id_); }
  // Counts lines, not occurrences: a line holding the text twice adds one.
  int count(std::string_view part) const {
    int n = 0;
    for (const std::string& line : lines) n += line.find(part) != std::string::npos ? 1 : 0;
    return n;
  }
  std::vector<std::string> lines;

 private:
  int id_;
};

// The process id keeps runs side by side out of each other's folders, and remove_all clears what
// an earlier process with the same id left.
fs::path freshFolder(const std::string& name) {
  const fs::path folder = fs::temp_directory_path() / ("mazeline-services-" + name + "-" + std::to_string(getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

TEST(WebAddress, OnlyPlainHttpAndHttpsAddressesPass) {
  struct Case {
    const char* address;
    bool accepted;
  };
  const Case cases[] = {
      {"https://example.org/privacy.html", true},
      {"http://example.org", true},
      {"https://", false},
      {"https:///etc/passwd", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"mailto:someone@example.org", false},
      {"--help", false},
      {"https://example.org/a b", false},
      {"https://example.org/\nrm", false},
      {"HTTPS://example.org", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    EXPECT_EQ(isWebAddress(c.address), c.accepted);
  }
}

TEST(RecordedWebPages, KeepsWhatItOpenedAndRefusesTheRest) {
  RecordedWebPages pages;
  LogLines log;
  EXPECT_TRUE(pages.open("https://example.org/games"));
  EXPECT_FALSE(pages.open("file:///home"));
  EXPECT_EQ(pages.opened(), std::vector<std::string>{"https://example.org/games"});
  EXPECT_EQ(log.count("refused to open"), 1);
}

TEST(DesktopWebPages, WithoutXdgOpenSaysWhereToGoInstead) {
  const fs::path empty = freshFolder("no-programs");
  // With PATH naming one empty folder, no xdg-open can be found whatever the machine has
  // installed.
  EnvOverride path("PATH", empty.string());
  LogLines log;
  DesktopWebPages pages;
  EXPECT_FALSE(pages.open("https://example.org/games"));
  EXPECT_EQ(log.count("open https://example.org/games in a browser"), 1);
  EXPECT_FALSE(pages.open("ftp://example.org"));
  EXPECT_EQ(log.count("refused"), 1);
}

TEST(ChildProcess, ArgumentsReachTheProgramAsTheyAreWithoutAShell) {
  // The full path is needed because runAndWait does not search PATH for a bare name.
  const auto test = findProgram("test");
  ASSERT_TRUE(test);
  // A shell would run `false` after the semicolon and make `test` see other words.
  EXPECT_EQ(runAndWait({test->string(), "x; false", "=", "x; false"}), 0);
  // `test` compares the five characters $HOME with the variable's value and exits with 1, as they
  // differ. A shell would have expanded the first and made them equal.
  EXPECT_EQ(runAndWait({test->string(), "$HOME", "=", std::getenv("HOME") ? std::getenv("HOME") : ""}), 1);
}

TEST(ChildProcess, FindsProgramsOnThePathOnly) {
  EXPECT_TRUE(findProgram("sh"));
  // The file exists on common systems, yet a name with a slash is refused because only plain names
  // are looked up in PATH.
  EXPECT_FALSE(findProgram("/bin/sh"));
  EXPECT_FALSE(findProgram("../sh"));
  EXPECT_FALSE(findProgram("mazeline-no-such-program"));
  // If the name were looked up this would return 0; -1 says that no program ran.
  EXPECT_EQ(runAndWait({"sh", "-c", "true"}), -1) << "a name without a folder is never looked up";
}

TEST(CommandQueue, RunsCommandsInOrderAndReportsFailuresUnlessExpected) {
  const fs::path folder = freshFolder("queue");
  const std::string marker = (folder / "marker").string();
  const auto touch = findProgram("touch");
  const auto rm = findProgram("rm");
  const auto falseProgram = findProgram("false");
  ASSERT_TRUE(touch && rm && falseProgram);
  CommandQueue queue;
  // Run the other way round, rm would fail on a missing file and touch would leave the marker
  // behind, so the marker and the failure list both depend on the order.
  queue.push({touch->string(), marker});
  queue.push({rm->string(), marker});
  // The second argument marks a failure as expected, so of the two runs of `false` only the next
  // one is reported.
  queue.push({falseProgram->string()}, true);
  queue.push({falseProgram->string()});
  // The file and the failures may be looked at only once the queue has run dry.
  queue.waitUntilIdle();
  EXPECT_FALSE(fs::exists(marker)) << "the removal ran after the creation";
  EXPECT_EQ(queue.takeFailures(), std::vector<std::string>{"false: status 1"});
  // Taking the failures empties the list, so none is reported twice.
  EXPECT_TRUE(queue.takeFailures().empty());
}

TEST(DesktopNotifications, WithoutTheFacilitiesSaysSoOnceAndCarriesOn) {
  const fs::path empty = freshFolder("no-systemd");
  EnvOverride path("PATH", empty.string());
  LogLines log;
  DesktopNotifications notifications;
  const WallTime now = WallClock().now();
  // Three calls need the missing program, yet the log may name it only once.
  notifications.cancelAll(now);
  notifications.sendWithAppIcon(now, {7200.0, "Energy is full", "Run a maze!", {0, 1, 1, 1}, SmallIcon::Star});
  notifications.cancelAll(now);
  EXPECT_EQ(log.count("no reminder will appear"), 1);
  EXPECT_EQ(log.count("systemd-run"), 1);
}

TEST(RecordedNotifications, ACancelWithdrawsOnlyWhatHasNotAppearedYet) {
  RecordedNotifications record;
  const WallTime start = WallClock().now();
  const NotificationRequest reminder{7200.0, "Energy is full", "Run a maze!", {0, 1, 1, 1}, SmallIcon::Star};
  record.sendWithAppIcon(start, reminder);
  EXPECT_EQ(record.pendingAt(start).size(), 1u);
  // The delay is in seconds and its end is included: not shown at 7199, shown at 7200.
  EXPECT_EQ(record.shownBy(addSeconds(start, 7199)).size(), 0u);
  EXPECT_EQ(record.shownBy(addSeconds(start, 7200)).size(), 1u);

  record.cancelAll(addSeconds(start, 7300));  // it had appeared already: it stays shown
  EXPECT_EQ(record.shownBy(addSeconds(start, 7300)).size(), 1u);

  // This one is due at 8000 + 7200 = 15200 and is cancelled at 8600, so by 30000 only the first
  // has been shown.
  record.sendWithAppIcon(addSeconds(start, 8000), reminder);
  record.cancelAll(addSeconds(start, 8600));
  EXPECT_TRUE(record.pendingAt(addSeconds(start, 8600)).empty());
  EXPECT_EQ(record.shownBy(addSeconds(start, 30000)).size(), 1u) << "the withdrawn one never appears";
}

TEST(CacheFolder, FollowsXdgCacheHomeThenHome) {
  {
    // The braces end this override before the next one begins, so each sees the environment as it
    // was.
    EnvOverride cache("XDG_CACHE_HOME", "/tmp/mz-cache");
    EXPECT_EQ(cacheFolder(), fs::path("/tmp/mz-cache/mazeline"));
  }
  EnvOverride relative("XDG_CACHE_HOME", "relative/cache");  // not absolute: ignored, as XDG says
  EnvOverride home("HOME", "/home/player");
  EXPECT_EQ(cacheFolder(), fs::path("/home/player/.cache/mazeline"));
}

TEST(DesktopShareSheet, CopiesThePictureForThePlayerAndTellsWhere) {
  const fs::path home = freshFolder("share-home");
  // The Pictures folder is looked for under HOME, so the copy lands in the test's own folder and
  // not in the user's.
  EnvOverride homeDir("HOME", home.string());
  const fs::path picture = home / "MazeImage.png";
  // The unnamed stream is closed at the end of this statement, so the picture is on disk before
  // the sheet copies it.
  std::ofstream(picture) << "picture";
  LogLines log;
  DesktopShareSheet sheet;
  const ShareOutcome outcome =
      sheet.open({picture, "Can You beat my Time ?", "Download this game and try. https://example.org"});
  const fs::path copy = home / "Pictures" / "Mazeline" / "MazeImage.png";
  EXPECT_TRUE(fs::exists(copy));
  EXPECT_EQ(outcome.picture, copy);
  EXPECT_EQ(log.count("the picture is at " + copy.string()), 1);
  // No SDL video in this test: the text goes to the log instead of the clipboard.
  EXPECT_FALSE(outcome.textOnClipboard);
  EXPECT_EQ(log.count("Download this game and try. https://example.org"), 1);
  fs::remove_all(home);
}

}  // namespace
}  // namespace mz::platform
