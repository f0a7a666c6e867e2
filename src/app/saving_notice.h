// Tells the player once, on screen, that progress is not being saved and why: a data folder that
// cannot be used, a saved game that cannot be opened, a disk that fills up during play.
#pragma once

#include <string_view>

#include "platform/core/component.h"
#include "platform/engine/engine.h"

namespace mz::app {

class SavingNotice : public platform::ComponentOf<SavingNotice> {
 public:
  static constexpr std::string_view kTypeName = "SavingNotice";
  static constexpr double kShowSeconds = 8.0;

  platform::ObjectRef bar;

  void onFrame() override;
};

// A surviving canvas above every scene's, showing the notice when the store first reports a problem.
void addSavingNotice(platform::Engine& engine);

}  // namespace mz::app
