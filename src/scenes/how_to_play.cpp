/*
 * Places the shared help on a card in two parts, the text from howToPlayText and under it the
 * gamepad legend from howToPlayGamepad; both take their widths from kHowToPlayCardSize.
 */
#include "scenes/how_to_play.h"

#include "platform/ui/ui_builder.h"
#include "platform/ui/ui_text.h"
#include "scenes/gamepad_legend.h"

namespace mz::scenes {

namespace {

constexpr const char* kHowToPlay =
    "Steer the runner with the joystick, or with W A S D and the arrow keys.\n\n"
    "Drag anywhere else on the screen, or use the right stick, to turn the camera.\n\n"
    "Cross the start line and the clock runs: reach the glowing exit in the far corner.\n\n"
    "Faster runs earn more stars and coins; the bonus star also gives an energy star.\n\n"
    "A hint shows the whole maze from above. Your first look in every level is free.\n\n"
    "Q and E turn the camera, Escape or P pauses, H asks for a hint: change any key in Settings.";

}  // namespace

platform::SceneObject& howToPlayText(platform::SceneObject& card) {
  namespace ui = platform::ui;
  // Starting 104 below the card's top and 290 tall, the text ends at 394. The legend starts at 404
  // and ends at 492, which leaves 108 of the card's 600 for a button, so a taller text has to move
  // the legend too.
  platform::SceneObject& body =
      ui::text(card, "HelpText", kHowToPlay, {ui::Anchor::Top, {0.0f, -104.0f}, {kHowToPlayCardSize.x - 80.0f, 290.0f}},
               ui::kBodyPx, ui::kInk, platform::HAlign::Left);
  body.getComponent<platform::UiText>()->bestFit = true;
  return body;
}

platform::SceneObject& howToPlayGamepad(platform::SceneObject& card) {
  namespace ui = platform::ui;
  return buildGamepadLegend(card, {ui::Anchor::Top, {0.0f, -404.0f}, {kHowToPlayCardSize.x - 160.0f, 88.0f}});
}

}  // namespace mz::scenes
