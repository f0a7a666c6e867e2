/*
 * Copies a native ad's textures and texts into a placement's views, then tells the ad which scene
 * object carries each part. Views are looked up at the moment of drawing, and one that no longer
 * resolves is skipped when filling.
 */
#include "ads/native_ad_views.h"

#include "platform/ads/ads_sdk.h"
#include "platform/core/scene_object.h"
#include "platform/ui/ui_raw_image.h"
#include "platform/ui/ui_text.h"

namespace mz::ads {
namespace {

// A view that does not resolve gives an empty reference, so the register calls below are still
// made for it, with no object behind them.
template <class T>
platform::ObjectRef objectOf(const platform::CompRef<T>& view) {
  T* component = view.get();
  return component ? component->object().ref() : platform::ObjectRef{};
}

void putTexture(const platform::CompRef<platform::UiRawImage>& view, platform::TextureHandle texture) {
  if (platform::UiRawImage* image = view.get()) image->texture = texture;
}

void putText(const platform::CompRef<platform::UiText>& view, const std::string& text) {
  if (platform::UiText* label = view.get()) label->setText(text);
}

}  // namespace

void drawNativeAd(platform::NativeAd& ad, const NativeAdViews& views) {
  putTexture(views.icon, ad.getIconTexture());
  putTexture(views.adChoices, ad.getAdChoicesLogoTexture());
  putText(views.headline, ad.getHeadlineText());
  putText(views.advertiser, ad.getAdvertiserText());
  putText(views.callToAction, ad.getCallToActionText());
  ad.registerIconImageGameObject(objectOf(views.icon));
  ad.registerAdChoicesLogoGameObject(objectOf(views.adChoices));
  ad.registerHeadlineTextGameObject(objectOf(views.headline));
  ad.registerCallToActionGameObject(objectOf(views.callToAction));
  ad.registerAdvertiserTextGameObject(objectOf(views.advertiser));
  // The body is optional: without a view for it, its text is neither fetched nor registered.
  if (views.body) {
    putText(views.body, ad.getBodyText());
    ad.registerBodyTextGameObject(objectOf(views.body));
  }
}

}  // namespace mz::ads
