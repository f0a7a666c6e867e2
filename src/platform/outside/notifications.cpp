/*
 * Schedules reminders either as timers of the user's service manager or as entries in memory. The
 * desktop class looks for its helper programs once, then hands each cancel and each schedule to a
 * CommandQueue, which keeps them in order off the calling thread. Failures come back through that
 * queue and are logged at the next cancel or send. The recorded class works out what is shown or
 * pending from stored times, so the caller's `now` is its only clock.
 */
#include "platform/outside/notifications.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "platform/core/log.h"
#include "platform/outside/child_process.h"

namespace mz::platform {

namespace {

// systemd-run --user reaches the user's service manager over the session bus.
bool sessionBusReachable() {
  if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) return true;
  // Without an address in the environment, a socket named "bus" in the runtime folder counts as
  // reachable.
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::error_code error;
  return runtime && *runtime && std::filesystem::exists(std::filesystem::path(runtime) / "bus", error);
}

// The freedesktop icon names of the package's built-in icons.
const char* iconName(SmallIcon icon) {
  switch (icon) {
    case SmallIcon::Star:
      return "starred";
  }
  return "starred";
}

}  // namespace

DesktopNotifications::DesktopNotifications() = default;
DesktopNotifications::~DesktopNotifications() = default;

bool DesktopNotifications::available() {
  // The first answer is kept for the object's life, so the log line below appears once and a
  // helper installed later goes unnoticed.
  if (available_) return *available_;
  const auto run = findProgram("systemd-run");
  const auto ctl = findProgram("systemctl");
  const auto send = findProgram("notify-send");
  std::string missing;
  if (!run || !ctl) missing = "systemd-run and systemctl";
  if (!send) missing += missing.empty() ? "notify-send" : " and notify-send";
  if (missing.empty() && !sessionBusReachable()) missing = "user session bus";
  available_ = missing.empty();
  if (!*available_) {
    logInfo("Reminders: this system has no " + missing + ", so no reminder will appear after leaving the game");
    return false;
  }
  systemdRun_ = run->string();
  systemctl_ = ctl->string();
  notifySend_ = send->string();
  // Made only here, so no worker thread runs without the helpers. Code that uses commands_ must
  // first see available() return true.
  commands_ = std::make_unique<CommandQueue>();
  return true;
}

void DesktopNotifications::reportFailures() {
  // takeFailures() empties the list, so each failure is logged once.
  for (const std::string& failure : commands_->takeFailures()) {
    logWarning("Reminders: scheduling through the service manager failed (" + failure + ")");
  }
}

void DesktopNotifications::cancelAll(WallTime /*now*/) {
  if (!available()) return;
  reportFailures();
  // Stopping a transient timer also unloads it; there may be none to stop.
  commands_->push({systemctl_, "--user", "--quiet", "stop", std::string(kUnit) + ".timer"}, true);
}

void DesktopNotifications::sendWithAppIcon(WallTime /*now*/, const NotificationRequest& request) {
  if (!available()) return;
  reportFailures();
  // Whole seconds, at least 1: a delay of 0.2 gives 1 and 90.5 gives 91.
  const long seconds = std::lround(std::fmax(1.0, request.delaySeconds));
  // The unit name is fixed, so a waiting timer has to be cancelled before another can take the
  // name. The "--" keeps a title that starts with a dash from being read as an option.
  commands_->push({systemdRun_, "--user", "--quiet", "--collect", "--unit=" + std::string(kUnit),
                   "--on-active=" + std::to_string(seconds), "--timer-property=AccuracySec=1s", notifySend_,
                   "--app-name=Mazeline", std::string("--icon=") + iconName(request.smallIcon), "--", request.title,
                   request.message});
}

void RecordedNotifications::cancelAll(WallTime now) {
  for (Entry& entry : entries_) {
    // A reminder due exactly at `now` counts as shown: sent at 100 s with a delay of 60, it can be
    // cancelled at 159 but not at 160.
    if (!entry.cancelledAt && entry.dueAt > now) entry.cancelledAt = now;
  }
}

void RecordedNotifications::sendWithAppIcon(WallTime now, const NotificationRequest& request) {
  entries_.push_back({request, now, addSeconds(now, request.delaySeconds), std::nullopt});
}

// The pointers lead into entries_, so a later sendWithAppIcon() may invalidate them.
std::vector<const RecordedNotifications::Entry*> RecordedNotifications::shownBy(WallTime now) const {
  std::vector<const Entry*> shown;
  for (const Entry& entry : entries_) {
    if (!entry.cancelledAt && entry.dueAt <= now) shown.push_back(&entry);
  }
  return shown;
}

std::vector<const RecordedNotifications::Entry*> RecordedNotifications::pendingAt(WallTime now) const {
  std::vector<const Entry*> pending;
  for (const Entry& entry : entries_) {
    if (!entry.cancelledAt && entry.dueAt > now) pending.push_back(&entry);
  }
  return pending;
}

}  // namespace mz::platform
