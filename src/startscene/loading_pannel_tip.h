// A random tip on the loading panel, drawn when the panel is first shown after its scene loaded.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace mz::platform {
class SceneObject;
class UiText;
}  // namespace mz::platform

namespace mz::startscene {

class LoadingPannelTip : public platform::ComponentOf<LoadingPannelTip> {
 public:
  static constexpr std::string_view kTypeName = "LoadingPannelTip";
  // Only the first ten tips are ever shown; fewer is a fault of the scene.
  static constexpr int kTipsShown = 10;

  std::vector<std::string> Tips;
  platform::CompRef<platform::UiText> TipText;

  // Sits on the loading panel, so it starts when the panel is first shown.
  void onStart() override;
};

// The tips of the game's loading panels.
const std::vector<std::string>& loadingTips();

// Gives `loadingPannel` the game's tips, shown in `tipText`.
void addLoadingPannelTip(platform::SceneObject& loadingPannel, platform::UiText& tipText);

}  // namespace mz::startscene
