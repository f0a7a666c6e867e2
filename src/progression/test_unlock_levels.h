// A developer aid, only in scenes built with the program's --dev flag: opens or locks every level
// at once and reloads the scene to show it.
#pragma once

#include <string_view>

#include "platform/core/component.h"

namespace mz::progression {

class TestUnlockLevels : public platform::ComponentOf<TestUnlockLevels> {
 public:
  static constexpr std::string_view kTypeName = "TestUnlockLevels";

  // Every completion flag to 1, then the active scene again.
  void UnlockAllLevels();
  // Every completion flag to 0, then the active scene again.
  void LockAllLevels();

  void bindActions(platform::ActionTable& actions) override;

 private:
  void setAllCompleted(int32_t flag);
};

}  // namespace mz::progression
