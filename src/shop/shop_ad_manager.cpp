/*
 * Runs four reward offers over one shared ad object, driven by a table with a row for each offer.
 * A press locks the buttons, requests the ad and connects four handlers; loading shows the ad, the
 * reward pays out, and a close or failure unlocks the buttons and disconnects the handlers. The
 * pending offer is the state that ties this together: while it is set, further presses are
 * ignored, and it tells which ad the handlers must be taken off.
 */
#include "shop/shop_ad_manager.h"

#include "ads/ad_ids.h"
#include "ads/ad_labels.h"
#include "platform/engine/engine_services.h"
#include "platform/store/pref_store.h"
#include "shop/item_purchase.h"
#include "shop/saved_reads.h"
#include "state/pref_keys.h"

namespace mz::shop {

namespace {

// The members are held as pointers to members, so one set of methods can serve all the offers
// through this->*.
struct OfferParts {
  std::string_view press;  // the operation bound to the button
  ShopAdManager::Button ShopAdManager::*button;
  platform::RewardBasedVideoAd* ShopAdManager::*ad;
  std::string ShopAdManager::*adUnit;
  std::string ads::AdIds::*adUnitSetting;
  std::string_view key;
  int32_t grant;  // fixed here: the reward the ad reports is ignored
  std::string_view itemName;
};

// Indexed by Offer, so the rows must keep the order of that enum: coins 0, energy star 1,
// level-complete hint 2, one-use hint 3. A swapped row would pay out the wrong thing.
constexpr std::array<OfferParts, ShopAdManager::kOfferCount> kOffers = {{
    {"GetCoinsButtonClicked", &ShopAdManager::GetCoinButton, &ShopAdManager::AdCoinReward,
     &ShopAdManager::idRewardCoinVideo, &ads::AdIds::idRewardCoinVideo, state::kTotalCoins, 25, "25 Coins"},
    {"GetEnergyStarButtonClicked", &ShopAdManager::GetEnergyStarButton, &ShopAdManager::AdEnergyStarReward,
     &ShopAdManager::idRewardEnergyStarVideo, &ads::AdIds::idRewardEnergyStarVideo, state::kTotalEnergyStars, 1,
     "1 EnergyStar"},
    {"GetLCHintButtonClicked", &ShopAdManager::GetLCHintButton, &ShopAdManager::AdLCHintReward,
     &ShopAdManager::idRewardLCHintVideo, &ads::AdIds::idRewardLCHintVideo, state::kTotalLCHints, 1,
     "1 Level Complete Hints"},
    {"GetOneUseHintButtonClicked", &ShopAdManager::GetOneUseHintButton, &ShopAdManager::AdOneUseHintReward,
     &ShopAdManager::idRewardOneUseHintVideo, &ads::AdIds::idRewardOneUseHintVideo, state::kTotalOneUseHints, 2,
     "2 One Use Hints"},
}};

}  // namespace

void ShopAdManager::bindActions(platform::ActionTable& actions) {
  for (int offer = 0; offer < kOfferCount; ++offer) {
    // The offer is captured by value because the action runs long after the loop variable is gone.
    actions.add(std::string(kOffers[offer].press), [this, offer] { ButtonClicked(static_cast<Offer>(offer)); });
  }
  actions.add("UpdateCoinEnergyHint", [this] { UpdateCoinEnergyHint(); });
}

// Nothing is requested before a press.
void ShopAdManager::onStart() {
  const ads::AdIds& ids = ads::adIds();
  idApp = ids.idApp;
  for (const OfferParts& parts : kOffers) this->*parts.adUnit = ids.*parts.adUnitSetting;
  engine().ads().initialize(idApp);
  for (const OfferParts& parts : kOffers) this->*parts.ad = &engine().ads().rewardBasedVideoAd();
}

// The handlers capture this, so an offer still pending must be taken off the ad before the
// component goes.
void ShopAdManager::onDestroyed() { detachHandlers(); }

void ShopAdManager::ButtonClicked(Offer offer) {
  if (pending_) return;  // the buttons are disabled; a scripted call changes nothing either
  setOffersUsable(false);
  ads::setButtonLabel(this->*kOffers[offer].button, ads::kLoading);
  RequestRewardAd(offer);
}

// Handlers go on right after the request, so that only the pressed offer hears its ad.
void ShopAdManager::RequestRewardAd(Offer offer) {
  platform::RewardBasedVideoAd* ad = this->*kOffers[offer].ad;
  // Nothing is pending or connected yet on this path; the close handler then only unlocks the
  // buttons and restores the label.
  if (!ad) return HandleOnAdClosed(offer);
  pending_ = offer;
  ad->loadAd(AdRequestBuild(), this->*kOffers[offer].adUnit);
  loaded_ = ad->loaded.connect([this, offer] { HandleOnAdLoaded(offer); });
  failed_ = ad->failedToLoad.connect([this, offer] { HandleOnAdClosed(offer); });
  rewarded_ = ad->rewarded.connect([this, offer](const platform::AdReward&) { ShopAdReward(offer); });
  closed_ = ad->closed.connect([this, offer] { HandleOnAdClosed(offer); });
}

// An ad that says it is not loaded after all never closes: the offers come back at once.
void ShopAdManager::HandleOnAdLoaded(Offer offer) {
  if (!ShowRewardAd(offer)) HandleOnAdClosed(offer);
}

bool ShopAdManager::ShowRewardAd(Offer offer) {
  platform::RewardBasedVideoAd* ad = this->*kOffers[offer].ad;
  if (!ad || !ad->isLoaded()) return false;
  ad->show();
  return true;
}

// Pays out but leaves the offer pending: the buttons stay locked until the ad reports its close.
void ShopAdManager::ShopAdReward(Offer offer) {
  const OfferParts& parts = kOffers[offer];
  platform::PrefStore& prefs = engine().prefs();
  // The grant is added to the checked balance: 40 saved coins become 65, and a damaged balance of
  // -3 counts as 0 and becomes 25.
  prefs.setInt(parts.key, savedCount(prefs, parts.key) + parts.grant);
  prefs.setString(state::kShopItemName, parts.itemName);
  // Must follow both writes: the bar reads the item name from the saved state, and its message
  // also starts the upload that should carry the new balance.
  tell(NotificationPopUp);
  UpdateCoinEnergyHint();
}

// The common end of an offer, reached by a close, a failed load, an ad that cannot be shown or a
// missing ad object.
void ShopAdManager::HandleOnAdClosed(Offer offer) {
  setOffersUsable(true);
  ads::setButtonLabel(this->*kOffers[offer].button, ads::kWatchAd);
  detachHandlers();
}

void ShopAdManager::UpdateCoinEnergyHint() {
  const platform::PrefStore& prefs = engine().prefs();
  showNumber(ShopTotalCoins, savedCount(prefs, state::kTotalCoins));
  showNumber(ShopHintOneUse, savedCount(prefs, state::kTotalOneUseHints));
  showNumber(ShopHintLC, savedCount(prefs, state::kTotalLCHints));
  showNumber(ShopTotalEnergyStars, savedCount(prefs, state::kTotalEnergyStars));
}

void ShopAdManager::setOffersUsable(bool usable) {
  for (const OfferParts& parts : kOffers) ads::setUsable(this->*parts.button, usable);
}

// Does nothing when no offer is pending, so it can be called again after a close, as happens when
// the component is destroyed later.
void ShopAdManager::detachHandlers() {
  if (!pending_) return;
  platform::RewardBasedVideoAd* ad = this->*kOffers[*pending_].ad;
  pending_.reset();
  if (!ad) return;
  ad->loaded.disconnect(loaded_);
  ad->failedToLoad.disconnect(failed_);
  ad->rewarded.disconnect(rewarded_);
  ad->closed.disconnect(closed_);
}

}  // namespace mz::shop
