/*
 * Draws a row of gamepad controls from a table, one equal-width item per entry, with a badge at
 * the top and a caption at the bottom. The badges are put together from plain rounded images, so
 * no picture files are needed. Everything is laid out once and no component is added to update it;
 * a new control takes a line in the table, and a new shape also a case in badge().
 */
#include "scenes/gamepad_legend.h"

#include <string>

namespace mz::scenes {

namespace {

namespace ui = platform::ui;
using platform::Color;
using platform::SceneObject;
using ui::Anchor;

constexpr float kBadge = 48.0f;
constexpr Color kPadGrey{0.30f, 0.33f, 0.38f, 1.0f};
constexpr Color kStickRim{0.55f, 0.58f, 0.64f, 1.0f};

enum class Shape { Round, Pill, Cross, Stick };

// `name` only serves to name the scene object, as in "GamepadStart". `mark` may be empty but not
// null, because its first character is read.
struct Entry {
  const char* name;
  const char* mark;  // drawn on the button
  Shape shape;
  Color color;
  const char* does;
};

// The order here is the order on screen, from left to right.
constexpr Entry kEntries[] = {
    {"A", "A", Shape::Round, ui::kPlayGreen, "Choose"}, {"B", "B", Shape::Round, ui::kDanger, "Back"},
    {"Start", "Start", Shape::Pill, kPadGrey, "Pause"}, {"Dpad", "", Shape::Cross, kPadGrey, "Move focus"},
    {"LeftStick", "L", Shape::Stick, kPadGrey, "Walk"}, {"RightStick", "R", Shape::Stick, kPadGrey, "Turn camera"},
};

void badge(SceneObject& item, const Entry& entry) {
  const ui::Place top{Anchor::Top, {0.0f, 0.0f}, {kBadge, kBadge}};
  switch (entry.shape) {
    case Shape::Round:
      ui::image(item, "Button", top, entry.color, kBadge * 0.5f);
      break;
    case Shape::Pill:
      // Wider and lower than the round badge: 81.6 by 32. Moved down by 8 it is centred in the 48
      // of the badge's height, and the radius of 16, half its height, rounds the ends fully.
      ui::image(item, "Button", {Anchor::Top, {0.0f, -8.0f}, {kBadge * 1.7f, kBadge - 16.0f}}, entry.color,
                (kBadge - 16.0f) * 0.5f);
      break;
    case Shape::Cross:
      // Two bars of 48 by 16 form the cross. The flat one is moved down by 16, a third of the
      // badge, to pass through the middle of the upright one.
      ui::image(item, "Across", {Anchor::Top, {0.0f, -kBadge / 3.0f}, {kBadge, kBadge / 3.0f}}, entry.color, 4.0f);
      ui::image(item, "Down", {Anchor::Top, {0.0f, 0.0f}, {kBadge / 3.0f, kBadge}}, entry.color, 4.0f);
      break;
    case Shape::Stick:
      // The rim goes first so that the cap is drawn over it. The cap is 32 across and 8 down,
      // which leaves an even rim of 8 all round.
      ui::image(item, "Rim", top, kStickRim, kBadge * 0.5f);
      ui::image(item, "Button", {Anchor::Top, {0.0f, -8.0f}, {kBadge - 16.0f, kBadge - 16.0f}}, entry.color,
                (kBadge - 16.0f) * 0.5f);
      break;
  }
  if (*entry.mark) {
    // The text gets the full width of its button, so "Start" can use the pill's 81.6 and not just
    // 48.
    const float width = entry.shape == Shape::Pill ? kBadge * 1.7f : kBadge;
    auto& mark = *ui::text(item, "Mark", entry.mark, {Anchor::Top, {0.0f, 0.0f}, {width, kBadge}}, 20.0f, ui::kWhite)
                      .getComponent<platform::UiText>();
    mark.wrap = false;
    mark.bestFit = true;
  }
}

}  // namespace

SceneObject& buildGamepadLegend(SceneObject& parent, const ui::Place& where) {
  SceneObject& legend = ui::element(parent, "GamepadLegend", where);
  constexpr int kCount = static_cast<int>(std::size(kEntries));
  // Needs a real width in `where`, not a stretched place of size zero. A width of 960 gives each
  // of the six items 160; below about 490 the share is narrower than the pill, which would then
  // reach into its neighbours.
  const float width = where.size.x / static_cast<float>(kCount);
  for (int i = 0; i < kCount; ++i) {
    const Entry& entry = kEntries[i];
    SceneObject& item = ui::element(legend, std::string("Gamepad") + entry.name,
                                    {Anchor::TopLeft, {width * static_cast<float>(i), 0.0f}, {width, where.size.y}});
    badge(item, entry);
    // Four narrower than the item, so that neighbouring captions do not run together.
    auto& caption =
        *ui::text(item, "Does", entry.does, {Anchor::Bottom, {0.0f, 0.0f}, {width - 4.0f, 28.0f}}, 20.0f, ui::kMutedInk)
             .getComponent<platform::UiText>();
    caption.wrap = false;
    caption.bestFit = true;
  }
  return legend;
}

}  // namespace mz::scenes
