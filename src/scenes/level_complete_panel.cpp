/*
 * Builds the panel shown at the end of a level and connects it to the objects that drive it.
 * EndTrigger receives the stars and figures to fill in, TimeDisplay the time text,
 * SceneLevelManager the button actions and RewardAdDoubleCoin the offer. The exit and the clock
 * must already be in the context. Within the build, the buttons come before the offer, because the
 * offer takes over the restart button stored in the manager. The panel is filled while active and
 * hidden at the end.
 */
#include "scenes/level_complete_panel.h"

#include <string>

#include "ads/ad_labels.h"
#include "ads/reward_ad_double_coin.h"
#include "level/count_up_text.h"
#include "level/end_trigger.h"
#include "level/scene_level_manager.h"
#include "level/star_management_system.h"
#include "level/time_display.h"
#include "maze/level_settings.h"
#include "platform/anim/animator.h"
#include "platform/anim/clip_factory.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_text.h"
#include "progression/level_opener.h"
#include "scenes/level_context.h"
#include "scenes/level_ui.h"
#include "state/scene_names.h"

namespace mz::scenes {

namespace ui = platform::ui;
using platform::Icon;
using platform::SceneObject;
using platform::UiText;
using ui::Anchor;
using ui::ButtonStyle;

namespace {

constexpr float kCardWidth = 760.0f;
constexpr float kCardHeight = 640.0f;
constexpr float kStarSide = 72.0f;
// The width left between the card's side paddings; the text lines, the button row and the offer
// are all laid out against it.
constexpr float kInner = kCardWidth - 2.0f * ui::kPadding;

// Finds the text inside a composite such as ui::counter, whose figure sits on a child object
// rather than on the one returned.
UiText* textIn(SceneObject& object) { return object.findComponentInChildren<UiText>(); }

SceneObject& line(SceneObject& card, const char* name, std::string_view content, float top, float height,
                  float pixelSize = ui::kBodyPx, platform::Color color = ui::kInk) {
  SceneObject& o = ui::text(card, name, content, {Anchor::Top, {0.0f, top}, {kInner, height}}, pixelSize, color);
  o.getComponent<UiText>()->wrap = false;
  return o;
}

// The four stars, the bonus star set apart; each hidden, popping in when shown, with its own sound.
void buildStars(SceneObject& card, level::EndTrigger& exit, level::StarManagementSystem& caption) {
  const float gap = ui::kGap;
  const float bonusGap = 3.0f * ui::kGap;
  // Three stars and the bonus star, with two normal gaps and one triple gap between them. It has
  // to agree with x below: the fourth star starts at 3 * (72 + gap) + 2 * gap, and adding its 72
  // gives 288 + 5 * gap, exactly this width.
  const float width = 4.0f * kStarSide + 2.0f * gap + bonusGap;
  SceneObject& row = ui::element(card, "LevelCompleteStars", {Anchor::Top, {0.0f, -104.0f}, {width, kStarSide}});
  const char* names[] = {"OneStar", "TwoStar", "ThreeStar", "BonusStar"};
  // These lists run parallel to names: index i must mean the same star in all three. Both
  // components then refer to the same object, the exit in its own fields and the caption in
  // differently named ones.
  platform::ObjectRef* exitFields[] = {&exit.OneStar, &exit.TwoStar, &exit.ThreeStar, &exit.BonusStar};
  platform::ObjectRef* captionFields[] = {&caption.FirstStar, &caption.SecondStar, &caption.ThirdStar,
                                          &caption.BonusStar};
  for (int i = 0; i < 4; ++i) {
    const float x = static_cast<float>(i) * (kStarSide + gap) + (i == 3 ? bonusGap - gap : 0.0f);
    SceneObject& star = starInSlot(row, names[i], {Anchor::Left, {x, 0.0f}, {kStarSide, kStarSide}});
    auto& sound = star.addComponent<platform::AudioSource>();
    // The clips are numbered from one, so index 0 plays "star1" and the bonus star "star4".
    sound.setClip("star" + std::to_string(i + 1));
    auto& pop = star.addComponent<platform::Animator>();
    // The pop is timed by real time rather than by game time.
    pop.setUpdateMode(platform::AnimatorUpdateMode::RealTime);
    pop.addState(std::string(state::kStarRevealAnim), platform::scalePopClip());
    pop.setDefaultState(std::string(state::kStarRevealAnim));
    star.setActive(false);
    *exitFields[i] = star.ref();
    *captionFields[i] = star.ref();
  }
}

void buildTexts(SceneObject& card, level::EndTrigger& exit, level::TimeDisplay& clock) {
  SceneObject& time = ui::element(card, "YourTimeLine", {Anchor::Top, {0.0f, -236.0f}, {kInner, 36.0f}});
  // Label and value meet at the middle of the line: the label's right edge stops one gap short of
  // it and the value starts on it. Aligning them towards each other keeps them together whatever
  // the length of the time.
  ui::text(time, "YourTimeLabel", "Your time", {Anchor::Right, {-kInner * 0.5f - ui::kGap, 0.0f}, {200.0f, 36.0f}},
           ui::kBodyPx, ui::kMutedInk, platform::HAlign::Right);
  SceneObject& yourTime = ui::text(time, "LCPYourTime", "00:00", {Anchor::Left, {kInner * 0.5f, 0.0f}, {200.0f, 36.0f}},
                                   ui::kBodyPx, ui::kInk, platform::HAlign::Left);
  clock.LCPYourTime = yourTime.getComponent<UiText>();

  exit.DispThisLevelCoins = line(card, "DispThisLevelCoins", "", -276.0f, 36.0f, ui::kButtonPx).getComponent<UiText>();
  // The two counters are 200 wide and centred at -110 and 110, which leaves 20 between them.
  SceneObject& coins =
      ui::counter(card, "DispTotalCoins", Icon::Coin, "0", {Anchor::Top, {-110.0f, -320.0f}, {200.0f, 56.0f}});
  exit.DispTotalCoins = textIn(coins);
  SceneObject& energy = ui::counter(card, "EnergyLevelDisplay", Icon::Energy, "0",
                                    {Anchor::Top, {110.0f, -320.0f}, {200.0f, 56.0f}}, ui::kPlayGreen);
  exit.EnergyLevelDisplay = textIn(energy);

  SceneObject& energyLine = ui::element(card, "EnergyLine", {Anchor::Top, {0.0f, -384.0f}, {kInner, 36.0f}});
  // The phrase is right-aligned in the first 70 percent of the line and the level left-aligned in
  // the rest, less a gap, so that they read as one sentence.
  SceneObject& increased =
      ui::text(energyLine, "EnergyIncreasedText", "", {Anchor::Left, {0.0f, 0.0f}, {kInner * 0.7f, 36.0f}}, ui::kBodyPx,
               ui::kGold, platform::HAlign::Right);
  exit.EnergyIncreasedText = increased.getComponent<UiText>();
  SceneObject& level = ui::text(energyLine, "LevelCompletePannelEnergyLevel", "",
                                {Anchor::Right, {0.0f, 0.0f}, {kInner * 0.3f - ui::kGap, 36.0f}}, ui::kBodyPx,
                                ui::kPlayGreen, platform::HAlign::Left);
  exit.LevelCompletePannelEnergyLevel = level.getComponent<UiText>();

  // Has to follow the assignments above, since it reads the figures back from the exit's fields.
  // The counting component goes on each figure's own object and follows that same text.
  // EnergyIncreasedText and the time are left out, so they change without counting.
  for (UiText* figure : {exit.DispThisLevelCoins.get(), exit.DispTotalCoins.get(), exit.EnergyLevelDisplay.get(),
                         exit.LevelCompletePannelEnergyLevel.get()}) {
    if (figure) figure->object().addComponent<level::CountUpText>().follow(*figure);
  }
}

void buildButtons(SceneObject& card, level::SceneLevelManager& manager) {
  // Three buttons and the two gaps between them fill kInner exactly, so anchoring them left,
  // centre and right spaces them evenly.
  const float width = (kInner - 2.0f * ui::kGap) / 3.0f;
  SceneObject& home = ui::button(card, "LCHomeButton", "Home", ButtonStyle::Menu,
                                 {Anchor::BottomLeft, {ui::kPadding, ui::kPadding}, {width, 64.0f}}, Icon::Home);
  SceneObject& restart = ui::button(card, "LCRestartButton", "Restart", ButtonStyle::Menu,
                                    {Anchor::Bottom, {0.0f, ui::kPadding}, {width, 64.0f}}, Icon::Restart);
  SceneObject& ok = ui::button(card, "LCOkButton", "OK", ButtonStyle::Play,
                               {Anchor::BottomRight, {-ui::kPadding, ui::kPadding}, {width, 64.0f}}, Icon::Check);
  ui::bindClick(home, manager, "LCHome");
  ui::bindClick(restart, manager, "RestartScene");
  ui::bindClick(ok, manager, "LCOkButtonPressed");
  // Usable once the restart interstitial has loaded.
  restart.getComponent<platform::UiButton>()->setInteractable(false);
  // buildLevelCompletePanel hands this same button on to the double-coins offer.
  manager.LCRestartButton = restart.getComponent<platform::UiButton>();
}

// The double-coins offer between the energy line and the buttons: its button with the status line
// beside it, and an attention pulse that stops when the offer is taken.
void buildDoubleCoinOffer(SceneObject& card, ads::RewardAdDoubleCoin& offer) {
  SceneObject& group = ui::element(card, "Get2XGroup", {Anchor::Top, {0.0f, -428.0f}, {kInner, 72.0f}});
  // The animator sits on the group, which holds only the button. The status text is a child of the
  // card, so it neither pulses with the group nor disappears when the group is hidden.
  auto& attention = group.addComponent<platform::Animator>();
  attention.setUpdateMode(platform::AnimatorUpdateMode::RealTime);
  attention.addState(std::string(state::kStarRevealAnim), platform::scalePopClip());
  attention.setDefaultState(std::string(state::kStarRevealAnim));
  // The button's right edge lies on the card's middle, where the status text begins: that text is
  // 260 wide and centred at 130. Both are centred 464 below the card's top, the button at 428 + 36
  // and the text at 446 + 18, so moving one means moving the other.
  SceneObject& button = ui::button(group, "Get2XButton", ads::kGet2X, ButtonStyle::Gold,
                                   {Anchor::Left, {kInner * 0.5f - 220.0f, 0.0f}, {220.0f, 72.0f}}, Icon::Coin);
  ui::bindClick(button, offer, "DoubleRewardButtonClicked");
  SceneObject& status =
      ui::text(card, "LoadingText", "Double your coins!", {Anchor::Top, {130.0f, -446.0f}, {260.0f, 36.0f}},
               ui::kBodyPx, ui::kMutedInk, platform::HAlign::Left);
  offer.Get2XGroup = group.ref();
  offer.Get2XButton = button.getComponent<platform::UiButton>();
  offer.LoadingText = status.getComponent<UiText>();
}

}  // namespace

// Can be called repeatedly: the first call creates the panel and stores it in the context, and
// later calls return at once, so builders that need it can call this in whatever order they run.
void ensureLevelSelectionPannel(LevelContext& context) {
  if (context.levelSelectionPannel) return;
  SceneObject& panel = ui::panel(ensureLevelCanvas(context), "LevelSelectionPannel", true);
  SceneObject& card = ui::card(panel, "LevelSelectionCard", {Anchor::Center, {0.0f, 0.0f}, {960.0f, 600.0f}});
  ui::title(card, "Title", "Levels");
  addPanelAnimator(panel, "LevelSelectionCard", state::kEntryLevelSelectionPannelAnim,
                   state::kExitLevelSelectionPannelAnim);
  panel.setActive(false);
  context.levelSelectionPannel = &panel;
}

void buildLevelCompletePanel(LevelContext& context) {
  level::EndTrigger* exit = context.endTrigger;
  level::TimeDisplay* clock = context.timeDisplay;
  // Checked before anything is created, so a call made too early logs an error and leaves the
  // scene and the context as they were.
  if (!exit || !clock) {
    platform::logError("buildLevelCompletePanel: the exit and the clock are built first (buildLevelPlay)");
    return;
  }
  platform::World& world = context.engine.world();
  // Guarantees that context.levelSelectionPannel is set before the manager dereferences it below.
  ensureLevelSelectionPannel(context);

  SceneObject& panel = ui::panel(ensureLevelCanvas(context), "LevelCompletePannel", true);
  panel.addComponent<platform::AudioSource>().setClip("whoosh");  // the panel's own sound
  addPanelAnimator(panel, "LevelCompleteCard", state::kEntryLevelCompletePannelAnim,
                   state::kExitLevelCompletePannelAnim);
  SceneObject& card = ui::card(panel, "LevelCompleteCard", {Anchor::Center, {0.0f, 0.0f}, {kCardWidth, kCardHeight}});
  ui::title(card, "Title", "Level " + std::to_string(context.settings.level) + " Complete");

  // The caption object carries both the text and the component that writes to it. It is made
  // before the stars because buildStars stores each star in that component as well as in the exit.
  SceneObject& caption = line(card, "MotivationalText", "Well Played!", -184.0f, 48.0f, 36.0f, ui::kMenuBlueDark);
  auto& praise = caption.addComponent<level::StarManagementSystem>();
  praise.MotivationalText = caption.getComponent<UiText>();
  buildStars(card, *exit, praise);
  buildTexts(card, *exit, *clock);

  // The manager and the offer are created under the level's root instead of the panel, so
  // deactivating the panel doesn't deactivate them.
  auto& manager = world.create("SceneLevelManager", context.root).addComponent<level::SceneLevelManager>();
  manager.LevelNumber = context.settings.level;
  manager.LevelCompletePannel = panel.ref();
  manager.LevelSelectionPannel = context.levelSelectionPannel->ref();
  // Takes the opener the context holds at this moment; one set later wouldn't reach the manager.
  manager.LevelOpener = context.levelOpener;
  buildButtons(card, manager);

  auto& offer = world.create("RewardAdDoubleCoin", context.root).addComponent<ads::RewardAdDoubleCoin>();
  // LCRestartButton is filled in by buildButtons, so this line has to stay after that call.
  offer.RestartButton = manager.LCRestartButton;
  buildDoubleCoinOffer(card, offer);
  manager.RewardAdDoubleCoin = &offer;

  exit->LevelCompletePannel = panel.ref();
  // The exit and the manager share this one offer object.
  exit->RewardAdDoubleCoin = &offer;
  // Hidden only once the contents are complete; the exit holds a reference to the panel, and the
  // context keeps its address for other builders.
  panel.setActive(false);
  context.levelCompletePannel = &panel;
}

}  // namespace mz::scenes
