// The one service object for cloud data and leaderboards. Created with the start scene, it
// survives every scene load; a copy made by loading the start scene again removes itself.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"

namespace mz::platform {
class World;
}

namespace mz::cloud {

class CloudOnesServices : public platform::ComponentOf<CloudOnesServices> {
 public:
  static constexpr std::string_view kTypeName = "CloudOnesServices";

  // The surviving instance, or null before one was created.
  static CloudOnesServices* instance(const platform::World& world);

  // Copies the mirrored keys into the cloud variables ("GamePlayedBefore" := 1 on both sides
  // first) and uploads them.
  void SaveDataToCloud();
  // Copies the cloud variables' local copies into the mirrored keys, in the upload's order.
  void LoadDataFromCloud();
  // Submits `seconds` to level `level`'s board; levels outside 1 … 25 submit nothing.
  void LeaderBoardSelector(int level, int seconds);
  // One of SubmitScoreToLeaderboard_1 … _25: `seconds` to level `level`'s board, unanswered.
  void SubmitScoreToLeaderboard(int level, int seconds);

  // The board identifiers, one per level (settings; the boards' own names by default).
  std::vector<std::string> LeaderboardIds;

  void bindActions(platform::ActionTable& actions) override;
  void onCreate() override;
  // The wrapper starts with the application: cloud save, automatic sign-in and download on.
  void onStart() override;
};

// The 35 keys an upload copies after "GamePlayedBefore", in order.
const std::vector<std::string_view>& mirroredKeys();

// A new object "CloudOnesServices" at the scene root (the start scene's builder).
void createCloudOnesServices(platform::World& world);
// The instance, created first when none survives (a level scene started on its own).
CloudOnesServices& ensureCloudOnesServices(platform::World& world);

}  // namespace mz::cloud
