// The one service object for cloud data and leaderboards. Created with the start scene, it
// survives every scene load; a copy made by loading the start scene again removes itself.
#pragma once

#include <string_view>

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

  // Uploads the mirrored saved state.
  void SaveDataToCloud();
  // Submits `seconds` to level `level`'s board; levels outside 1 … 25 submit nothing.
  void LeaderBoardSelector(int level, int seconds);

  void bindActions(platform::ActionTable& actions) override;
  void onCreate() override;
};

// A new object "CloudOnesServices" at the scene root (the start scene's builder).
void createCloudOnesServices(platform::World& world);
// The instance, created first when none survives (a level scene started on its own).
CloudOnesServices& ensureCloudOnesServices(platform::World& world);

}  // namespace mz::cloud
