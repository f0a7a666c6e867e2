// The panel a native ad is drawn in: an "Ad" badge with the advertiser beside it, the icon with the AdChoices mark at
// its corner, the headline, an optional body and the call to action. The pause menu's and the hint panel's panels
// differ only in their objects' names and size.
#pragma once

#include "ads/native_ad_views.h"
#include "platform/ui/ui_builder.h"

namespace mz::scenes {

struct NativeAdPanelNames {
  const char* panel;
  const char* icon;
  const char* adChoices;
  const char* headline;
  const char* advertiser;
  const char* callToAction;
  const char* body;  // null: no body
};

struct NativeAdPanel {
  platform::SceneObject* panel = nullptr;
  ads::NativeAdViews views;
};

NativeAdPanel buildNativeAdPanel(platform::SceneObject& parent, const NativeAdPanelNames& names,
                                 const platform::ui::Place& place);

}  // namespace mz::scenes
