/*
 * Gathers the pieces of a bug report and packs them into one tar file under the data folder.
 * LogTail listens to the log through a sink for as long as it lives, and its text reaches
 * writeBugReport in the parts, next to an optional journal that newestJournal can supply from
 * disk. The saved state and the log pass through withoutOutsidePaths before they are packed, while
 * the settings are built from selected values.
 */
#include "app/bug_report.h"

#include <algorithm>
#include <cstdio>

#include "app/journal.h"
#include "app/journal_recorder.h"
#include "app/tar_bundle.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"

namespace mz::app {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> bytesOf(std::string_view text) { return {text.begin(), text.end()}; }

std::string valueText(const platform::PrefValue& value) {
  switch (value.kind) {
    case platform::PrefKind::Int:
      return "int " + std::to_string(value.intValue);
    case platform::PrefKind::Float: {
      char text[48];
      std::snprintf(text, sizeof text, "float %.9g", static_cast<double>(value.floatValue));
      return text;
    }
    case platform::PrefKind::Text:
      return "string " + value.text;
  }
  return {};
}

// One "key kind value" line per entry, such as "coins int 12".
std::string savedStateDump(platform::Engine& engine) {
  std::string dump;
  for (const auto& [key, value] : engine.prefs().values()) dump += key + " " + valueText(value) + "\n";
  return dump;
}

std::string settingsText(platform::Engine& engine) {
  const platform::EngineOptions& o = engine.options();
  std::string text = "window " + std::to_string(o.width) + "x" + std::to_string(o.height) + "\n";
  text += std::string("fullscreen ") + (o.fullscreen ? "yes" : "no") + "\n";
  text += "quality " + std::to_string(engine.renderer().qualityLevel()) + "\n";
  text += std::string("renderer ") + (engine.renderer().headless() ? "headless" : "opengl") + "\n";
  // Tells whether a services address is set without writing the address itself.
  text += std::string("services ") + (o.servicesUrl.empty() ? "local profile" : "server") + "\n";
  return text;
}

// Quotes, a closing bracket and white space end a path, so the punctuation round a quoted path
// survives the replacement.
bool pathCharacter(char c) { return c != ' ' && c != '"' && c != '\'' && c != '\n' && c != '\t' && c != ')'; }

}  // namespace

LogTail::LogTail() {
  // The sink holds `this`, which is why the class cannot be copied and the destructor has to
  // remove the sink.
  sink_ = platform::addLogSink([this](platform::LogLevel, std::string_view line) {
    // Dropping the oldest line before adding keeps the queue at kLines or fewer.
    if (lines_.size() >= kLines) lines_.pop_front();
    lines_.emplace_back(line);
  });
}

LogTail::~LogTail() { platform::removeLogSink(sink_); }

std::string LogTail::text() const {
  std::string text;
  for (const std::string& line : lines_) text += line + "\n";
  return text;
}

std::string withoutOutsidePaths(std::string_view text, const fs::path& dataDir) {
  const std::string data = dataDir.lexically_normal().string();
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    // A slash inside a word, as in "a/b", starts no path. '=' counts as a path character, so it
    // needs its own test for "dir=/tmp/x" to be caught.
    const bool startsPath = text[i] == '/' && (i == 0 || !pathCharacter(text[i - 1]) || text[i - 1] == '=');
    if (!startsPath) {
      out += text[i++];
      continue;
    }
    size_t end = i;
    while (end < text.size() && pathCharacter(text[end])) ++end;
    // Normalizing first resolves "..", so with data folder /d the path /d/../etc/x becomes /etc/x
    // and counts as outside.
    const std::string path = fs::path(text.substr(i, end - i)).lexically_normal().string();
    // The added "/" keeps a sibling such as /d2 from passing as part of /d. A file /d/log.txt
    // comes out as "<data>/log.txt".
    if (!data.empty() && (path == data || path.starts_with(data + "/"))) {
      out += "<data>" + path.substr(data.size());
    } else {
      out += "<outside>";
    }
    i = end;
  }
  return out;
}

std::optional<std::vector<uint8_t>> newestJournal(const fs::path& dataDir) {
  std::error_code error;
  std::optional<fs::directory_entry> newest;
  // With the error code, a folder that cannot be opened gives an empty loop and so no journal.
  for (const auto& entry : fs::directory_iterator(dataDir / kReplaysFolder, error)) {
    if (entry.path().extension() != kJournalExtension || entry.path().filename().string().starts_with("best-"))
      continue;
    std::error_code e;
    // A time that cannot be read comes back as the smallest one, so such a file does not displace
    // a newer find.
    if (!newest || entry.last_write_time(e) > newest->last_write_time(e)) newest = entry;
  }
  if (!newest) return std::nullopt;
  std::string problem;
  return readFileBytes(newest->path(), problem);
}

std::optional<fs::path> writeBugReport(platform::Engine& engine, const fs::path& dataDir, const BugReportParts& parts) {
  std::vector<TarFile> files;
  if (parts.journal) files.push_back({std::string(kBugReportJournal), *parts.journal});
  files.push_back({"settings.txt", bytesOf(settingsText(engine))});
  files.push_back({"saved-state.txt", bytesOf(withoutOutsidePaths(savedStateDump(engine), dataDir))});
  files.push_back({"log.txt", bytesOf(withoutOutsidePaths(parts.log, dataDir))});
  files.push_back({"version.txt",
                   bytesOf("mazeline " + parts.version + "\nreplay format " + std::to_string(kJournalFormat) + "\n")});
  std::string stamp = platform::formatLocalTime(engine.clock().now());
  // The stamp becomes part of a file name, where some file systems refuse a colon.
  std::replace(stamp.begin(), stamp.end(), ':', '-');
  const fs::path folder = dataDir / kBugReportsFolder;
  fs::path file = folder / ("bug-report-" + stamp + ".tar");
  // A second report with the same stamp gets "-2", the next "-3", so an earlier archive is not
  // overwritten.
  for (int n = 2; fs::exists(file); ++n) file = folder / ("bug-report-" + stamp + "-" + std::to_string(n) + ".tar");
  if (!writeFileBytes(file, writeTar(files))) {
    platform::logError("Cannot write the bug report " + file.string());
    return std::nullopt;
  }
  platform::logInfo("Bug report saved to " + file.string() +
                    (parts.journal ? "" : " (no level was being played, so it holds no replay)"));
  return file;
}

}  // namespace mz::app
