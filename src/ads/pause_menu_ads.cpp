#include "ads/pause_menu_ads.h"

namespace mz::ads {

void PauseMenuAds::bindActions(platform::ActionTable& actions) {
  actions.add("ShowInterstitialVideoAd", [this] { ShowInterstitialVideoAd(); });
}

void PauseMenuAds::onStart() { interstitial_.load(VideoAdRestartButton); }

void PauseMenuAds::ShowInterstitialVideoAd() {
  interstitial_.show(VideoAdRestartButton, [this] { interstitialClosed.emit(); });
}

}  // namespace mz::ads
