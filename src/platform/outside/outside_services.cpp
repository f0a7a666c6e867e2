/*
 * Picks one set of backends at construction, real or recorded, and owns it for the object's life.
 */
#include "platform/outside/outside_services.h"

#ifdef __EMSCRIPTEN__
#include "platform/outside/browser_outside.h"
#endif

namespace mz::platform {

OutsideServices::OutsideServices(bool desktop) {
  if (desktop) {
#ifdef __EMSCRIPTEN__
    notifications_ = std::make_unique<BrowserNotifications>();
    shareSheet_ = std::make_unique<BrowserShareSheet>();
    webPages_ = std::make_unique<BrowserWebPages>();
#else
    notifications_ = std::make_unique<DesktopNotifications>();
    shareSheet_ = std::make_unique<DesktopShareSheet>();
    webPages_ = std::make_unique<DesktopWebPages>();
#endif
    // Returning here leaves the three record pointers null, which is how callers tell the real
    // backends from the records.
    return;
  }
  auto notifications = std::make_unique<RecordedNotifications>();
  auto shareSheet = std::make_unique<RecordedShareSheet>();
  auto webPages = std::make_unique<RecordedWebPages>();
  // Taken before the moves below empty the local pointers; the objects themselves stay put, owned
  // by the base-class pointers.
  recordedNotifications_ = notifications.get();
  recordedShareSheet_ = shareSheet.get();
  recordedWebPages_ = webPages.get();
  notifications_ = std::move(notifications);
  shareSheet_ = std::move(shareSheet);
  webPages_ = std::move(webPages);
}

}  // namespace mz::platform
