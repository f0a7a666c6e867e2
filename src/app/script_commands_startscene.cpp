// Script commands of the start scene's outside services and screenshots: what was scheduled,
// opened and shared goes to the in-process records of headless and offscreen runs.
#include <filesystem>
#include <string>

#include "app/script_commands.h"
#include "app/script_runner.h"
#include "platform/engine/engine.h"
#include "platform/outside/outside_services.h"

namespace mz::app {
namespace {

using Outcome = ScriptRunner::Outcome;
using Words = ScriptRunner::Words;

// A picture lands inside the working folder, as a script's own file.
bool leavesWorkingFolder(const std::filesystem::path& file) {
  return file.is_absolute() || file.lexically_normal().begin()->string() == "..";
}

// screenshot [--replace] FILE: only the file named, in a folder that exists under the working
// folder; a file already there is replaced only when the script says so.
Outcome screenshot(platform::Engine& engine, const Words& a) {
  const bool replace = !a.empty() && a[0] == "--replace";
  if (a.size() != (replace ? 2u : 1u) || a.back().empty() || a.back().starts_with("--")) {
    return "usage: screenshot [--replace] FILE";
  }
  const std::string& name = a.back();
  if (name.find('\0') != std::string::npos) return "screenshot refuses a file name with a NUL character";
  const std::filesystem::path file(name);
  if (leavesWorkingFolder(file)) return "screenshot: \"" + name + "\" leaves the working folder";
  std::error_code error;
  if (std::filesystem::is_directory(file, error)) return "screenshot needs a file, \"" + name + "\" is a folder";
  const std::filesystem::path folder = file.parent_path();
  if (!folder.empty() && !std::filesystem::is_directory(folder, error)) {
    return "screenshot: no folder \"" + folder.string() + "\"";
  }
  if (!replace && std::filesystem::exists(std::filesystem::symlink_status(file, error))) {
    return "screenshot: \"" + name + "\" exists already; screenshot --replace writes over it";
  }
  if (engine.renderer().headless()) return "screenshot needs --offscreen or a window: a headless run draws nothing";
  const auto existing = replace ? platform::ExistingFile::Replace : platform::ExistingFile::Keep;
  if (!engine.renderer().capturePng(file, existing)) return "screenshot: could not write \"" + name + "\"";
  return std::nullopt;
}

// expect notification shown|pending N ["TITLE" "TEXT"]: how many reminders had appeared by the
// wall clock's now, or still wait; with a title and a text, each of them carries those.
Outcome expectNotifications(platform::Engine& engine, const Words& a) {
  constexpr const char* kUsage = "usage: expect notification shown|pending N [\"TITLE\" \"TEXT\"]";
  if ((a.size() != 2 && a.size() != 4) || (a[0] != "shown" && a[0] != "pending")) return kUsage;
  const auto count = parseNumber(a[1]);
  if (!count || *count < 0) return kUsage;
  const platform::RecordedNotifications* record = engine.outside().recordedNotifications();
  if (!record) return "notifications are recorded only in headless and offscreen runs";
  const platform::WallTime now = engine.clock().now();
  const auto entries = a[0] == "shown" ? record->shownBy(now) : record->pendingAt(now);
  if (static_cast<double>(entries.size()) != *count) {
    return "expected " + a[1] + " notification(s) " + a[0] + ", found " + std::to_string(entries.size());
  }
  if (a.size() == 4) {
    for (const auto* entry : entries) {
      if (entry->request.title != a[2] || entry->request.message != a[3]) {
        return "expected notifications \"" + a[2] + "\" / \"" + a[3] + "\", found \"" + entry->request.title +
               "\" / \"" + entry->request.message + "\"";
      }
    }
  }
  return std::nullopt;
}

// expect web-page "ADDRESS": that page was opened since the last check.
Outcome expectWebPage(platform::Engine& engine, const Words& a) {
  if (a.size() != 1) return "usage: expect web-page \"ADDRESS\"";
  platform::RecordedWebPages* record = engine.outside().recordedWebPages();
  if (!record) return "web pages are recorded only in headless and offscreen runs";
  const std::vector<std::string> opened = record->takeOpened();
  for (const std::string& address : opened) {
    if (address == a[0]) return std::nullopt;
  }
  return "expected the page " + a[0] + " to open, " +
         (opened.empty() ? std::string("none opened") : "opened " + opened.front());
}

// expect share "TEXT" [picture|no-picture]: the share sheet got that text since the last check.
Outcome expectShare(platform::Engine& engine, const Words& a) {
  constexpr const char* kUsage = "usage: expect share \"TEXT\" [picture|no-picture]";
  if (a.empty() || a.size() > 2 || (a.size() == 2 && a[1] != "picture" && a[1] != "no-picture")) return kUsage;
  platform::RecordedShareSheet* record = engine.outside().recordedShareSheet();
  if (!record) return "shares are recorded only in headless and offscreen runs";
  const std::vector<platform::ShareRequest> requests = record->takeRequests();
  for (const platform::ShareRequest& request : requests) {
    if (request.text != a[0]) continue;
    if (a.size() == 2 && request.file.empty() != (a[1] == "no-picture")) {
      return "the share had " + std::string(request.file.empty() ? "no picture" : "a picture");
    }
    return std::nullopt;
  }
  return "expected a share with the text \"" + a[0] + "\", found " + std::to_string(requests.size()) + " other(s)";
}

// expect not-played NAME: that clip did not start since the last sound check (others may have).
Outcome expectNotPlayed(platform::Engine& engine, const Words& a) {
  if (a.size() != 1) return "usage: expect not-played NAME";
  int plays = 0;
  for (const platform::PlayedSound& sound : engine.audio().takePlayed()) plays += sound.clip == a[0] ? 1 : 0;
  if (plays == 0) return std::nullopt;
  return "expected no play of " + a[0] + " since the last check, found " + std::to_string(plays);
}

}  // namespace

void addStartSceneCommands(ScriptRunner& runner) {
  platform::Engine& engine = runner.engine();
  runner.addCommand("screenshot", false, [&engine](const Words& a) { return screenshot(engine, a); });
  runner.addCommand("expect notification", true, [&engine](const Words& a) { return expectNotifications(engine, a); });
  runner.addCommand("expect web-page", true, [&engine](const Words& a) { return expectWebPage(engine, a); });
  runner.addCommand("expect share", true, [&engine](const Words& a) { return expectShare(engine, a); });
  runner.addCommand("expect not-played", true, [&engine](const Words& a) { return expectNotPlayed(engine, a); });
}

}  // namespace mz::app
