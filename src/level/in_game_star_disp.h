// The in-level star row: follows "ThisLevelStar" every frame. Until the clock starts it shows
// what the last clock stored.
#pragma once

#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace mz::level {

class InGameStarDisp : public platform::ComponentOf<InGameStarDisp> {
 public:
  static constexpr std::string_view kTypeName = "InGameStarDisp";

  platform::ObjectRef FirstStar;
  platform::ObjectRef SecondStar;
  platform::ObjectRef ThirdStar;
  platform::ObjectRef BonusStar;

  void onFrame() override;
};

}  // namespace mz::level
