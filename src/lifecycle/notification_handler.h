// The energy reminder: every time the game is left, one local notification is scheduled for two
// hours later; every pause or return first withdraws the pending ones, so at most one waits.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/component.h"

namespace mz::lifecycle {

class NotificationHandler : public platform::ComponentOf<NotificationHandler> {
 public:
  static constexpr std::string_view kTypeName = "NotificationHandler";
  static constexpr double kReminderDelaySeconds = 2.0 * 60.0 * 60.0;

  std::string title = "Energy is full";
  std::string content = "Improve your navigation skill by Running a New Maze!";

  void onAppPause(bool paused) override;
};

}  // namespace mz::lifecycle
