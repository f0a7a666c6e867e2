// The two hint counters that panels show: "TotalOneUseHints" and "TotalLCHints".
#pragma once

#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace mz::platform {
class UiText;
}

namespace mz::shop {

class TotalHintsManager : public platform::ComponentOf<TotalHintsManager> {
 public:
  static constexpr std::string_view kTypeName = "TotalHintsManager";

  platform::CompRef<platform::UiText> TotalOneUseHints;
  platform::CompRef<platform::UiText> TotalLCHints;

  // Shows both counts again; for the panel's controls and animations to call.
  void UpdateHintText();

  void bindActions(platform::ActionTable& actions) override;
  void onStart() override { UpdateHintText(); }
};

}  // namespace mz::shop
