// Where a placement draws a native ad: the raw images and texts of its panel. Both native
// placements put the ad's parts into them and register them with the ad the same way.
#pragma once

#include "platform/core/object_ref.h"

namespace mz::platform {
class NativeAd;
class UiRawImage;
class UiText;
}  // namespace mz::platform

namespace mz::ads {

struct NativeAdViews {
  platform::CompRef<platform::UiRawImage> icon;
  platform::CompRef<platform::UiRawImage> adChoices;
  platform::CompRef<platform::UiText> headline;
  platform::CompRef<platform::UiText> callToAction;
  platform::CompRef<platform::UiText> advertiser;
  platform::CompRef<platform::UiText> body;  // none: the placement does not show the body
};

// Puts the ad's textures and texts into the views and registers each view with the ad.
void drawNativeAd(platform::NativeAd& ad, const NativeAdViews& views);

}  // namespace mz::ads
