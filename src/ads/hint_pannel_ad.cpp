/*
 * Requests a native ad at start and shows it in a panel once it has loaded. The load handler only
 * stores the ad and raises nativeLoaded; the next onFrame takes the flag down, draws the ad and
 * reveals the panel, hidden since creation.
 */
#include "ads/hint_pannel_ad.h"

#include "ads/ad_ids.h"
#include "platform/engine/engine_services.h"

namespace mz::ads {

void HintPannelAd::bindActions(platform::ActionTable& actions) {
  actions.add("RequestNativeAd", [this] { RequestNativeAd(); });
}

void HintPannelAd::onCreate() { NativeAdPanel.setActive(false); }

void HintPannelAd::onStart() {
  idApp = adIds().idApp;
  idNative = adIds().idNativeHintPannel;
  engine().ads().initialize(idApp);
  RequestNativeAd();
}

void HintPannelAd::RequestNativeAd() {
  loader_.reset(engine().ads().createNativeAdLoader(idNative));
  // Connected before loadAd, so that an answer arriving during that call is not missed.
  loader_->nativeAdLoaded.connect(
      [this](const std::shared_ptr<platform::NativeAd>& ad) { HandleOnNativeAdLoaded(ad); });
  loader_->loadAd(AdRequestBuild());
}

// No drawing here: the frame step draws.
void HintPannelAd::HandleOnNativeAdLoaded(const std::shared_ptr<platform::NativeAd>& ad) {
  HintPannelNativeAd = ad;
  nativeLoaded = true;
}

void HintPannelAd::onFrame() {
  if (!nativeLoaded) return;
  // Cleared first, so one load is drawn once and not on every frame.
  nativeLoaded = false;
  if (HintPannelNativeAd) drawNativeAd(*HintPannelNativeAd, NativeAdParts);
  NativeAdPanel.setActive(true);
}

}  // namespace mz::ads
