// The browser build's outside services: pages through window.open, the share through the Web
// Share API (a download and the clipboard where it is missing), the reminder through the
// Notifications API while the player allows it and the page is open.
#pragma once

#include "platform/outside/notifications.h"
#include "platform/outside/share_sheet.h"
#include "platform/outside/web_pages.h"

namespace mz::platform {

class BrowserWebPages final : public WebPages {
 public:
  bool open(std::string_view address) override;
};

class BrowserShareSheet final : public ShareSheet {
 public:
  ShareOutcome open(const ShareRequest& request) override;
};

class BrowserNotifications final : public LocalNotifications {
 public:
  void cancelAll(WallTime now) override;
  void sendWithAppIcon(WallTime now, const NotificationRequest& request) override;
};

}  // namespace mz::platform
