#include "ads/pause_menu_ads.h"

#include "level/pause_menu_control.h"

namespace mz::ads {

void PauseMenuAds::bindActions(platform::ActionTable& actions) {
  actions.add("ShowInterstitialVideoAd", [this] { ShowInterstitialVideoAd(); });
}

void PauseMenuAds::onStart() { interstitial_.load(VideoAdRestartButton); }

void PauseMenuAds::ShowInterstitialVideoAd() {
  interstitial_.show(VideoAdRestartButton, [this] {
    if (level::PauseMenuControl* menu = PauseMenuControl.get()) menu->RestartMechanics();
  });
}

}  // namespace mz::ads
