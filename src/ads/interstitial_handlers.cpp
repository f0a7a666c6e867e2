/*
 * Connects one handler to each of the ad's three signals and keeps the connections, which detach
 * needs to take those same handlers off again.
 */
#include "ads/interstitial_handlers.h"

#include <utility>

namespace mz::ads {

void InterstitialHandlers::attach(platform::InterstitialAd& ad, Handler onLoaded, Handler onOpening, Handler onClosed) {
  // The members hold only the latest connections, so detach the previous ad before attaching
  // another.
  loaded = ad.loaded.connect(std::move(onLoaded));
  opening = ad.opening.connect(std::move(onOpening));
  closed = ad.closed.connect(std::move(onClosed));
}

void InterstitialHandlers::detach(platform::InterstitialAd* ad) {
  if (!ad) return;
  ad->loaded.disconnect(loaded);
  ad->opening.disconnect(opening);
  ad->closed.disconnect(closed);
}

}  // namespace mz::ads
