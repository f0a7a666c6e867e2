// The hint panel's native ad, drawn by the game in a panel of its own beside the maze view, also
// while the hint panel holds the time scale at 0. Without an ad the panel stays hidden.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "ads/native_ad_views.h"
#include "ads/owned_ad.h"
#include "platform/ads/ads_sdk.h"
#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace mz::ads {

class HintPannelAd : public platform::ComponentOf<HintPannelAd> {
 public:
  static constexpr std::string_view kTypeName = "HintPannelAd";

  std::shared_ptr<platform::NativeAd> HintPannelNativeAd;
  bool nativeLoaded = false;
  std::string idApp;
  std::string idNative;
  platform::ObjectRef NativeAdPanel;
  // NativeAdIcon, NativeAdChoicesIcon, NativeAdHeadlines, NativeAdCallToAction, NativeAdAdvertiser,
  // NativeAdBody.
  NativeAdViews NativeAdParts;

  void RequestNativeAd();
  void HandleOnNativeAdLoaded(const std::shared_ptr<platform::NativeAd>& ad);

  void bindActions(platform::ActionTable& actions) override;
  void onCreate() override;
  void onStart() override;
  void onFrame() override;

 private:
  platform::AdRequest AdRequestBuild() const { return {}; }

  OwnedAd<platform::NativeAdLoader> loader_;
};

}  // namespace mz::ads
