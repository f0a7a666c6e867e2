// The pause menu's ads: the interstitial in front of a restart (and, with the ads' own issue, the
// native ad panel). Until the house-ad network arrives the interstitial loads at once and closes as
// soon as it is shown. The pause menu attaches to `interstitialClosed`; the ads never call it.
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

class PauseMenuAds : public platform::ComponentOf<PauseMenuAds> {
 public:
  static constexpr std::string_view kTypeName = "PauseMenuAds";

  platform::CompRef<platform::UiButton> VideoAdRestartButton;  // usable only while an interstitial is loaded
  platform::Signal<> interstitialClosed;

  // Shows the restart interstitial if one is loaded; `interstitialClosed` fires when it closes.
  void ShowInterstitialVideoAd();

  void bindActions(platform::ActionTable& actions) override;
  void onStart() override;

 private:
  InterstitialStandIn interstitial_;
};

}  // namespace mz::ads
