/*
 * Runs two separate ad flows for one panel. The interstitial is requested at start and its signals
 * switch the restart button. The rewarded video is requested only when the double button is
 * pressed: its loaded signal shows it at once, its reward signal emits `rewardEarned`, and its
 * close hides the offer. A timer started by CallToDisableButton runs beside this and reads
 * `Button2XPressed` to decide whether the offer goes or stays.
 */
#include "ads/reward_ad_double_coin.h"

#include "ads/ad_ids.h"
#include "ads/ad_labels.h"
#include "platform/anim/animator.h"
#include "platform/core/scene_object.h"
#include "platform/engine/engine_services.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_text.h"

namespace mz::ads {

void RewardAdDoubleCoin::bindActions(platform::ActionTable& actions) {
  actions.addWithValue("CallToDisableButton", [this](float seconds) { CallToDisableButton(seconds); });
  actions.add("DoubleRewardButtonClicked", [this] { DoubleRewardButtonClicked(); });
  actions.add("ShowInterstitialVideoAd", [this] { ShowInterstitialVideoAd(); });
  actions.add("DestroyInterstitialVideoAd", [this] { DestroyInterstitialVideoAd(); });
}

void RewardAdDoubleCoin::onStart() {
  const AdIds& ids = adIds();
  idApp = ids.idApp;
  idRewardVideoDC = ids.idRewardVideoDC;
  idInterstitial = ids.idInterstitialLevelComplete;
  engine().ads().initialize(idApp);
  // Borrowed from the ad service, not owned; until this is set, RequestRewardAd and
  // detachRewardHandlers do nothing.
  adReward = &engine().ads().rewardBasedVideoAd();
  RequestInterstitialVideoAd();
}

void RewardAdDoubleCoin::onDestroyed() {
  // The rewarded video belongs to the application and the handlers capture `this`, so they must
  // come off before this component goes.
  detachRewardHandlers();
  detachInterstitialHandlers();
}

void RewardAdDoubleCoin::CallToDisableButton(float seconds) { Disable2XButtonAfter(seconds); }

void RewardAdDoubleCoin::Disable2XButtonAfter(float seconds) {
  // Real time, so the offer runs out even when game time is held. With 10.25 s, a press at 4 s
  // leaves the group in place and the label changes to the waiting text at 10.25 s; with no press,
  // the offer is hidden then.
  after(platform::TimeKind::Real, seconds, [this] {
    if (Button2XPressed) {
      setLabel(LoadingText, kPleaseWait);
    } else {
      hideOffer();
    }
  });
}

void RewardAdDoubleCoin::DoubleRewardButtonClicked() {
  RequestRewardAd();
  if (platform::SceneObject* group = Get2XGroup.get()) {
    // The animator is switched off on a press, so it no longer drives the group while the video
    // loads.
    if (auto* attention = group->getComponent<platform::Animator>()) attention->setEnabled(false);
  }
  Button2XPressed = true;
  setUsable(Get2XButton, false);
  setLabel(LoadingText, kLoading);
}

void RewardAdDoubleCoin::RequestRewardAd() {
  if (!adReward) return;
  // Takes off the handlers of an earlier request first; otherwise one signal would reach this
  // component twice.
  detachRewardHandlers();
  adReward->loadAd(AdRequestBuild(), idRewardVideoDC);
  adLoaded_ = adReward->loaded.connect([this] { HandleOnAdLoaded(); });
  adRewarded_ = adReward->rewarded.connect([this](const platform::AdReward&) { HandleOnAdRewarded(); });
  adClosed_ = adReward->closed.connect([this] { HandleOnAdClosed(); });
}

void RewardAdDoubleCoin::HandleOnAdLoaded() { ShowRewardAd(); }

void RewardAdDoubleCoin::ShowRewardAd() {
  // Checked again here because the rewarded video is shared, and its state is not this component's
  // own.
  if (adReward && adReward->isLoaded()) adReward->show();
}

// The SDK's reward type and amount are ignored: the grant is always the level's coins once more.
void RewardAdDoubleCoin::HandleOnAdRewarded() {
  if (rewardPaid_) return;
  // Set before the emit, so a second report, even one raised while listeners run, stops at the
  // check above.
  rewardPaid_ = true;
  rewardEarned.emit();
}

void RewardAdDoubleCoin::HandleOnAdClosed() {
  // Runs on every close, with or without a reward, so closing the video early also ends the offer.
  hideOffer();
  setButtonLabel(Get2XButton, kGet2X);
  detachRewardHandlers();
}

void RewardAdDoubleCoin::hideOffer() {
  Get2XGroup.setActive(false);
  // The label is hidden through its own object, apart from the group.
  if (platform::UiText* text = LoadingText.get()) text->object().setActive(false);
}

void RewardAdDoubleCoin::RequestInterstitialVideoAd() {
  adInterstitialVideo.reset(engine().ads().createInterstitial(idInterstitial));
  platform::InterstitialAd& ad = *adInterstitialVideo;
  ad.loadAd(AdRequestBuild());
  videoHandlers_.attach(
      ad, [this] { HandleOnVideoAdLoaded(); }, [this] { HandleOnVideoAdOpening(); },
      [this] { HandleOnVideoAdClosed(); });
}

void RewardAdDoubleCoin::HandleOnVideoAdLoaded() { setUsable(RestartButton, true); }

void RewardAdDoubleCoin::HandleOnVideoAdOpening() { setUsable(RestartButton, false); }

void RewardAdDoubleCoin::ShowInterstitialVideoAd() {
  if (adInterstitialVideo && adInterstitialVideo->isLoaded()) adInterstitialVideo->show();
}

void RewardAdDoubleCoin::HandleOnVideoAdClosed() {
  // Listeners run while the handlers are still attached; the detach comes after them.
  interstitialClosed.emit();
  detachInterstitialHandlers();
}

void RewardAdDoubleCoin::DestroyInterstitialVideoAd() {
  if (adInterstitialVideo) adInterstitialVideo->destroy();
}

void RewardAdDoubleCoin::detachRewardHandlers() {
  if (!adReward) return;
  adReward->loaded.disconnect(adLoaded_);
  adReward->rewarded.disconnect(adRewarded_);
  adReward->closed.disconnect(adClosed_);
}

void RewardAdDoubleCoin::detachInterstitialHandlers() { videoHandlers_.detach(adInterstitialVideo.get()); }

}  // namespace mz::ads
