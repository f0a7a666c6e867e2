// Local notifications: cancel every pending one, or send one after a delay with a title, a text, a
// tinted small icon and the application's icon. On the Linux desktop a reminder is a transient
// timer of the user's service manager that runs a desktop notification, so it appears also after
// the game has exited; tests and scripted runs use an in-process record instead.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/wall_clock.h"

namespace mz::platform {

class CommandQueue;

struct IconTint {
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
};

// The package's built-in small icons.
enum class SmallIcon { Star };

struct NotificationRequest {
  double delaySeconds = 0.0;
  std::string title;
  std::string message;
  IconTint smallIconColor;
  SmallIcon smallIcon = SmallIcon::Star;
};

class LocalNotifications {
 public:
  virtual ~LocalNotifications() = default;
  // `now` is the local wall-clock time of the call (the in-process record keeps time by it).
  virtual void cancelAll(WallTime now) = 0;
  // Shown after the request's delay with the application's icon as the large icon.
  virtual void sendWithAppIcon(WallTime now, const NotificationRequest& request) = 0;
};

// systemd-run --user --on-active=SECONDS --unit=mazeline-reminder notify-send TITLE TEXT;
// cancelling stops that timer. Where the service manager or notify-send is missing it says so
// once in the log and schedules nothing.
class DesktopNotifications final : public LocalNotifications {
 public:
  static constexpr const char* kUnit = "mazeline-reminder";

  DesktopNotifications();
  ~DesktopNotifications() override;

  void cancelAll(WallTime now) override;
  void sendWithAppIcon(WallTime now, const NotificationRequest& request) override;

 private:
  bool available();
  void reportFailures();

  std::unique_ptr<CommandQueue> commands_;
  std::optional<bool> available_;  // decided at first use
  std::string systemdRun_, systemctl_, notifySend_;
};

// Keeps every request with its due time; a cancel withdraws those not yet due.
class RecordedNotifications final : public LocalNotifications {
 public:
  struct Entry {
    NotificationRequest request;
    WallTime sentAt;
    WallTime dueAt;
    std::optional<WallTime> cancelledAt;
  };

  void cancelAll(WallTime now) override;
  void sendWithAppIcon(WallTime now, const NotificationRequest& request) override;

  const std::vector<Entry>& entries() const { return entries_; }
  // Those that had appeared by `now`, oldest first.
  std::vector<const Entry*> shownBy(WallTime now) const;
  // Those still waiting at `now`.
  std::vector<const Entry*> pendingAt(WallTime now) const;

 private:
  std::vector<Entry> entries_;
};

}  // namespace mz::platform
