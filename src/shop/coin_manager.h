// The coin counter that panels show: "TotalCoins" as a plain decimal number.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace mz::platform {
class UiText;
}

namespace mz::shop {

class CoinManager : public platform::ComponentOf<CoinManager> {
 public:
  static constexpr std::string_view kTypeName = "CoinManager";

  int32_t TotalCoins = 0;                             // the balance as last read
  platform::CompRef<platform::UiText> TotalCoinsNum;  // where it is shown

  // Reads and shows the balance again; for the panel's controls and animations to call.
  void CallUpdateText();

  void bindActions(platform::ActionTable& actions) override;
  void onStart() override { CallUpdateText(); }
};

}  // namespace mz::shop
