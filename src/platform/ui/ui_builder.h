// Short calls for scene builders that make panels consistently: cards, titles, buttons, counters,
// slider and dropdown rows, in the look of ui_theme.h. Every call returns the new object, named as
// given, so the scene's components and scripts can find it.
#pragma once

#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/ui/ui_text.h"
#include "platform/ui/ui_theme.h"

namespace mz::platform::ui {

enum class Anchor { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight, Stretch };

// Where an element goes in its parent: pinned at an anchor (the element's matching corner or edge
// sits there, offset by `position`, y up), or stretched over the parent with `size` added to the
// parent's size (so {-2m, -2m} leaves a margin m all round).
struct Place {
  Anchor anchor = Anchor::Center;
  glm::vec2 position{0.0f};
  glm::vec2 size{0.0f};
};

enum class ButtonStyle {
  Menu,    // calm blue: menu actions
  Play,    // green: play, resume, OK
  Gold,    // stars, coins, buying
  Light,   // white card-coloured: secondary actions
  Danger,  // quit
  Off,     // grey, its icon struck through: a switch that is off
};

// A bare element with a UiRect.
SceneObject& element(SceneObject& parent, std::string name, const Place& place);
// Re-places an element made elsewhere.
void place(SceneObject& element, const Place& place);

SceneObject& canvas(World& world, std::string name, int sortOrder = 0);
// A screen-filling group that shows and hides as one; with `dimBehind` it also dims the scene and
// blocks the pointer from reaching what lies behind.
SceneObject& panel(SceneObject& parent, std::string name, bool dimBehind = false);
// A rounded card.
SceneObject& card(SceneObject& parent, std::string name, const Place& place, Color color = kCard);
// A line of text across the top of its parent, at title size.
SceneObject& title(SceneObject& parent, std::string name, std::string_view text);
SceneObject& text(SceneObject& parent, std::string name, std::string_view text, const Place& place,
                  float pixelSize = kBodyPx, Color color = kInk, HAlign align = HAlign::Center);
SceneObject& image(SceneObject& parent, std::string name, const Place& place, Color color, float cornerRadius = 0.0f);
SceneObject& icon(SceneObject& parent, std::string name, Icon icon, const Place& place, Color color = kWhite);
// Makes `element`'s own image its border: a child "Backing" of `fill` covers all but kBorder of it.
void frame(SceneObject& element, Color fill);
// A rounded button with a label and an optional icon before it; at least kTouchTarget high.
SceneObject& button(SceneObject& parent, std::string name, std::string_view label, ButtonStyle style,
                    const Place& place, std::optional<Icon> leadingIcon = std::nullopt);
// A round button showing only an icon; `place.size.x` is the diameter (at least kTouchTarget).
SceneObject& iconButton(SceneObject& parent, std::string name, Icon icon, ButtonStyle style, const Place& place);
// A pill with an icon and a value text (coins, energy stars, hints); the text is its child "Value".
SceneObject& counter(SceneObject& parent, std::string name, Icon icon, std::string_view value, const Place& place,
                     Color iconColor = kGold);
// A labelled slider; returns the slider's object, named `name`.
SceneObject& sliderRow(SceneObject& parent, std::string name, std::string_view label, float min, float max, float value,
                       bool wholeNumbers, const Place& place);
// A labelled dropdown; returns the dropdown's object, named `name`.
SceneObject& dropdownRow(SceneObject& parent, std::string name, std::string_view label,
                         std::vector<std::string> options, int value, const Place& place);

// Binds a button's click to a named action of `target` (optionally with a fixed argument).
void bindClick(SceneObject& button, Component& target, std::string action, std::optional<float> argument = {});
// Binds a slider's or dropdown's change of value to a named action of `target`.
void bindValue(SceneObject& control, Component& target, std::string action);

}  // namespace mz::platform::ui
