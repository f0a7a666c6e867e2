// The level-selection panel's coin, energy-star and hint counters, filled from the saved state
// while the panel shows and rewritten whenever one of the balances changes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace mz::platform {
class UiText;
}

namespace mz::progression {

class LevelSelectionCounters : public platform::ComponentOf<LevelSelectionCounters> {
 public:
  static constexpr std::string_view kTypeName = "LevelSelectionCounters";

  // The counter texts, set by the scene builder; any may be unset.
  platform::CompRef<platform::UiText> TotalCoins, TotalEnergyStars, TotalLCHints, TotalOneUseHints;

  // On the panel itself, so it steps only while the panel shows; a balance that has not changed
  // since the last frame costs a read and a comparison.
  void onFrame() override;

 private:
  std::array<std::optional<int32_t>, 4> shown_{};
};

}  // namespace mz::progression
