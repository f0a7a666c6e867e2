#include "scenes/native_ad_panel.h"

#include "platform/ui/ui_raw_image.h"
#include "platform/ui/ui_text.h"

namespace mz::scenes {

namespace ui = platform::ui;
using platform::SceneObject;
using platform::UiText;
using ui::Anchor;

namespace {

constexpr float kIconSide = 96.0f;
constexpr float kActionWidth = 180.0f;

platform::CompRef<platform::UiRawImage> rawImage(SceneObject& parent, const char* name, const ui::Place& place) {
  SceneObject& image = ui::element(parent, name, place);
  return &image.addComponent<platform::UiRawImage>();
}

platform::CompRef<UiText> line(SceneObject& parent, const char* name, const ui::Place& place, float pixelSize,
                               platform::Color color) {
  return ui::text(parent, name, "", place, pixelSize, color, platform::HAlign::Left).getComponent<UiText>();
}

}  // namespace

NativeAdPanel buildNativeAdPanel(SceneObject& parent, const NativeAdPanelNames& names, const ui::Place& place) {
  SceneObject& panel = ui::card(parent, names.panel, place);
  const float width = place.size.x;
  const float textLeft = ui::kPadding + kIconSide + ui::kGap;
  const float textWidth = width - textLeft - ui::kPadding;
  NativeAdPanel built{&panel, {}};
  ads::NativeAdViews& v = built.views;
  ui::text(panel, "AdBadge", "Ad", {Anchor::TopLeft, {ui::kPadding, -8.0f}, {40.0f, 24.0f}}, ui::kSmallPx,
           ui::kMenuBlueDark, platform::HAlign::Left);
  v.icon = rawImage(panel, names.icon, {Anchor::TopLeft, {ui::kPadding, -36.0f}, {kIconSide, kIconSide}});
  v.adChoices = rawImage(panel, names.adChoices, {Anchor::TopRight, {-8.0f, -8.0f}, {24.0f, 24.0f}});
  v.headline =
      line(panel, names.headline, {Anchor::TopLeft, {textLeft, -32.0f}, {textWidth, 34.0f}}, ui::kButtonPx, ui::kInk);
  // The advertiser beside the badge, on the top line, clear of the call to action.
  v.advertiser = line(panel, names.advertiser, {Anchor::TopLeft, {ui::kPadding + 48.0f, -8.0f}, {textWidth, 24.0f}},
                      ui::kSmallPx, ui::kMutedInk);
  if (names.body) {
    v.body = line(panel, names.body, {Anchor::TopLeft, {textLeft, -96.0f}, {textWidth, 60.0f}}, ui::kSmallPx, ui::kInk);
  }
  SceneObject& action = ui::button(panel, std::string(names.callToAction) + "Button", "", ui::ButtonStyle::Play,
                                   {Anchor::BottomRight, {-ui::kPadding, ui::kPadding * 0.5f}, {kActionWidth, 64.0f}});
  v.callToAction = action.findComponentInChildren<UiText>();
  if (UiText* label = v.callToAction.get()) label->object().setName(names.callToAction);
  return built;
}

}  // namespace mz::scenes
