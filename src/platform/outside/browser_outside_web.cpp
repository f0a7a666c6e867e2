/*
 * Pages, shares and reminders each go through a small JavaScript function, and the C++ side turns
 * the number it answers with into a log line or a result. Sharing and asking for permission finish
 * in promises after the C++ call has returned, so the scripts first copy their strings and bytes
 * out of the module's memory. Pending reminders are timeout handles in Module.mzReminders, which
 * scheduling fills and cancelling empties.
 */
#include <emscripten.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "platform/core/log.h"
#include "platform/outside/browser_outside.h"

namespace mz::platform {
namespace {

// The JavaScript below is kept as written: the formatter would split its operators.
// clang-format off

// A pop-up blocker may refuse the new tab.
EM_JS(int, mzOpenPage, (const char* address), {
  const page = window.open(UTF8ToString(address), "_blank", "noopener");
  return page === null ? 0 : 1;
});

// 2: handed to the share sheet; 1: downloaded, the text copied; the promise settles later.
EM_JS(int, mzShare, (const char* subject, const char* text, const char* name, const unsigned char* bytes, int size), {
  const body = UTF8ToString(text);
  const files = size > 0 ? [new File([HEAPU8.slice(bytes, bytes + size)], UTF8ToString(name), {type: "image/png"})] : [];
  const data = {title: UTF8ToString(subject), text: body, files: files};
  if (navigator.share && (!navigator.canShare || navigator.canShare(data))) {
    // This settles after mzShare has returned 2, so a share the player dismisses shows in the
    // console and not in the outcome. The slice above copied the bytes, so the caller's vector may
    // be gone by then.
    navigator.share(data).catch((e) => console.log("Share: " + e.message));
    return 2;
  }
  if (files.length > 0) {
    const link = document.createElement("a");
    link.href = URL.createObjectURL(files[0]);
    link.download = files[0].name;
    link.click();
    // The URL keeps the blob in memory until it is revoked; the delay gives the download time to
    // start reading it.
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }
  if (navigator.clipboard) navigator.clipboard.writeText(body).catch((e) => console.log("Clipboard: " + e.message));
  return 1;
});

// 1: scheduled; 0: notifications are refused or missing; -1: the player is asked, and it is
// scheduled if allowed.
EM_JS(int, mzNotify, (double delaySeconds, const char* title, const char* message), {
  if (typeof Notification === "undefined") return 0;
  const heading = UTF8ToString(title);
  const body = UTF8ToString(message);
  const schedule = () => {
    Module.mzReminders = Module.mzReminders || [];
    Module.mzReminders.push(setTimeout(() => new Notification(heading, {body: body, icon: "icon-192.png"}),
                                       Math.max(0, delaySeconds * 1000)));
  };
  if (Notification.permission === "granted") {
    // A negative delay is clamped to 0 ms, while 90 s becomes a timeout of 90000 ms.
    schedule();
    return 1;
  }
  if (Notification.permission === "denied") return 0;
  Notification.requestPermission().then((answer) => {
    if (answer === "granted") schedule();
    else console.log("[info] Reminder: notifications are not allowed for this page; nothing scheduled");
  });
  return -1;
});

// Clearing a timeout that has already fired does nothing, so handles of shown reminders may stay
// in the list until here.
EM_JS(void, mzCancelReminders, (), {
  (Module.mzReminders || []).forEach(clearTimeout);
  Module.mzReminders = [];
});

// clang-format on

}  // namespace

bool BrowserWebPages::open(std::string_view address) {
  // Checked before the script runs, because window.open would also accept relative addresses and
  // other schemes.
  if (!isWebAddress(address)) {
    logWarning("Refused to open \"" + std::string(address) + "\": not a web address");
    return false;
  }
  if (mzOpenPage(std::string(address).c_str())) return true;
  logWarning("The browser did not open " + std::string(address) + " (a pop-up blocker?)");
  return false;
}

ShareOutcome BrowserShareSheet::open(const ShareRequest& request) {
  std::vector<unsigned char> bytes;
  if (!request.file.empty()) {
    // A file that cannot be opened leaves `bytes` empty, and the texts are then shared alone.
    std::ifstream in(request.file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  const std::string name = request.file.filename().string();
  const int how = mzShare(request.subject.c_str(), request.text.c_str(), name.c_str(), bytes.data(),
                          static_cast<int>(bytes.size()));
  if (how == 2) {
    logInfo("Share: handed to the browser's share sheet");
    return {request.file, true};
  }
  logInfo("Share: no share sheet in this browser; the picture is downloaded as " + name +
          " and the text copied to the clipboard");
  // A page does not learn where a download is kept, so only the file name is reported:
  // cache/shot.png gives shot.png.
  return {bytes.empty() ? std::filesystem::path() : std::filesystem::path(name), true};
}

void BrowserNotifications::cancelAll(WallTime) { mzCancelReminders(); }

void BrowserNotifications::sendWithAppIcon(WallTime, const NotificationRequest& request) {
  switch (mzNotify(request.delaySeconds, request.title.c_str(), request.message.c_str())) {
    case 1:
      logInfo("Reminder scheduled in " + std::to_string(static_cast<int>(request.delaySeconds)) +
              " s while the page stays open");
      break;
    case 0:
      logInfo("Reminder: the browser does not allow notifications for this page; nothing scheduled");
      break;
    default:
      logInfo("Reminder: asking the player whether this page may show notifications");
      break;
  }
}

}  // namespace mz::platform
