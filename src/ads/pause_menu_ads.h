// The pause menu's ads: a native ad drawn in a panel under the menu's card, and the interstitial
// in front of a restart. The pause menu attaches to `interstitialClosed`; the ads never call it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "ads/interstitial_handlers.h"
#include "ads/native_ad_views.h"
#include "ads/owned_ad.h"
#include "platform/ads/ads_sdk.h"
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

  std::shared_ptr<platform::NativeAd> adNative;
  OwnedAd<platform::InterstitialAd> adInterstitialVideo;
  bool nativeLoaded = false;
  std::string idApp;
  std::string idNative;
  std::string idInterstitial;
  platform::ObjectRef adNativePanel;
  NativeAdViews adViews;  // adIcon, adChoices, adHeadline, adCallToAction, adAdvertiser
  platform::CompRef<platform::UiButton> VideoAdRestartButton;  // usable only while an interstitial is loaded
  platform::Signal<> interstitialClosed;

  // Shows the restart interstitial if one is loaded; `interstitialClosed` fires when it closes.
  void ShowInterstitialVideoAd();
  void DestroyInterstitialVideoAd();

  void HandleOnNativeAdLoaded(const std::shared_ptr<platform::NativeAd>& ad);
  void HandleOnVideoAdLoaded();
  void HandleOnVideoAdOpening();
  void HandleOnVideoAdClosed();

  void bindActions(platform::ActionTable& actions) override;
  void onCreate() override;
  void onStart() override;
  // Draws a native ad in the frame after it arrived, whatever the time scale.
  void onFrame() override;
  void onDestroyed() override;

 private:
  void RequestNativeAd();
  void RequestInterstitialVideoAd();
  platform::AdRequest AdRequestBuild() const { return {}; }
  void detachInterstitialHandlers();

  OwnedAd<platform::NativeAdLoader> nativeLoader_;
  InterstitialHandlers videoHandlers_;
};

}  // namespace mz::ads
