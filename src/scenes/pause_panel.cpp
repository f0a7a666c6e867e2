/*
 * Builds the pause menu and ties its buttons, panels, keys and ad parts to one PauseMenuControl.
 * The control is created first because every button is bound to it; the menu card, the settings
 * sub-panel and the help sub-panel follow, and a reference to each is stored in the control. The
 * ad component comes last, since it needs the restart button and the pause panel. The settings
 * sub-panel is shared through the context, so it may already exist with controls on it when this
 * code runs.
 */
#include "scenes/pause_panel.h"

#include "ads/pause_menu_ads.h"
#include "level/pause_keys.h"
#include "level/pause_menu_control.h"
#include "platform/engine/engine.h"
#include "platform/ui/ui_button.h"
#include "scenes/how_to_play.h"
#include "scenes/level_context.h"
#include "scenes/level_ui.h"
#include "scenes/native_ad_panel.h"
#include "scenes/settings_panels.h"
#include "state/scene_names.h"

namespace mz::scenes {

namespace ui = platform::ui;
using platform::Icon;
using platform::SceneObject;
using ui::Anchor;
using ui::ButtonStyle;

namespace {

constexpr float kCardWidth = 480.0f;
// Two of these with one gap between them fill the card's width inside its padding, which keeps the
// paired buttons flush with the full-width Resume button.
constexpr float kHalfButton = (kCardWidth - 2.0f * ui::kPadding - ui::kGap) * 0.5f;

// A hidden, dimming panel with a card in the middle titled `heading`; returns the card.
SceneObject& cardPanel(SceneObject& panel, std::string_view cardName, const char* heading, glm::vec2 size,
                       glm::vec2 offset = {0.0f, 0.0f}) {
  SceneObject& card = ui::card(panel, std::string(cardName), {Anchor::Center, offset, size});
  ui::title(card, "Title", heading);
  // The whole panel is switched off, not the card, so activating the panel later brings back the
  // dimming and the card together. Callers go on adding children while it is hidden.
  panel.setActive(false);
  return card;
}

struct MenuCard {
  SceneObject* panel;
  platform::UiButton* restart;  // usable only while an interstitial is loaded
};

MenuCard buildMenuCard(SceneObject& canvas, level::PauseMenuControl& menu) {
  SceneObject& panel = ui::panel(canvas, "PausePannel", true);
  // The card sits 60 above the centre, which leaves more room under it for the ad at the panel's
  // bottom edge.
  SceneObject& card = cardPanel(panel, "PauseCard", "Paused", {kCardWidth, 368.0f}, {0.0f, 60.0f});
  // Each row starts where the one above ends, less a gap: row2 is -192 - gap and row3 is -256 - 2
  // * gap. The last row ends 320 + 2 * gap below the top of a card 368 high, so a taller button
  // must also change the sums and the card's height.
  const float row1 = -112.0f;
  const float row2 = row1 - 80.0f - ui::kGap;
  const float row3 = row2 - 64.0f - ui::kGap;
  SceneObject& resume = ui::button(card, "ResumeButton", "Resume", ButtonStyle::Play,
                                   {Anchor::Top, {0.0f, row1}, {kCardWidth - 2.0f * ui::kPadding, 80.0f}}, Icon::Play);
  SceneObject& restart = ui::button(card, "VideoAdRestartButton", "Restart", ButtonStyle::Menu,
                                    {Anchor::TopLeft, {ui::kPadding, row2}, {kHalfButton, 64.0f}}, Icon::Restart);
  SceneObject& settings = ui::button(card, "SettingsButton", "Settings", ButtonStyle::Menu,
                                     {Anchor::TopRight, {-ui::kPadding, row2}, {kHalfButton, 64.0f}}, Icon::Settings);
  SceneObject& help = ui::button(card, "HelpButton", "Help", ButtonStyle::Menu,
                                 {Anchor::TopLeft, {ui::kPadding, row3}, {kHalfButton, 64.0f}}, Icon::Help);
  SceneObject& quit = ui::button(card, "QuitButton", "Quit", ButtonStyle::Danger,
                                 {Anchor::TopRight, {-ui::kPadding, row3}, {kHalfButton, 64.0f}}, Icon::Home);
  // Handlers are chosen by these strings, so one renamed in the control has to be renamed here as
  // well.
  ui::bindClick(resume, menu, "Resume");
  ui::bindClick(restart, menu, "Restart");
  ui::bindClick(settings, menu, "ToLevelSettings");
  ui::bindClick(help, menu, "PauseToHelp");
  ui::bindClick(quit, menu, "Quit");
  // The card is given by name and must match the one passed to cardPanel above.
  addPanelAnimator(panel, "PauseCard", state::kEntryPausePannelAnim, state::kExitPausePannelAnim);
  return {&panel, restart.getComponent<platform::UiButton>()};
}

// The settings sub-panel: another builder's (its controls are that builder's), or an empty card
// the settings' builder fills later. Either way it gets its animations and a way back.
SceneObject& settingsPanel(LevelContext& context, SceneObject& canvas, level::PauseMenuControl& menu) {
  if (!context.levelSettingsPannel) {
    context.levelSettingsPannel = &ui::panel(canvas, std::string(state::kLevelSettingsPannel), true);
    context.levelSettingsCard =
        &cardPanel(*context.levelSettingsPannel, state::kSettingsCard, "Settings", kSettingsCardSize);
  }
  SceneObject& panel = *context.levelSettingsPannel;
  // Null when the panel was recorded without a card, as the player's builder does when it needs a
  // place for the joystick slider. The back button then goes straight on the panel.
  SceneObject* card = context.levelSettingsCard;
  // Above the pause panel, which stays shown (faded out) behind it.
  bringToFront(panel);
  SceneObject& back = ui::iconButton(card ? *card : panel, "SettingsBackButton", Icon::Back, ButtonStyle::Light,
                                     {Anchor::TopLeft, {ui::kGap, -ui::kGap}, {ui::kTouchTarget, ui::kTouchTarget}});
  ui::bindClick(back, menu, "SettingsToPause");
  addPanelAnimator(panel, card ? state::kSettingsCard : "", state::kEntrySettingsPannelAnim,
                   state::kExitSettingsPannelAnim);
  return panel;
}

// Unlike the settings, this panel is always made here and is not recorded in the context; only the
// control gets a reference to it.
SceneObject& helpPanel(SceneObject& canvas, level::PauseMenuControl& menu) {
  SceneObject& panel = ui::panel(canvas, "HelpPannel", true);
  SceneObject& card = cardPanel(panel, "HelpCard", "How to play", kHowToPlayCardSize);
  howToPlayText(card);
  howToPlayGamepad(card);
  SceneObject& back = ui::button(card, "HelpBackButton", "Back", ButtonStyle::Play,
                                 {Anchor::Bottom, {0.0f, ui::kPadding}, {240.0f, 64.0f}}, Icon::Back);
  ui::bindClick(back, menu, "HelpToPauseMenu");
  addPanelAnimator(panel, "HelpCard", state::kEntryHelpPannelAnim, state::kExitHelpPannelAnim);
  return panel;
}

}  // namespace

// Meant to run once for a level: a second call would add another control, pause button and menu,
// and reuse only the settings sub-panel.
void buildPausePanel(LevelContext& context) {
  platform::World& world = context.engine.world();
  SceneObject& canvas = ensureLevelCanvas(context);
  SceneObject& controls = ensurePlayerControlPannel(context);

  // The menu's logic lives on an object that is always shown, so it starts with the scene.
  SceneObject& logic = world.create("PauseMenuControl", context.root);
  auto& menu = logic.addComponent<level::PauseMenuControl>();
  // The keys get the same control as the buttons, so both ways of pausing go through one object.
  logic.addComponent<level::PauseKeys>().PauseMenuControl = &menu;
  context.pauseMenuControl = &menu;

  // It belongs to the play controls and not to the pause panel, which is hidden until the game is
  // paused.
  SceneObject& pause = ui::iconButton(controls, "PauseButton", Icon::Pause, ButtonStyle::Light,
                                      {Anchor::TopRight, {-ui::kPadding, -ui::kPadding}, {72.0f, 72.0f}});
  ui::bindClick(pause, menu, "Pause");

  const MenuCard card = buildMenuCard(canvas, menu);
  SceneObject& pannel = *card.panel;
  menu.PausePannel = pannel.ref();
  menu.PlayerControlPannel = controls.ref();
  // Has to follow buildMenuCard, because bringing the settings to the front only puts them above
  // what is already on the canvas.
  menu.LevelSettingsPannel = settingsPanel(context, canvas, menu).ref();
  menu.HelpPannel = helpPanel(canvas, menu).ref();

  auto& ads = world.create("PauseMenuAds", context.root).addComponent<ads::PauseMenuAds>();
  ads.VideoAdRestartButton = card.restart;
  // A child of the pause panel, not of its card, so it hides with the menu but lies outside the
  // card's layout. The body is left out: in the wide layout it would end 156 below the top, and
  // this panel is only 150 high.
  const NativeAdPanel native = buildNativeAdPanel(
      pannel, {"adNativePanel", "adIcon", "adChoices", "adHeadline", "adAdvertiser", "adCallToAction", nullptr},
      {Anchor::Bottom, {0.0f, ui::kPadding}, {kCardWidth, 150.0f}});
  ads.adNativePanel = native.panel->ref();
  ads.adViews = native.views;
  menu.PauseMenuAds = &ads;
  context.pausePannel = &pannel;
}

}  // namespace mz::scenes
