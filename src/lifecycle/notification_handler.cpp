#include "lifecycle/notification_handler.h"

#include "platform/core/wall_clock.h"
#include "platform/engine/engine_services.h"
#include "platform/outside/outside_services.h"

namespace mz::lifecycle {

void NotificationHandler::onAppPause(bool paused) {
  platform::EngineServices& game = engine();
  platform::LocalNotifications& package = game.outside().notifications();
  const platform::WallTime now = game.clock().now();
  package.cancelAll(now);
  if (!paused) return;
  // The delay is the span from now to two hours later on the wall clock.
  const double delay = platform::secondsBetween(now, platform::addSeconds(now, kReminderDelaySeconds));
  package.sendWithAppIcon(now, {delay, title, content, {0.0f, 1.0f, 1.0f, 1.0f}, platform::SmallIcon::Star});
}

}  // namespace mz::lifecycle
