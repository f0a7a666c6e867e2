/*
 * Lays out the key settings as a hidden box stretched over the card and connects its buttons to
 * one KeyRebinder placed on that box. The component comes first, because each row stores its key
 * buttons in it and binds their clicks to it by method name. The opening button is built last and
 * goes into the settings box, since a button inside the hidden box could not be pressed to show
 * it. From then on control passes through the rebinder, which holds references to the settings
 * box, the key buttons and the status line.
 */
#include "scenes/controls_box.h"

#include <string>

#include "platform/ui/ui_back_button.h"
#include "settings/key_rebinder.h"

namespace mz::scenes {

namespace {

namespace ui = platform::ui;
using platform::KeySlot;
using platform::SceneObject;
using ui::Anchor;
using ui::ButtonStyle;

// With two entries in kColumns there is room for eight actions. A ninth would give column index 2,
// past the end of the array, so a new action beyond that needs another column or more rows.
constexpr int kRowsPerColumn = 4;
constexpr float kColumns[] = {48.0f, 520.0f};
constexpr float kRowPitch = 80.0f;
constexpr glm::vec2 kKeySize{110.0f, ui::kTouchTarget};

// The action's label and its two key buttons, at its place in two columns of four.
void actionRow(SceneObject& box, settings::KeyRebinder& rebinder, platform::KeyAction action) {
  const int index = static_cast<int>(action);
  // The action's enum value decides its place: action 5 gives column 5 / 4 = 1, so x = 520, and
  // row 5 % 4 = 1, so y = -192.
  const float x = kColumns[index / kRowsPerColumn];
  const float y = -112.0f - kRowPitch * static_cast<float>(index % kRowsPerColumn);
  const std::string label(settings::keyActionLabel(action));
  auto& caption = *ui::text(box, label + " label", label, {Anchor::TopLeft, {x, y}, {184.0f, ui::kTouchTarget}},
                            ui::kBodyPx, ui::kInk, platform::HAlign::Left)
                       .getComponent<platform::UiText>();
  caption.wrap = false;
  caption.bestFit = true;
  for (int which = 0; which < platform::kKeysPerAction; ++which) {
    const KeySlot slot{action, which};
    // One flat number per action and key. It names the button, travels as the click's argument and
    // picks the place in KeyButtons, so all three must keep using the same value.
    const int at = platform::slotIndex(slot);
    // In the first column the keys start at x = 248 and 364, and the second ends at 474, short of
    // the next column at 520. The caption is created empty here.
    SceneObject& key =
        ui::button(box, "KeyButton" + std::to_string(at), "", ButtonStyle::Menu,
                   {Anchor::TopLeft, {x + 200.0f + (kKeySize.x + 6.0f) * static_cast<float>(which), y}, kKeySize});
    ui::bindClick(key, rebinder, "RebindPressed", static_cast<float>(at));
    rebinder.KeyButtons[static_cast<size_t>(at)] = key.ref();
  }
}

}  // namespace

void buildControlsBox(SceneObject& card, SceneObject& settingsBox, const ui::Place& opener) {
  // Zero offset and zero size on a stretched anchor make the box cover the whole card.
  SceneObject& box = ui::element(card, "ControlsBox", {Anchor::Stretch, {0.0f, 0.0f}, {0.0f, 0.0f}});
  auto& rebinder = box.addComponent<settings::KeyRebinder>();
  rebinder.SettingsBox = settingsBox.ref();
  for (int action = 0; action < platform::kKeyActionCount; ++action) {
    actionRow(box, rebinder, static_cast<platform::KeyAction>(action));
  }
  SceneObject& status = ui::text(box, "ControlsStatus", "Press a button to choose its key.",
                                 {Anchor::Top, {0.0f, -440.0f}, {900.0f, 40.0f}}, ui::kBodyPx, ui::kMutedInk);
  rebinder.Status = status.getComponent<platform::UiText>();
  SceneObject& reset = ui::button(box, "ResetKeysButton", "Reset to defaults", ButtonStyle::Light,
                                  {Anchor::BottomLeft, {48.0f, 36.0f}, {360.0f, 72.0f}}, platform::Icon::Restart);
  ui::bindClick(reset, rebinder, "ResetKeysPressed");
  SceneObject& back = ui::button(box, "ControlsBackButton", "Back", ButtonStyle::Menu,
                                 {Anchor::BottomRight, {-48.0f, 36.0f}, {280.0f, 72.0f}}, platform::Icon::Back);
  ui::bindClick(platform::markBack(back), rebinder, "CloseKeys");
  // Hidden only once its contents are built and bound, so the settings start with this box closed.
  box.setActive(false);

  SceneObject& open =
      ui::button(settingsBox, "ControlsButton", "Change keys", ButtonStyle::Menu, opener, platform::Icon::Settings);
  ui::bindClick(open, rebinder, "OpenKeys");
}

}  // namespace mz::scenes
