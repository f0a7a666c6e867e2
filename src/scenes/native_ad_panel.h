// The panel a native ad is drawn in: an "Ad" badge, the AdChoices mark at its corner, the icon, the advertiser, the
// headline, an optional body and the call to action. The pause menu's is wide, the advertiser beside the badge; the
// hint panel's stands in a narrow column, every part under the one before it.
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

enum class NativeAdLayout { Wide, Stacked };

struct NativeAdPanel {
  platform::SceneObject* panel = nullptr;
  ads::NativeAdViews views;
};

NativeAdPanel buildNativeAdPanel(platform::SceneObject& parent, const NativeAdPanelNames& names,
                                 const platform::ui::Place& place, NativeAdLayout layout = NativeAdLayout::Wide);

}  // namespace mz::scenes
