#include "platform/outside/outside_services.h"

namespace mz::platform {

OutsideServices::OutsideServices(bool desktop) {
  if (desktop) {
    notifications_ = std::make_unique<DesktopNotifications>();
    shareSheet_ = std::make_unique<DesktopShareSheet>();
    webPages_ = std::make_unique<DesktopWebPages>();
    return;
  }
  auto notifications = std::make_unique<RecordedNotifications>();
  auto shareSheet = std::make_unique<RecordedShareSheet>();
  auto webPages = std::make_unique<RecordedWebPages>();
  recordedNotifications_ = notifications.get();
  recordedShareSheet_ = shareSheet.get();
  recordedWebPages_ = webPages.get();
  notifications_ = std::move(notifications);
  shareSheet_ = std::move(shareSheet);
  webPages_ = std::move(webPages);
}

}  // namespace mz::platform
