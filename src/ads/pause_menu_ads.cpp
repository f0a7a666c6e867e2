/*
 * Requests a native ad and an interstitial at start, then lets the ad layer's signals drive the
 * rest. The native ad passes from its loaded handler to the frame step through a stored pointer
 * and a flag. The interstitial's signals switch the restart button on and off, and its close is
 * passed on as `interstitialClosed`. The ids must be set before the requests, which read them.
 */
#include "ads/pause_menu_ads.h"

#include "ads/ad_ids.h"
#include "ads/ad_labels.h"
#include "platform/engine/engine_services.h"

namespace mz::ads {

void PauseMenuAds::bindActions(platform::ActionTable& actions) {
  actions.add("ShowInterstitialVideoAd", [this] { ShowInterstitialVideoAd(); });
  actions.add("DestroyInterstitialVideoAd", [this] { DestroyInterstitialVideoAd(); });
}

void PauseMenuAds::onCreate() { adNativePanel.setActive(false); }

void PauseMenuAds::onStart() {
  // Held until HandleOnVideoAdLoaded, since there is nothing to show before that.
  setUsable(VideoAdRestartButton, false);
  const AdIds& ids = adIds();
  idApp = ids.idApp;
  idNative = ids.idNativePauseMenu;
  idInterstitial = ids.idInterstitialPauseMenu;
  engine().ads().initialize(idApp);
  RequestNativeAd();
  RequestInterstitialVideoAd();
}

void PauseMenuAds::onFrame() {
  if (!nativeLoaded) return;
  // Cleared on the first frame that sees it, so an arrival is drawn once; if two ads arrive
  // between frames, only the later one is drawn.
  nativeLoaded = false;
  if (adNative) drawNativeAd(*adNative, adViews);
  adNativePanel.setActive(true);
}

void PauseMenuAds::onDestroyed() {
  DestroyInterstitialVideoAd();
  detachInterstitialHandlers();
}

void PauseMenuAds::RequestNativeAd() {
  nativeLoader_.reset(engine().ads().createNativeAdLoader(idNative));
  // Connected before loadAd, so that an ad arriving at once is not missed.
  nativeLoader_->nativeAdLoaded.connect(
      [this](const std::shared_ptr<platform::NativeAd>& ad) { HandleOnNativeAdLoaded(ad); });
  nativeLoader_->loadAd(AdRequestBuild());
}

// No drawing here: the frame step draws.
void PauseMenuAds::HandleOnNativeAdLoaded(const std::shared_ptr<platform::NativeAd>& ad) {
  adNative = ad;
  nativeLoaded = true;
}

void PauseMenuAds::RequestInterstitialVideoAd() {
  adInterstitialVideo.reset(engine().ads().createInterstitial(idInterstitial));
  platform::InterstitialAd& ad = *adInterstitialVideo;
  ad.loadAd(AdRequestBuild());
  videoHandlers_.attach(
      ad, [this] { HandleOnVideoAdLoaded(); }, [this] { HandleOnVideoAdOpening(); },
      [this] { HandleOnVideoAdClosed(); });
}

void PauseMenuAds::HandleOnVideoAdLoaded() { setUsable(VideoAdRestartButton, true); }

void PauseMenuAds::HandleOnVideoAdOpening() { setUsable(VideoAdRestartButton, false); }

void PauseMenuAds::ShowInterstitialVideoAd() {
  // Before the ad has loaded a press does nothing, and no close follows from it.
  if (adInterstitialVideo && adInterstitialVideo->isLoaded()) adInterstitialVideo->show();
}

void PauseMenuAds::HandleOnVideoAdClosed() {
  // Detached before the signal goes out, so listeners run when this component no longer listens to
  // the ad.
  detachInterstitialHandlers();
  interstitialClosed.emit();
}

void PauseMenuAds::DestroyInterstitialVideoAd() {
  if (adInterstitialVideo) adInterstitialVideo->destroy();
}

void PauseMenuAds::detachInterstitialHandlers() { videoHandlers_.detach(adInterstitialVideo.get()); }

}  // namespace mz::ads
