/*
 * Builds interface elements by layering small calls: element() creates a child and place() sets
 * its rect, image() and text() add a graphic to that, and buttons, counters and rows combine
 * those. Style helpers turn a ButtonStyle into a fill and an ink colour, so a button's icon and
 * label match. The row builders put a label and a control side by side in one row and return the
 * control, not the row. Binding is a separate step, done with bindClick or bindValue once the
 * control exists.
 */
#include "platform/ui/ui_builder.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_dropdown.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_slider.h"

namespace mz::platform::ui {

namespace {

// Fractions of the parent's rect with y up, so the top edge is 1. Center and Stretch share the
// middle, and the return after the switch covers values outside the enumeration.
glm::vec2 anchorPoint(Anchor anchor) {
  switch (anchor) {
    case Anchor::TopLeft:
      return {0.0f, 1.0f};
    case Anchor::Top:
      return {0.5f, 1.0f};
    case Anchor::TopRight:
      return {1.0f, 1.0f};
    case Anchor::Left:
      return {0.0f, 0.5f};
    case Anchor::Right:
      return {1.0f, 0.5f};
    case Anchor::BottomLeft:
      return {0.0f, 0.0f};
    case Anchor::Bottom:
      return {0.5f, 0.0f};
    case Anchor::BottomRight:
      return {1.0f, 0.0f};
    case Anchor::Center:
    case Anchor::Stretch:
      return {0.5f, 0.5f};
  }
  return {0.5f, 0.5f};
}

Color styleColor(ButtonStyle style) {
  switch (style) {
    case ButtonStyle::Menu:
      return kMenuBlue;
    case ButtonStyle::Play:
      return kPlayGreen;
    case ButtonStyle::Gold:
      return kGold;
    case ButtonStyle::Light:
      return kCard;
    case ButtonStyle::Danger:
      return kDanger;
    case ButtonStyle::Off:
      return kOffGrey;
  }
  return kMenuBlue;
}

Color inkOn(ButtonStyle style) { return style == ButtonStyle::Light ? kMenuBlueDark : kWhite; }

// Pressable things are never smaller than a fingertip.
Place touchable(Place place) {
  // A stretched size is a change to the parent's size, often zero or negative, so raising it to
  // the minimum would push the element out past its parent.
  if (place.anchor != Anchor::Stretch) place.size = glm::max(place.size, glm::vec2(kTouchTarget));
  return place;
}

// The element must already have a UiRect, as those made by element() do.
UiRect& rectOf(SceneObject& element) { return *element.getComponent<UiRect>(); }

// A child filling `parent` between two horizontal fractions, full height.
SceneObject& column(SceneObject& parent, std::string name, float from, float to) {
  SceneObject& o = element(parent, std::move(name), {Anchor::Stretch, {0.0f, 0.0f}, {0.0f, 0.0f}});
  rectOf(o).setAnchors({from, 0.0f}, {to, 1.0f});
  return o;
}

// A row's label takes this share of its width; the control starts a little after it.
constexpr float kLabelShare = 0.45f;
// On the default 560 wide row the label takes 252 and the control starts at 263.2, which leaves it
// 296.8.
constexpr float kControlFrom = kLabelShare + 0.02f;

SceneObject& labelledRow(SceneObject& parent, const std::string& name, std::string_view label, Place place) {
  // A zero size asks for the default row; a smaller height given by the caller is raised by
  // touchable() below.
  if (place.size == glm::vec2(0.0f)) place.size = {560.0f, kTouchTarget};
  SceneObject& row = element(parent, name + "Row", touchable(place));
  SceneObject& caption = column(row, "Label", 0.0f, kLabelShare);
  UiText& t = caption.addComponent<UiText>();
  t.setText(label);
  t.pixelSize = kBodyPx;
  t.color = kInk;
  t.hAlign = HAlign::Left;
  t.bestFit = true;  // a long label takes two lines before it shrinks, keeping its row's size
  return row;
}

}  // namespace

// Anchor and pivot get the same point, so the element's own corner is what sits at the anchor.
// TopRight with position {-20, -20} and size {100, 50} in a 1000 x 800 parent covers x 880 to 980
// and y 730 to 780. When stretched, the pivot is the middle, so `position` shifts the centre. An
// existing UiRect is reused, which lets an element be placed again.
void place(SceneObject& element, const Place& place) {
  UiRect* rect = element.getComponent<UiRect>();
  if (!rect) rect = &element.addComponent<UiRect>();
  const glm::vec2 point = anchorPoint(place.anchor);
  if (place.anchor == Anchor::Stretch) {
    rect->setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  } else {
    rect->setAnchors(point, point);
  }
  rect->pivot = point;
  rect->size = place.size;
  rect->setAnchoredPosition(place.position);
}

SceneObject& element(SceneObject& parent, std::string name, const Place& where) {
  SceneObject& o = parent.world().create(std::move(name), &parent);
  place(o, where);
  return o;
}

SceneObject& canvas(World& world, std::string name, int sortOrder) {
  SceneObject& root = world.create(std::move(name));
  root.addComponent<Canvas>().sortOrder = sortOrder;
  return root;
}

SceneObject& panel(SceneObject& parent, std::string name, bool dimBehind) {
  SceneObject& o = element(parent, std::move(name), {Anchor::Stretch, {0.0f, 0.0f}, {0.0f, 0.0f}});
  if (dimBehind) o.addComponent<UiImage>().color = kScrim;
  return o;
}

SceneObject& image(SceneObject& parent, std::string name, const Place& where, Color color, float cornerRadius) {
  SceneObject& o = element(parent, std::move(name), where);
  UiImage& img = o.addComponent<UiImage>();
  img.color = color;
  img.cornerRadius = cornerRadius;
  return o;
}

SceneObject& card(SceneObject& parent, std::string name, const Place& where, Color color) {
  return image(parent, std::move(name), where, color, kCornerRadius);
}

SceneObject& icon(SceneObject& parent, std::string name, Icon shape, const Place& where, Color color) {
  SceneObject& o = image(parent, std::move(name), where, color);
  UiImage& img = *o.getComponent<UiImage>();
  img.icon = shape;
  // Lets a press on the icon reach the button or other element it decorates.
  img.raycastTarget = false;
  return o;
}

// The element must already have its UiImage, with the corner radius set, because the backing's
// radius is worked out from it here. Stretching by -2 * kBorder leaves kBorder showing on each
// side, and taking kBorder off the radius keeps the inner and outer curves parallel; the floor of
// 0 covers corners tighter than the border.
void frame(SceneObject& element, Color fill) {
  UiImage& border = *element.getComponent<UiImage>();
  border.color = kFieldEdge;
  SceneObject& backing = image(element, "Backing", {Anchor::Stretch, {0.0f, 0.0f}, glm::vec2(-2.0f * kBorder)}, fill,
                               std::max(0.0f, border.cornerRadius - kBorder));
  backing.getComponent<UiImage>()->raycastTarget = false;
}

SceneObject& text(SceneObject& parent, std::string name, std::string_view content, const Place& where, float pixelSize,
                  Color color, HAlign align) {
  SceneObject& o = element(parent, std::move(name), where);
  UiText& t = o.addComponent<UiText>();
  t.setText(content);
  t.pixelSize = pixelSize;
  t.color = color;
  t.hAlign = align;
  return o;
}

SceneObject& title(SceneObject& parent, std::string name, std::string_view content) {
  SceneObject& o = text(parent, std::move(name), content, {Anchor::Top, {0.0f, -kPadding}, {0.0f, 64.0f}}, kTitlePx);
  UiRect& rect = rectOf(o);
  // Anchor::Top pinned the title to one point; now its anchors span the whole top edge. The
  // negative width then means the parent's width less kPadding on either side.
  rect.setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  rect.size.x = -2.0f * kPadding;
  UiText& t = *o.getComponent<UiText>();
  t.wrap = false;
  t.bestFit = true;
  return o;
}

SceneObject& button(SceneObject& parent, std::string name, std::string_view label, ButtonStyle style,
                    const Place& where, std::optional<Icon> leadingIcon) {
  SceneObject& o = image(parent, std::move(name), touchable(where), styleColor(style), kCornerRadius);
  o.addComponent<UiButton>();
  float inset = kGap;  // room the icon takes from the label's left
  if (leadingIcon) {
    // A stretched button's size.y is a margin rather than a height, so kTouchTarget stands in as
    // the least height to scale the icon from.
    const float side = std::max(rectOf(o).size.y, kTouchTarget) * 0.55f;
    SceneObject& mark = icon(o, "Icon", *leadingIcon, {Anchor::Left, {kGap, 0.0f}, {side, side}}, inkOn(style));
    if (style == ButtonStyle::Off) icon(mark, "Cross", Icon::Slash, {Anchor::Stretch, {0.0f, 0.0f}, {0.0f, 0.0f}});
    inset += side + kGap * 0.5f;
  }
  // Gives the label a left margin of `inset` and a right margin of kGap: the width shrinks by
  // their sum and the centre moves by half their difference. With a gap of 16 and an inset of 80
  // on a 400 wide button, the label is 304 wide, centred 32 to the right, and runs from 80 to 384.
  SceneObject& caption =
      text(o, "Label", label, {Anchor::Stretch, {(inset - kGap) * 0.5f, 0.0f}, {-(inset + kGap), 0.0f}}, kButtonPx,
           inkOn(style));
  UiText& t = *caption.getComponent<UiText>();
  t.wrap = false;
  t.bestFit = true;
  return o;
}

SceneObject& iconButton(SceneObject& parent, std::string name, Icon shape, ButtonStyle style, const Place& where) {
  // The height in `where` is ignored: the width serves both ways, and a corner radius of half of
  // it makes the circle.
  const float diameter = std::max(where.size.x, kTouchTarget);
  SceneObject& o = image(parent, std::move(name), {where.anchor, where.position, {diameter, diameter}},
                         styleColor(style), diameter * 0.5f);
  o.addComponent<UiButton>();
  const float side = diameter * 0.55f;
  icon(o, "Icon", shape, {Anchor::Center, {0.0f, 0.0f}, {side, side}}, inkOn(style));
  return o;
}

SceneObject& counter(SceneObject& parent, std::string name, Icon shape, std::string_view value, const Place& where,
                     Color iconColor) {
  Place pill = where;
  if (pill.size == glm::vec2(0.0f)) pill.size = {180.0f, kTouchTarget};
  SceneObject& o = image(parent, std::move(name), pill, kCard, pill.size.y * 0.5f);
  o.getComponent<UiImage>()->raycastTarget = false;  // a counter shows, it does not block
  // The icon is 0.7 of the pill's height, so 0.15 is left above and below, and the same is used on
  // its left. On a pill 100 high the icon is 70 wide from 15 to 85, and the value starts half a
  // gap after that.
  const float side = pill.size.y * 0.7f;
  icon(o, "Icon", shape, {Anchor::Left, {pill.size.y * 0.15f, 0.0f}, {side, side}}, iconColor);
  const float inset = pill.size.y * 0.15f + side + kGap * 0.5f;
  SceneObject& v = text(o, "Value", value, {Anchor::Stretch, {(inset - kGap) * 0.5f, 0.0f}, {-(inset + kGap), 0.0f}},
                        kBodyPx, kInk, HAlign::Left);
  UiText& t = *v.getComponent<UiText>();
  t.wrap = false;
  t.bestFit = true;
  return o;
}

SceneObject& sliderRow(SceneObject& parent, std::string name, std::string_view label, float min, float max, float value,
                       bool wholeNumbers, const Place& where) {
  // The row takes a copy of the name first, because the next line moves `name` into the control.
  SceneObject& row = labelledRow(parent, name, label, where);
  SceneObject& o = column(row, std::move(name), kControlFrom, 1.0f);
  o.addComponent<UiImage>().color = kClear;  // the whole row height takes the finger
  UiSlider& slider = o.addComponent<UiSlider>();
  SceneObject& track = image(o, "Track", {Anchor::Stretch, {0.0f, 0.0f}, {0.0f, 0.0f}}, kTrack, 6.0f);
  UiRect& trackRect = rectOf(track);
  // Pins the track to the row's middle line at full width; with a height of 12, its radius of 6
  // gives round ends.
  trackRect.setAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
  trackRect.size.y = 12.0f;
  SceneObject& fill = image(track, "Fill", {Anchor::Stretch, {0.0f, 0.0f}, {0.0f, 0.0f}}, kMenuBlue, 6.0f);
  SceneObject& handle = image(o, "Handle", {Anchor::Center, {0.0f, 0.0f}, {40.0f, 40.0f}}, kMenuBlueDark, 20.0f);
  // The parts let the pointer through, so a press on the handle or track lands on the clear image
  // of the slider's own object.
  for (SceneObject* part : {&track, &fill, &handle}) part->getComponent<UiImage>()->raycastTarget = false;
  slider.fillRect = &rectOf(fill);
  slider.handleRect = &rectOf(handle);
  slider.targetGraphic = handle.getComponent<UiImage>();
  slider.setRange(min, max, wholeNumbers);
  slider.setValueWithoutNotify(value);
  return o;
}

SceneObject& dropdownRow(SceneObject& parent, std::string name, std::string_view label,
                         std::vector<std::string> options, int value, const Place& where) {
  SceneObject& row = labelledRow(parent, name, label, where);
  SceneObject& o = column(row, std::move(name), kControlFrom, 1.0f);
  o.addComponent<UiImage>().cornerRadius = 12.0f;
  frame(o, kWhite);
  UiDropdown& dropdown = o.addComponent<UiDropdown>();
  constexpr float kChevron = 22.0f;
  icon(o, "Chevron", Icon::Chevron, {Anchor::Right, {-kGap, 0.0f}, {kChevron, kChevron}}, kMenuBlueDark);
  // The text keeps 1.5 gaps free on its left and 1.5 gaps plus the chevron's 22 on its right. The
  // chevron itself ends one gap from the edge, so half a gap stays between it and the text.
  SceneObject& caption =
      text(o, "Label", "", {Anchor::Stretch, {-kChevron * 0.5f, 0.0f}, {-3.0f * kGap - kChevron, 0.0f}}, kBodyPx, kInk,
           HAlign::Left);
  caption.getComponent<UiText>()->wrap = false;
  dropdown.captionText = caption.getComponent<UiText>();
  // The options must come before the value, which is clamped into them: with the list still empty,
  // a value of 2 would be stored as 0.
  dropdown.setOptions(std::move(options));
  dropdown.setValueWithoutNotify(value);
  return o;
}

void bindClick(SceneObject& button, Component& target, std::string action, std::optional<float> argument) {
  UiButton* b = button.getComponent<UiButton>();
  if (!b) {
    logWarning("bindClick: " + button.name() + " has no button");
    return;
  }
  // Replaces whatever the button was bound to before; listeners on `clicked` are untouched.
  b->onClick = {CompRef<Component>(&target), std::move(action), argument};
}

// The control is the object that sliderRow or dropdownRow returned. A slider is looked for first,
// so an object with both would have only its slider bound; with neither, a warning is logged and
// nothing changes.
void bindValue(SceneObject& control, Component& target, std::string action) {
  const ActionBinding binding{CompRef<Component>(&target), std::move(action), std::nullopt};
  if (UiSlider* slider = control.getComponent<UiSlider>()) {
    slider->onValueChanged = binding;
  } else if (UiDropdown* dropdown = control.getComponent<UiDropdown>()) {
    dropdown->onValueChanged = binding;
  } else {
    logWarning("bindValue: " + control.name() + " has no slider or dropdown");
  }
}

}  // namespace mz::platform::ui
