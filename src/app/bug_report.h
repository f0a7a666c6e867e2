// A bug report in one step (F8 in the game, --bug-report): one archive in the data folder's
// bug-reports/ with the level's journal so far, the settings, a dump of the saved state, the log
// and the version. Paths outside the data folder are taken out of everything that goes in.
#pragma once

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace mz::platform {
class Engine;
}

namespace mz::app {

class JournalRecorder;

inline constexpr std::string_view kBugReportJournal = "journal.mzr";
inline constexpr std::string_view kBugReportsFolder = "bug-reports";

// The last lines of the log, kept while the game runs for the report.
class LogTail {
 public:
  static constexpr size_t kLines = 400;
  LogTail();
  ~LogTail();
  LogTail(const LogTail&) = delete;
  LogTail& operator=(const LogTail&) = delete;
  std::string text() const;

 private:
  std::deque<std::string> lines_;
  int sink_ = 0;
};

struct BugReportParts {
  std::optional<std::vector<uint8_t>> journal;  // the level's so far, else the newest kept one
  std::string log;
  std::string version;
};

// Writes the archive; its path, or nothing (logged) when it cannot be written.
std::optional<std::filesystem::path> writeBugReport(platform::Engine& engine, const std::filesystem::path& dataDir,
                                                    const BugReportParts& parts);

// The newest journal kept in the data folder's replays/.
std::optional<std::vector<uint8_t>> newestJournal(const std::filesystem::path& dataDir);

// Every absolute path in `text` outside `dataDir` becomes "<outside>"; `dataDir` itself "<data>".
std::string withoutOutsidePaths(std::string_view text, const std::filesystem::path& dataDir);

}  // namespace mz::app
