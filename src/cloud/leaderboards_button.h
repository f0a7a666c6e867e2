// The two ways to look at the boards: a button that shows all of them, and one button per level
// on the level selection that shows its level's board. Both sign the player in first when needed,
// and then show all boards.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"
#include "platform/core/signal.h"

namespace mz::platform {
class UiButton;
}

namespace mz::cloud {

class LeaderboardsButton : public platform::ComponentOf<LeaderboardsButton> {
 public:
  static constexpr std::string_view kTypeName = "LeaderboardsButton";

  // All boards.
  void OnButtonClicked();
  // The board with platform identifier `ID`.
  void OnLevelLeaderboardButtonClicked(const std::string& ID);

  void bindActions(platform::ActionTable& actions) override;
  // Takes the button of its own object.
  void onCreate() override;
  void onStart() override;
  void onDestroyed() override;

 private:
  void show(std::string_view board);
  void signInThenShowAll();
  void stopWaiting();

  platform::CompRef<platform::UiButton> button_;
  platform::Connection click_;
  platform::Connection signedInStateChanged_;
  platform::Connection signInFailed_;
};

class LevelLeaderboardButton : public platform::ComponentOf<LevelLeaderboardButton> {
 public:
  static constexpr std::string_view kTypeName = "LevelLeaderboardButton";

  platform::CompRef<cloud::LeaderboardsButton> LeaderboardsButton;
  // The platform identifier of this level's board (a setting).
  std::string ID;

  void OnButtonPressed();

  void bindActions(platform::ActionTable& actions) override;
};

}  // namespace mz::cloud
