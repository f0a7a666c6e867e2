// The level-complete panel's ads: the double-coins offer and the interstitial in front of a
// restart. The house-ad network arrives with the ads' own issue; until then the interstitial counts
// as loaded from the start and closes as soon as it is shown. The level-complete panel's controller
// attaches to `interstitialClosed`; the ads never call the level.
#pragma once

#include <string_view>

#include "ads/interstitial_stand_in.h"
#include "platform/core/component.h"
#include "platform/core/object_ref.h"
#include "platform/core/signal.h"

namespace mz::platform {
class UiButton;
}

namespace mz::ads {

class RewardAdDoubleCoin : public platform::ComponentOf<RewardAdDoubleCoin> {
 public:
  static constexpr std::string_view kTypeName = "RewardAdDoubleCoin";

  platform::CompRef<platform::UiButton> RestartButton;
  platform::Signal<> interstitialClosed;

  // The level-complete panel opened: the offer stands for `seconds` of real time.
  void CallToDisableButton(float seconds);
  // Shows the restart interstitial if one is loaded; `interstitialClosed` fires when it closes.
  void ShowInterstitialVideoAd();

  void bindActions(platform::ActionTable& actions) override;
  void onStart() override;

 private:
  InterstitialStandIn interstitial_;
};

}  // namespace mz::ads
