#include "ads/reward_ad_double_coin.h"

#include <string>

#include "platform/core/log.h"

namespace mz::ads {

void RewardAdDoubleCoin::bindActions(platform::ActionTable& actions) {
  actions.addWithValue("CallToDisableButton", [this](float seconds) { CallToDisableButton(seconds); });
  actions.add("ShowInterstitialVideoAd", [this] { ShowInterstitialVideoAd(); });
}

void RewardAdDoubleCoin::onStart() { interstitial_.load(RestartButton); }

void RewardAdDoubleCoin::CallToDisableButton(float seconds) {
  platform::logDebug("RewardAdDoubleCoin: the double-coins offer stands for " + std::to_string(seconds) + " s");
}

void RewardAdDoubleCoin::ShowInterstitialVideoAd() {
  interstitial_.show(RestartButton, [this] { interstitialClosed.emit(); });
}

}  // namespace mz::ads
