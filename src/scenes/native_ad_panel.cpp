/*
 * Builds the card a native ad is drawn in and returns it with handles to the parts whose content
 * comes later. The layout chooses between two functions that turn the panel's width into a set of
 * places, and one routine then creates the parts from that set, so both layouts share the same
 * names, colours and fill order. The texts start empty except for the badge. Nothing is kept here:
 * the caller takes the handles and passes them on.
 */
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

// Where each part stands in a panel of `width`.
struct PartPlaces {
  ui::Place badge, icon, headline, advertiser, body, action;
  float headlinePx;
};

PartPlaces widePlaces(float width) {
  // The text column starts after the icon, and its width is what remains up to the right padding,
  // so a panel narrower than both together would get a negative width.
  const float textLeft = ui::kPadding + kIconSide + ui::kGap;
  const float textWidth = width - textLeft - ui::kPadding;
  // Offsets from a top anchor go down as they fall: the icon starts 36 below the top and ends at
  // 36 + 96 = 132.
  return {{Anchor::TopLeft, {ui::kPadding, -8.0f}, {40.0f, 24.0f}},
          {Anchor::TopLeft, {ui::kPadding, -36.0f}, {kIconSide, kIconSide}},
          {Anchor::TopLeft, {textLeft, -32.0f}, {textWidth, 34.0f}},
          // Beside the badge, on the top line, clear of the call to action.
          {Anchor::TopLeft, {ui::kPadding + 48.0f, -8.0f}, {textWidth, 24.0f}},
          {Anchor::TopLeft, {textLeft, -96.0f}, {textWidth, 60.0f}},
          {Anchor::BottomRight, {-ui::kPadding, ui::kPadding * 0.5f}, {kActionWidth, 64.0f}},
          ui::kButtonPx};
}

// A column too narrow for anything beside the icon but the advertiser's name.
PartPlaces stackedPlaces(float width) {
  constexpr float kInset = 12.0f;
  constexpr float kSmallIcon = 56.0f;
  const float inner = width - 2.0f * kInset;
  // A panel 200 wide gives inner = 176 and besideIcon = 112.
  const float besideIcon = inner - kSmallIcon - 8.0f;
  // Going down, the icon ends at 92, the headline takes 100 to 152 and the body 156 to 232. The
  // action covers the lowest 72, so a panel with a body needs a height of at least 304 to keep
  // them apart.
  return {{Anchor::TopLeft, {kInset, -8.0f}, {40.0f, 24.0f}},
          {Anchor::TopLeft, {kInset, -36.0f}, {kSmallIcon, kSmallIcon}},
          {Anchor::TopLeft, {kInset, -100.0f}, {inner, 52.0f}},
          {Anchor::TopLeft, {kInset + kSmallIcon + 8.0f, -36.0f}, {besideIcon, kSmallIcon}},
          {Anchor::TopLeft, {kInset, -156.0f}, {inner, 76.0f}},
          {Anchor::Bottom, {0.0f, 8.0f}, {inner, 64.0f}},
          ui::kBodyPx};
}

}  // namespace

NativeAdPanel buildNativeAdPanel(SceneObject& parent, const NativeAdPanelNames& names, const ui::Place& place,
                                 NativeAdLayout layout) {
  SceneObject& panel = ui::card(parent, names.panel, place);
  // The width is read from the place's size, so the caller must give a real width even if its
  // anchor would stretch the panel.
  const PartPlaces at = layout == NativeAdLayout::Wide ? widePlaces(place.size.x) : stackedPlaces(place.size.x);
  NativeAdPanel built{&panel, {}};
  ads::NativeAdViews& v = built.views;
  ui::text(panel, "AdBadge", "Ad", at.badge, ui::kSmallPx, ui::kMenuBlueDark, platform::HAlign::Left);
  v.icon = rawImage(panel, names.icon, at.icon);
  v.adChoices = rawImage(panel, names.adChoices, {Anchor::TopRight, {-8.0f, -8.0f}, {24.0f, 24.0f}});
  v.headline = line(panel, names.headline, at.headline, at.headlinePx, ui::kInk);
  v.advertiser = line(panel, names.advertiser, at.advertiser, ui::kSmallPx, ui::kMutedInk);
  v.advertiser->bestFit = true;  // a name shrinks rather than breaks inside a word
  // Without a body the handle stays as it was default-made, and whoever fills the views has to
  // allow for that.
  if (names.body) {
    v.body = line(panel, names.body, at.body, ui::kSmallPx, ui::kInk);
    v.body->bestFit = true;  // a long body shrinks rather than runs over the call to action
  }
  SceneObject& action =
      ui::button(panel, std::string(names.callToAction) + "Button", "", ui::ButtonStyle::Play, at.action);
  v.callToAction = action.findComponentInChildren<UiText>();
  // The plain name goes to the label and the button gets the suffix, so "adCallToAction" names the
  // text and "adCallToActionButton" the thing to press.
  if (UiText* label = v.callToAction.get()) label->object().setName(names.callToAction);
  return built;
}

}  // namespace mz::scenes
