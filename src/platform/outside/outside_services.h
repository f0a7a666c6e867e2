// The stand-ins for the phone's outside services that the game calls: local notifications, the
// share sheet and web pages. The engine makes one set from its options: the desktop's in a window,
// in-process records in headless and offscreen runs, so that tests and scripts never schedule a
// real reminder, touch the clipboard or start a browser.
#pragma once

#include <memory>

#include "platform/outside/notifications.h"
#include "platform/outside/share_sheet.h"
#include "platform/outside/web_pages.h"

namespace mz::platform {

class OutsideServices {
 public:
  // The desktop's backends, or records.
  explicit OutsideServices(bool desktop);

  LocalNotifications& notifications() { return *notifications_; }
  ShareSheet& shareSheet() { return *shareSheet_; }
  WebPages& webPages() { return *webPages_; }

  // The records, or null when the desktop backends are in use.
  RecordedNotifications* recordedNotifications() { return recordedNotifications_; }
  RecordedShareSheet* recordedShareSheet() { return recordedShareSheet_; }
  RecordedWebPages* recordedWebPages() { return recordedWebPages_; }

 private:
  std::unique_ptr<LocalNotifications> notifications_;
  std::unique_ptr<ShareSheet> shareSheet_;
  std::unique_ptr<WebPages> webPages_;
  RecordedNotifications* recordedNotifications_ = nullptr;
  RecordedShareSheet* recordedShareSheet_ = nullptr;
  RecordedWebPages* recordedWebPages_ = nullptr;
};

}  // namespace mz::platform
