// The three handlers a placement keeps on its restart interstitial: attached together after the
// request, detached together on its close and when the placement goes.
#pragma once

#include "platform/ads/ads_sdk.h"

namespace mz::ads {

struct InterstitialHandlers {
  using Handler = platform::Signal<>::Handler;

  void attach(platform::InterstitialAd& ad, Handler onLoaded, Handler onOpening, Handler onClosed);
  // Nothing happens for an ad that is not there.
  void detach(platform::InterstitialAd* ad);

  platform::Connection loaded, opening, closed;
};

}  // namespace mz::ads
