#include "ads/reward_ad_double_coin.h"

#include <string>

#include "maze/scene_level_manager.h"
#include "platform/core/log.h"
#include "platform/ui/ui_button.h"

namespace mz::ads {

void RewardAdDoubleCoin::bindActions(platform::ActionTable& actions) {
  actions.addWithValue("CallToDisableButton", [this](float seconds) { CallToDisableButton(seconds); });
  actions.add("ShowInterstitialVideoAd", [this] { ShowInterstitialVideoAd(); });
}

void RewardAdDoubleCoin::onStart() { RequestInterstitialVideoAd(); }

void RewardAdDoubleCoin::CallToDisableButton(float seconds) {
  platform::logDebug("RewardAdDoubleCoin: the double-coins offer stands for " + std::to_string(seconds) + " s");
}

void RewardAdDoubleCoin::ShowInterstitialVideoAd() {
  if (!interstitialLoaded_) return;
  HandleOnVideoAdOpening();
  HandleOnVideoAdClosed();
}

void RewardAdDoubleCoin::RequestInterstitialVideoAd() {
  interstitialLoaded_ = true;
  HandleOnVideoAdLoaded();
}

void RewardAdDoubleCoin::HandleOnVideoAdLoaded() {
  if (platform::UiButton* button = RestartButton.get()) button->setInteractable(true);
}

void RewardAdDoubleCoin::HandleOnVideoAdOpening() {
  if (platform::UiButton* button = RestartButton.get()) button->setInteractable(false);
}

void RewardAdDoubleCoin::HandleOnVideoAdClosed() {
  interstitialLoaded_ = false;
  if (maze::SceneLevelManager* manager = SceneLevelManager.get()) manager->RestartMechanics();
}

}  // namespace mz::ads
