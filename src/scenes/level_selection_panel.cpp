/*
 * Builds the level selection panel: top bar, level grid, info boxes, play control, energy-star
 * offer and loading panel, together with the components that run them. buildLevelSelectionPannel()
 * creates the LevelOpener and LockOrUnlockLevels components first, and the section builders then
 * write their widgets into those components' fields, so the wiring is spread over the builders.
 * Clicks are bound to the opener's methods by name. The finished panel is left hidden, and its
 * parts are returned as plain pointers to objects the scene owns. addLevelSelectionPannel() does
 * this for a level scene, finding the camera and canvas if needed and recording the result in the
 * context.
 */
#include "scenes/level_selection_panel.h"

#include <array>
#include <memory>
#include <string>

#include "maze/loading_maze_preview.h"
#include "platform/anim/animator.h"
#include "platform/anim/clip.h"
#include "platform/anim/clip_factory.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_builder.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "progression/energy_manager.h"
#include "progression/energy_star_manager.h"
#include "progression/level_button_look.h"
#include "progression/level_opener.h"
#include "progression/level_selection_counters.h"
#include "progression/level_selection_shop_energy_level_manager.h"
#include "progression/lock_or_unlock_levels.h"
#include "progression/test_unlock_levels.h"
#include "scenes/leaderboard_panel.h"
#include "scenes/level_context.h"
#include "state/pref_keys.h"
#include "state/scene_names.h"

namespace mz::scenes {

namespace {

namespace ui = platform::ui;
using platform::SceneObject;
using platform::UiText;
using ui::Anchor;
using ui::Place;

constexpr int kGridColumns = 5;
constexpr float kLevelButtonSide = 88.0f;
// Distance from one button's corner to the next. The height must hold a button, the gap and its
// stars: 88 + 4 + 18 = 110 of the 116.
constexpr glm::vec2 kGridPitch{128.0f, 116.0f};
constexpr float kButtonStarSide = 18.0f;
constexpr float kStarGap = 4.0f;
constexpr platform::Color kBonusGold{1.0f, 0.56f, 0.16f, 1.0f};
constexpr platform::Color kEnergyGreen{0.30f, 0.78f, 0.42f, 1.0f};
constexpr platform::Color kStarSlot{0.86f, 0.89f, 0.94f, 1.0f};

// The right-hand column: the info boxes, the energy-star offer and the notice share its place.
constexpr float kInfoLeft = 716.0f;
constexpr float kInfoTop = -104.0f;
// The column starts 24 right of the level grid, which ends at 32 + 660 = 692, and shares its top
// edge.
constexpr glm::vec2 kInfoSize{532.0f, 330.0f};
const Place kInfoPlace{Anchor::TopLeft, {kInfoLeft, kInfoTop}, kInfoSize};
// The boxes end at -104 - 330 = -434, so the play control starts 20 below them. Change it along
// with the box height.
constexpr float kPlayTop = -454.0f;

// Distances run from the parent's top left corner; y counts upwards, so places inside the parent
// have a negative y.
Place topLeft(float x, float y, glm::vec2 size) { return {Anchor::TopLeft, {x, y}, size}; }

// A one-line text that shrinks rather than overflow.
UiText& label(SceneObject& parent, std::string name, std::string_view content, const Place& where,
              float pixelSize = ui::kBodyPx, platform::Color color = ui::kInk,
              platform::HAlign align = platform::HAlign::Left) {
  UiText& t = *ui::text(parent, std::move(name), content, where, pixelSize, color, align).getComponent<UiText>();
  t.wrap = false;
  t.bestFit = true;
  return t;
}

// A pill counter whose value text carries `textName`, for the components and scripts that use it,
// with what it counts written under it. It starts empty: the panel's counters fill it from the
// saved state when the panel shows.
UiText& counterText(SceneObject& bar, const std::string& textName, platform::Icon icon, platform::Color iconColor,
                    float x, float width, std::string_view caption) {
  SceneObject& pill =
      ui::counter(bar, textName + "Counter", icon, "", topLeft(x, -12.0f, {width, ui::kTouchTarget}), iconColor);
  // Relies on ui::counter() naming its value text "Value". The lookup has to come before the
  // rename below, after which that name no longer finds it.
  SceneObject& text = *pill.findChild("Value");
  text.setName(textName);
  label(bar, textName + "Caption", caption, topLeft(x, -78.0f, {width, 22.0f}), ui::kSmallPx * 0.8f, ui::kWhite,
        platform::HAlign::Center);
  return *text.getComponent<UiText>();
}

// The energy pill holds its countdown (or "Full") at its right end, beside the pool.
UiText& energyTimer(SceneObject& energyValue) {
  // Narrows the value to make room: it now ends at 58 + 64 = 122, and in the 230 wide pill the
  // timer starts at 230 - 18 - 88 = 124.
  ui::place(energyValue, {Anchor::Left, {58.0f, 0.0f}, {64.0f, 40.0f}});
  // The text must still be a child of its pill, as counterText() leaves it.
  SceneObject& pill = *energyValue.parent();
  return label(pill, "LStextTimer", "", {Anchor::Right, {-18.0f, 0.0f}, {88.0f, 40.0f}}, ui::kSmallPx, ui::kMutedInk,
               platform::HAlign::Right);
}

void setShown(SceneObject& object, bool shown) { object.setActive(shown); }

// A short flight forward and down, relative to where the camera stands when a level opens.
void addPlayLevelFlight(SceneObject& camera) {
  // An animator the camera already has is reused, so the flight joins its other states.
  platform::Animator* animator = camera.getComponent<platform::Animator>();
  if (!animator) animator = &camera.addComponent<platform::Animator>();
  // Turned by the camera's rotation, so that forward means where the camera looks. The rotation is
  // read once, now: if the camera is turned after this, the flight still follows the old
  // direction.
  const glm::vec3 travel = camera.localRotation() * glm::vec3(0.0f, -1.0f, 3.0f);
  constexpr float kSeconds = 1.2f;
  std::vector<platform::Track> tracks;
  // The keys are offsets that begin at zero, so the flight starts without a jump from the camera's
  // present place.
  tracks.push_back({{"", platform::AnimProperty::Position, true},
                    platform::Interpolation::Smooth,
                    {platform::vectorKey(0.0f, glm::vec3(0.0f)), platform::vectorKey(kSeconds, travel)}});
  tracks.push_back({{"", platform::AnimProperty::Rotation, true},
                    platform::Interpolation::Smooth,
                    {platform::eulerKey(0.0f, glm::vec3(0.0f)), platform::eulerKey(kSeconds, {12.0f, 0.0f, 0.0f})}});
  animator->addState(std::string(state::kMainCameraPlayLevelAnim),
                     std::make_shared<platform::Clip>(kSeconds, false, std::move(tracks)));
  // Keeps the camera still until something enables the animator; the opener receives it for that.
  // A reused animator is switched off too.
  animator->setEnabled(false);
}

// A full-screen panel fades in when shown and out when leaving; moving it would uncover the scene at
// an edge. Its animator runs in real time, like every panel's.
void addPannelAnimations(SceneObject& pannel) {
  auto& animator = pannel.addComponent<platform::Animator>();
  animator.setUpdateMode(platform::AnimatorUpdateMode::RealTime);
  constexpr glm::vec3 kStill{0.0f};
  animator.addState(std::string(state::kEntryLevelSelectionPannelAnim),
                    platform::panelEntryClip({platform::kPanelEntrySeconds, kStill, 1.0f}));
  animator.addState(std::string(state::kExitLevelSelectionPannelAnim),
                    platform::panelExitClip({platform::kPanelExitSeconds, kStill, 1.0f}));
  // The entry plays by default; the exit has to be asked for by its state name.
  animator.setDefaultState(std::string(state::kEntryLevelSelectionPannelAnim));
}

// The click sound that every panel of the canvas finds by looking up its parents.
void ensureClickSource(SceneObject& canvas) {
  // A source that can already be found is kept, so the canvas does not gain a second one.
  if (canvas.findComponentInParents<platform::AudioSource>()) return;
  canvas.addComponent<platform::AudioSource>().setClip("click");
}

// Carries the widgets from buildTopBar() to buildLevelSelectionPannel(), which shares them out
// among the counters, the energy mirror and the returned parts. The pointers own nothing.
struct TopBar {
  SceneObject* back;
  UiText* energy;
  UiText* timer;
  UiText* coins;
  UiText* energyStars;
  UiText* lcHints;
  UiText* oneUseHints;
};

TopBar buildTopBar(SceneObject& pannel) {
  // Stretched over the whole panel, so the places below are panel coordinates.
  SceneObject& bar = ui::element(pannel, "TopBar", {Anchor::Stretch, {0.0f, 0.0f}, {0.0f, 0.0f}});
  TopBar top{};
  top.back = &ui::iconButton(bar, "BackButton", platform::Icon::Back, ui::ButtonStyle::Light,
                             topLeft(16.0f, -16.0f, {ui::kTouchTarget, ui::kTouchTarget}));
  // The pills follow one another 12 apart: this one ends at 96 + 230 = 326 and the coins start at
  // 338. Widening one means moving those to its right.
  top.energy = &counterText(bar, "LStextEnergy", platform::Icon::Energy, kEnergyGreen, 96.0f, 230.0f, "energy");
  // Must follow the energy counter, because the timer goes into that counter's pill.
  top.timer = &energyTimer(top.energy->object());
  top.coins = &counterText(bar, "TotalCoinsLevelSelection", platform::Icon::Coin, ui::kGold, 338.0f, 160.0f, "coins");
  top.energyStars = &counterText(bar, "TotalEnergyStarsLevelSelection", platform::Icon::Star, ui::kGold, 510.0f, 150.0f,
                                 "energy stars");
  top.lcHints = &counterText(bar, "TotalLCHintsLevelSelection", platform::Icon::HintBulb, kEnergyGreen, 672.0f, 170.0f,
                             "whole-level hints");
  top.oneUseHints = &counterText(bar, "TotalOneUseHintsLevelSelection", platform::Icon::HintBulb, ui::kMenuBlue, 854.0f,
                                 150.0f, "one-use hints");
  label(bar, "Title", "Levels", {Anchor::TopRight, {-24.0f, -16.0f}, {220.0f, ui::kTouchTarget}}, 40.0f, ui::kWhite,
        platform::HAlign::Right);
  return top;
}

// Four star images in a row (the bonus star set a little apart) over faint slots, so the row reads
// as "so many of four"; returns the four images.
std::array<SceneObject*, 4> starRow(SceneObject& parent, const std::array<std::string, 4>& names, float top, float side,
                                    float gap, bool slots) {
  // With side 64 and gap 16 the bonus gap is 32 and the width 256 + 32 + 32 = 320. The star
  // centres fall at -128, -48, 32 and 128, so the row is centred on its parent.
  const float bonusGap = gap * 2.0f;
  const float width = 4.0f * side + 2.0f * gap + bonusGap;
  float x = -width * 0.5f + side * 0.5f;
  std::array<SceneObject*, 4> stars{};
  for (size_t i = 0; i < stars.size(); ++i) {
    const Place where{Anchor::Top, {x, top}, {side, side}};
    // The slot is an object of its own, made before the star, so hiding the star leaves the faint
    // slot visible.
    if (slots) ui::icon(parent, names[i] + "Slot", platform::Icon::Star, where, kStarSlot);
    stars[i] = &ui::icon(parent, names[i], platform::Icon::Star, where, i == 3 ? kBonusGold : ui::kGold);
    // The wider step comes after the third star, just before the bonus star.
    x += side + (i == 2 ? bonusGap : gap);
  }
  return stars;
}

// Writes the cost as fixed text when the panel is built. Both info boxes use it, so the row stands
// in the same spot in each.
void costRow(SceneObject& box, int32_t cost) {
  label(box, "CostCaption", "Entry cost", topLeft(40.0f, -250.0f, {220.0f, 48.0f}), ui::kBodyPx, ui::kMutedInk);
  ui::icon(box, "CostIcon", platform::Icon::Energy, topLeft(380.0f, -254.0f, {40.0f, 40.0f}), kEnergyGreen);
  label(box, "Cost", std::to_string(cost), topLeft(424.0f, -250.0f, {68.0f, 48.0f}), 32.0f, ui::kInk,
        platform::HAlign::Right);
}

// Builds two boxes for the same place, one for a level completed before and one for a level not
// completed yet. The opener and the locks both get references to the boxes; the number labels go
// to the locks, the best time and the stars to the opener.
void buildInfoBoxes(SceneObject& pannel, progression::LevelOpener& opener, progression::LockOrUnlockLevels& locks) {
  SceneObject& played = ui::card(pannel, "LevelPlayedInfoBox", kInfoPlace);
  UiText& playedLabel =
      label(played, "LevelNumberPlayedLevel", "Level 1", {Anchor::Top, {0.0f, -20.0f}, {480.0f, 56.0f}}, 40.0f,
            ui::kInk, platform::HAlign::Center);
  // The order of the names is the order of the returned images, on which the assignments to the
  // opener below depend.
  const auto stars = starRow(played, {"OneStar", "TwoStar", "ThreeStar", "BonusStar"}, -88.0f, 64.0f, 16.0f, true);
  label(played, "BestTimeCaption", "Best time", topLeft(40.0f, -176.0f, {220.0f, 48.0f}), ui::kBodyPx, ui::kMutedInk);
  UiText& bestTime = label(played, "BestTimeDisp", "00:00", topLeft(280.0f, -176.0f, {212.0f, 48.0f}), 36.0f, ui::kInk,
                           platform::HAlign::Right);
  // The two boxes show different costs: this one is for a level already completed, the other for
  // one never completed.
  costRow(played, progression::kCostCompletedBefore);

  SceneObject& notPlayed = ui::card(pannel, "LevelNotPlayedInfoBox", kInfoPlace);
  UiText& notPlayedLabel =
      label(notPlayed, "LevelNumberUnplayedLevel", "Level 1", {Anchor::Top, {0.0f, -20.0f}, {480.0f, 56.0f}}, 40.0f,
            ui::kInk, platform::HAlign::Center);
  label(notPlayed, "NewLevelCaption", "Not completed yet", {Anchor::Top, {0.0f, -100.0f}, {452.0f, 44.0f}}, ui::kBodyPx,
        ui::kMutedInk, platform::HAlign::Center);
  label(notPlayed, "NewLevelHint", "Finish it to open the next level.", {Anchor::Top, {0.0f, -150.0f}, {452.0f, 40.0f}},
        ui::kSmallPx, ui::kMutedInk, platform::HAlign::Center);
  costRow(notPlayed, progression::kCostNeverCompleted);

  // The stars are hidden one by one as well, so showing the box alone reveals empty slots and no
  // stars from another level.
  for (SceneObject* hidden : {&played, &notPlayed, stars[0], stars[1], stars[2], stars[3]}) setShown(*hidden, false);
  // The opener and the locks must refer to the same box, or one would hide a box that the other
  // did not show.
  opener.LevelPlayedInfoBox = locks.LevelPlayedInfoBox = played.ref();
  opener.LevelNotPlayedInfoBox = locks.LevelNotPlayedInfoBox = notPlayed.ref();
  locks.LevelNumberPlayedLevel = &playedLabel;
  locks.LevelNumberUnplayedLevel = &notPlayedLabel;
  opener.BestTimeDisp = &bestTime;
  opener.OneStar = stars[0]->ref();
  opener.TwoStar = stars[1]->ref();
  opener.ThreeStar = stars[2]->ref();
  opener.BonusStar = stars[3]->ref();
}

// The offer to pay with energy stars, and the notice when there are too few. Both start hidden.
void buildEnergyStarOffer(SceneObject& pannel, progression::LevelOpener& opener, progression::LockOrUnlockLevels& locks,
                          progression::EnergyManager& energy) {
  SceneObject& box = ui::card(pannel, "UseStarBox", kInfoPlace);
  label(box, "Title", "Not enough energy", {Anchor::Top, {0.0f, -20.0f}, {480.0f, 52.0f}}, 36.0f, ui::kInk,
        platform::HAlign::Center);
  ui::icon(box, "EnergyIcon", platform::Icon::Energy, topLeft(40.0f, -88.0f, {40.0f, 40.0f}), kEnergyGreen);
  // The energy manager's own two texts live in this box; the pill in the top bar has separate
  // texts, which go to the energy mirror.
  energy.textEnergy = &label(box, "textEnergy", "", topLeft(88.0f, -84.0f, {96.0f, 48.0f}), 32.0f);
  label(box, "NextCaption", "+10 in", topLeft(200.0f, -84.0f, {150.0f, 48.0f}), ui::kBodyPx, ui::kMutedInk,
        platform::HAlign::Right);
  energy.textTimer = &label(box, "textTimer", "", topLeft(362.0f, -84.0f, {130.0f, 48.0f}), 32.0f);
  // The 3 is plain text here and on the button below, not taken from a constant, so a new price
  // has to be changed in both.
  label(box, "Offer", "Open this level with 3 energy stars?", {Anchor::Top, {0.0f, -144.0f}, {452.0f, 44.0f}});
  label(box, "BalanceCaption", "You have", topLeft(120.0f, -196.0f, {150.0f, 44.0f}), ui::kBodyPx, ui::kMutedInk,
        platform::HAlign::Right);
  ui::icon(box, "BalanceIcon", platform::Icon::Star, topLeft(282.0f, -198.0f, {40.0f, 40.0f}), ui::kGold);
  // Sits on the box, so it is hidden and shown along with it.
  auto& balance = box.addComponent<progression::EnergyStarManager>();
  balance.TotalEnergyStarDisp =
      &label(box, "TotalEnergyStarDisp", "", topLeft(330.0f, -196.0f, {100.0f, 44.0f}), 32.0f);
  SceneObject& use = ui::button(box, "UseStarButton", "Use 3 stars", ui::ButtonStyle::Gold,
                                {Anchor::Top, {0.0f, -250.0f}, {300.0f, ui::kTouchTarget}}, platform::Icon::Star);
  // The method is given as a string, so renaming it in the opener means changing it here too.
  ui::bindClick(use, opener, "OpenLevelWithEnergyStar");

  SceneObject& notice =
      ui::card(pannel, "NotEnoughStars", {Anchor::TopLeft, {kInfoLeft, kInfoTop}, {kInfoSize.x, 200.0f}});
  label(notice, "Title", "Not enough energy stars", {Anchor::Top, {0.0f, -24.0f}, {480.0f, 52.0f}}, 36.0f, ui::kInk,
        platform::HAlign::Center);
  // The minutes come from the constant by whole-number division, so 600 seconds reads 10 while 90
  // would read 1. The +10 is plain text.
  const std::string refill =
      "Energy refills by itself: +10 every " + std::to_string(kEnergyRestoreSeconds / 60) + " minutes.";
  label(notice, "Refill", refill, {Anchor::Top, {0.0f, -100.0f}, {460.0f, 44.0f}}, ui::kBodyPx, ui::kMutedInk,
        platform::HAlign::Center);

  setShown(box, false);
  setShown(notice, false);
  // Both components get the box and the notice, as with the info boxes, so either can hide them.
  opener.UseStarBox = locks.UseStarBox = box.ref();
  opener.NotEnoughStars = locks.NotEnoughStars = notice.ref();
}

// One button: its number, a lock while it is not interactable, the level's best stars under it.
void buildLevelButton(SceneObject& grid, int level, progression::LevelOpener& opener,
                      progression::LockOrUnlockLevels& locks) {
  // Levels count from 1, columns and rows from 0. Level 7 gives column 1 and row 1, so its button
  // stands at x = 26 + 128 = 154 and y = -14 - 116 = -130.
  const int column = (level - 1) % kGridColumns;
  const int row = (level - 1) / kGridColumns;
  const glm::vec2 at{26.0f + kGridPitch.x * static_cast<float>(column),
                     -14.0f - kGridPitch.y * static_cast<float>(row)};
  const std::string name = "Level_" + std::to_string(level);
  SceneObject& button = ui::button(grid, name + "_Button", std::to_string(level), ui::ButtonStyle::Menu,
                                   topLeft(at.x, at.y, {kLevelButtonSide, kLevelButtonSide}));
  // Binds a separate method for each level, such as Level_7_Selected, so the opener needs one for
  // every number up to kLevelCount.
  ui::bindClick(button, opener, name + "_Selected");
  auto& look = button.addComponent<progression::LevelButtonLook>();
  look.level = level;
  look.button = button.getComponent<platform::UiButton>();
  look.lockIcon =
      ui::icon(button, "Lock", platform::Icon::Lock, {Anchor::TopRight, {-5.0f, -5.0f}, {24.0f, 24.0f}}).ref();
  // Takes the text that ui::button() made under the name "Label", so that the look can reach the
  // number as well as the lock.
  look.number = button.findChild("Label")->ref();

  // A child of the grid, not of the button, placed 4 below the button's lower edge: for level 7 at
  // -130 - 88 - 4 = -222.
  SceneObject& stars = ui::element(grid, name + "_Stars",
                                   topLeft(at.x, at.y - kLevelButtonSide - 4.0f, {kLevelButtonSide, kButtonStarSide}));
  // Four stars of 18, two gaps of 4 and the bonus gap of 8 add up to 88, exactly the button's
  // width. Changing one of these sizes breaks that fit.
  const auto images = starRow(stars, {"Star1", "Star2", "Star3", "Star4"}, 0.0f, kButtonStarSide, kStarGap, false);
  for (size_t i = 0; i < images.size(); ++i) look.stars[i] = images[i]->ref();

  // Every level but the first starts locked; the lock checks only ever open buttons.
  if (level >= 2) {
    look.button->setInteractable(false);
    // The list leaves out level 1, so level 2 is entry 0. It needs room for kLevelCount - 1
    // buttons.
    locks.LevelButtons[static_cast<size_t>(level - 2)] = look.button.get();
  }
}

void buildGrid(SceneObject& pannel, progression::LevelOpener& opener, progression::LockOrUnlockLevels& locks) {
  // At 600 high the card holds five rows: the fifth ends at 14 + 4 * 116 + 110 = 588. More than 25
  // levels would need a taller card or a smaller pitch.
  SceneObject& grid = ui::card(pannel, "LevelGrid", topLeft(32.0f, -104.0f, {660.0f, 600.0f}), ui::kMenuBlueDark);
  for (int level = 1; level <= state::kLevelCount; ++level) buildLevelButton(grid, level, opener, locks);
}

// Two buttons that unlock or lock the levels for testing, built just when the engine's devTools
// option is on. Their widths and the space between them, 256 + 20 + 256, fill the 532 of the info
// column.
void buildDevTools(SceneObject& pannel) {
  SceneObject& tools = ui::element(pannel, "TestUnlockLevels", topLeft(kInfoLeft, -640.0f, {kInfoSize.x, 64.0f}));
  auto& aid = tools.addComponent<progression::TestUnlockLevels>();
  ui::bindClick(
      ui::button(tools, "UnlockAllLevels", "Unlock all", ui::ButtonStyle::Light, topLeft(0.0f, 0.0f, {256.0f, 64.0f})),
      aid, "UnlockAllLevels");
  ui::bindClick(
      ui::button(tools, "LockAllLevels", "Lock all", ui::ButtonStyle::Light, topLeft(276.0f, 0.0f, {256.0f, 64.0f})),
      aid, "LockAllLevels");
}

// Returns the loading panel and hands back its tip text and maze preview through the two reference
// parameters, since the caller fills both later.
SceneObject& buildLoadingPannel(SceneObject& pannel, UiText*& tipText, maze::LoadingMazePreview*& preview) {
  SceneObject& loading = ui::panel(pannel, "LodaingPannel");
  loading.addComponent<platform::UiImage>().color = ui::kMenuBlueDark;  // covers the scene being left
  label(loading, "Title", "Loading...", {Anchor::Top, {0.0f, -56.0f}, {600.0f, 72.0f}}, ui::kTitlePx, ui::kWhite,
        platform::HAlign::Center);
  preview = &ui::element(loading, "MazePreview", {Anchor::Center, {0.0f, 36.0f}, {330.0f, 330.0f}})
                 .addComponent<maze::LoadingMazePreview>();
  // The picture is for show, so it must not catch clicks or touches.
  preview->raycastTarget = false;
  // Made directly rather than with label(), which would turn wrapping off; a tip may need more
  // than one line. It stays empty until someone with the returned pointer sets it.
  UiText& tip =
      *ui::text(loading, "TipText", "", {Anchor::Bottom, {0.0f, 80.0f}, {1000.0f, 120.0f}}, ui::kBodyPx, ui::kWhite)
           .getComponent<UiText>();
  tip.bestFit = true;
  tipText = &tip;
  // Being a child of the selection panel, it can be seen just while that panel is shown too.
  setShown(loading, false);
  return loading;
}

// Takes the first camera found under each root and returns the first of these that carries the
// main camera tag. The result is null when there is none, so callers must allow for that.
platform::SceneObject* findMainCamera(const platform::World& world) {
  for (SceneObject* root : world.roots()) {
    if (auto* camera = root->findComponentInChildren<platform::Camera>();
        camera && camera->object().tag() == platform::Camera::kMainCameraTag) {
      return &camera->object();
    }
  }
  return nullptr;
}

// The leaderboard buttons stand left and right of the play control.
void addLeaderboardButtons(SceneObject& pannel, progression::LevelOpener& opener,
                           cloud::LeaderboardsButton* allBoards) {
  // A button passed in by the caller is used as it is; without one, the panel gets its own at the
  // left edge of the info column.
  if (!allBoards) allBoards = &addAllBoardsButton(pannel, kInfoLeft, kPlayTop);
  // Subtracting the button's side lines its right edge up with that of the info column.
  addLevelLeaderboardButtons(pannel, opener, *allBoards, kInfoLeft + kInfoSize.x - kLeaderboardButtonSide, kPlayTop);
}

}  // namespace

// Both mainCamera and allBoards may be null: without a camera there is no flight, and without a
// board button one is made. The order of the steps matters, since later sections write into
// components that earlier ones created.
LevelSelectionPannel buildLevelSelectionPannel(platform::Engine& engine, SceneObject& canvas, SceneObject* mainCamera,
                                               cloud::LeaderboardsButton* allBoards) {
  platform::World& world = engine.world();
  LevelSelectionPannel parts;

  // A separate object in the world, not a child of the panel. A hidden object's components get no
  // frame steps, so on the panel the energy refill would stand still whenever the panel is closed.
  SceneObject& energyObject = world.create("EnergyManager");
  auto& energy = energyObject.addComponent<progression::EnergyManager>();
  energy.maxEnergy = kMaxEnergy;
  energy.restoreDuration = kEnergyRestoreSeconds;
  parts.energyManager = &energy;

  // Comes before the panel, so that the click sound is already there for whatever looks it up
  // through its parents.
  ensureClickSource(canvas);
  SceneObject& pannel = ui::panel(canvas, "LevelSelectionPannel", true);
  // The opener and the locks must exist before the sections below, which bind clicks to them and
  // fill their fields.
  auto& opener = pannel.addComponent<progression::LevelOpener>();
  auto& locks = pannel.addComponent<progression::LockOrUnlockLevels>();
  opener.EnergyManager = &energy;
  opener.LockOrUnlockLevels = &locks;

  addPannelAnimations(pannel);
  const TopBar top = buildTopBar(pannel);
  buildGrid(pannel, opener, locks);
  buildInfoBoxes(pannel, opener, locks);
  // Centred under the info boxes: 716 + (532 - 300) / 2 = 832.
  SceneObject& play =
      ui::button(pannel, "LevelOpenerButton", "Play", ui::ButtonStyle::Play,
                 topLeft(kInfoLeft + (kInfoSize.x - 300.0f) * 0.5f, kPlayTop, {300.0f, 88.0f}), platform::Icon::Play);
  ui::bindClick(play, opener, "OpenLevel");
  // Hidden at first; the opener receives the reference through which it can be shown.
  setShown(play, false);
  opener.LevelOpenerButton = play.ref();
  addLeaderboardButtons(pannel, opener, allBoards);
  // Also gives the energy manager its two texts, which is why it takes that component as well.
  buildEnergyStarOffer(pannel, opener, locks, energy);
  if (engine.options().devTools) buildDevTools(pannel);
  // The last child added to the panel, after the controls it has to cover while a level loads.
  parts.lodaingPannel = &buildLoadingPannel(pannel, parts.tipText, parts.mazePreview);
  opener.LodaingPannel = parts.lodaingPannel->ref();

  // Without a camera the opener's MainCameraAnim is left unset.
  if (mainCamera) {
    addPlayLevelFlight(*mainCamera);
    opener.MainCameraAnim = mainCamera->getComponent<platform::Animator>();
  }

  // Sits on the panel itself, so it works when the panel is shown, unlike the energy mirror below.
  auto& counters = pannel.addComponent<progression::LevelSelectionCounters>();
  counters.TotalCoins = top.coins;
  counters.TotalEnergyStars = top.energyStars;
  counters.TotalLCHints = top.lcHints;
  counters.TotalOneUseHints = top.oneUseHints;

  // Also an object of its own outside the panel, so hiding the panel does not switch it off. It
  // gets a reference to the panel along with the two energy texts of the top bar.
  auto& mirror = world.create("LevelSelectionShopEnergyLevelManager")
                     .addComponent<progression::LevelSelectionShopEnergyLevelManager>();
  mirror.LSelectionP = pannel.ref();
  mirror.LStextEnergy = top.energy;
  mirror.LStextTimer = top.timer;

  // Done last, when the sections are built and wired, so the panel is complete the first time it
  // is shown.
  setShown(pannel, false);
  parts.pannel = &pannel;
  parts.levelOpener = &opener;
  parts.lockOrUnlockLevels = &locks;
  parts.energyMirror = &mirror;
  parts.backButton = top.back;
  parts.totalCoins = top.coins;
  parts.totalEnergyStars = top.energyStars;
  parts.totalLCHints = top.lcHints;
  parts.totalOneUseHints = top.oneUseHints;
  return parts;
}

void addLevelSelectionPannel(LevelContext& context, const std::vector<glm::ivec2>& mazeSizes) {
  // Searches the scene just when no earlier builder recorded a camera. The result may still be
  // null, which the panel builder accepts.
  if (!context.mainCamera) context.mainCamera = findMainCamera(context.engine.world());
  // Uses the canvas made by earlier builders if there is one, so the level keeps a single
  // interface canvas.
  if (!context.canvas) context.canvas = &ui::canvas(context.engine.world(), std::string(state::kLevelCanvas));
  const LevelSelectionPannel parts = buildLevelSelectionPannel(context.engine, *context.canvas, context.mainCamera);
  // Later builders reach the panel through these fields, so this has to run before any builder
  // that reads them.
  context.levelSelectionPannel = parts.pannel;
  context.levelOpener = parts.levelOpener;
  context.lodaingPannel = parts.lodaingPannel;
  context.tipText = parts.tipText;
  // The sizes come from the caller of buildLevelScene(), whose default is an empty list, so the
  // preview may get no sizes at all.
  parts.mazePreview->mazeSizes = mazeSizes;
}

}  // namespace mz::scenes
