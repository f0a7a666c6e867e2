#include "ads/pause_menu_ads.h"

#include "maze/pause_menu_control.h"
#include "platform/ui/ui_button.h"

namespace mz::ads {

void PauseMenuAds::bindActions(platform::ActionTable& actions) {
  actions.add("ShowInterstitialVideoAd", [this] { ShowInterstitialVideoAd(); });
}

void PauseMenuAds::onStart() {
  if (platform::UiButton* button = VideoAdRestartButton.get()) button->setInteractable(false);
  RequestInterstitialVideoAd();
}

void PauseMenuAds::ShowInterstitialVideoAd() {
  if (!interstitialLoaded_) return;
  HandleOnVideoAdOpening();
  HandleOnVideoAdClosed();
}

void PauseMenuAds::RequestInterstitialVideoAd() {
  interstitialLoaded_ = true;
  HandleOnVideoAdLoaded();
}

void PauseMenuAds::HandleOnVideoAdLoaded() {
  if (platform::UiButton* button = VideoAdRestartButton.get()) button->setInteractable(true);
}

void PauseMenuAds::HandleOnVideoAdOpening() {
  if (platform::UiButton* button = VideoAdRestartButton.get()) button->setInteractable(false);
}

void PauseMenuAds::HandleOnVideoAdClosed() {
  interstitialLoaded_ = false;
  if (maze::PauseMenuControl* menu = PauseMenuControl.get()) menu->RestartMechanics();
}

}  // namespace mz::ads
