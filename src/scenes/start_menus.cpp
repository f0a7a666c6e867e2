/*
 * Builds the start scene's menus on one canvas and wires them to a StartSceneNav, whose methods
 * the buttons call by name. Helpers build one panel each, leave it hidden, and return pointers to
 * the parts that others need. buildStartMenus() runs them first, then binds the clicks and gives
 * the navigation its panels, animators and counter texts, so showing and hiding is left to the
 * navigation. The level selection is built elsewhere: connectStartLevelSelection() joins it to the
 * same navigation afterwards, using the StartMenus that buildStartMenus() returned.
 */
#include "scenes/start_menus.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "cloud/leaderboards_button.h"
#include "platform/anim/animator.h"
#include "platform/anim/clip.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/ui/ui_back_button.h"
#include "platform/ui/ui_builder.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "scenes/how_to_play.h"
#include "scenes/level_selection_panel.h"
#include "scenes/level_ui.h"
#include "scenes/settings_panels.h"
#include "scenes/shop_panel.h"
#include "startscene/game_links.h"
#include "startscene/loading_pannel_tip.h"
#include "startscene/share_on_social_media.h"
#include "startscene/start_scene_nav.h"
#include "state/pref_keys.h"
#include "state/scene_names.h"

namespace mz::scenes {

namespace {

namespace ui = platform::ui;
using platform::Animator;
using platform::Icon;
using platform::SceneObject;
using platform::UiText;
using startscene::StartSceneNav;
using ui::Anchor;
using ui::ButtonStyle;
using ui::Place;

// Half-transparent, for the copy of the game's name drawn a few units right of and below the white
// one.
constexpr platform::Color kShadow{0.08f, 0.16f, 0.30f, 0.55f};
// Slightly see-through, behind the white text of the message bar and of the round buttons' labels.
constexpr platform::Color kBarBlue{0.12f, 0.27f, 0.50f, 0.94f};

constexpr const char* kInfoText =
    "Mazeline: twenty-five mazes against the clock.\n"
    "Every maze is new each time you play it.";

// Offsets count upwards, so a place below the top edge has a negative y: topLeft(24, -24, size)
// lies 24 in from the left and 24 down.
Place topLeft(float x, float y, glm::vec2 size) { return {Anchor::TopLeft, {x, y}, size}; }

// The object must carry a UiText, as the component pointer is dereferenced without a check.
UiText& textOf(SceneObject& object) { return *object.getComponent<UiText>(); }

// A one-line text that shrinks rather than overflow.
UiText& line(SceneObject& parent, std::string name, std::string_view content, const Place& where, float pixelSize,
             platform::Color color) {
  UiText& t = textOf(ui::text(parent, std::move(name), content, where, pixelSize, color));
  t.wrap = false;
  t.bestFit = true;
  return t;
}

// The names of a panel's two animator states. They are views, so the text behind them has to
// outlive the call; the callers here pass the state:: constants.
struct PanelStates {
  std::string_view entry;
  std::string_view exit;
};

// An animated, hidden panel: it plays its entry state whenever it is shown, and the navigation
// starts its exit state. With a `card`, the dimmed panel only fades and the card slides.
SceneObject& animatedPanel(SceneObject& parent, std::string name, PanelStates states, std::string_view card, bool dim,
                           Animator*& animator) {
  SceneObject& panel = ui::panel(parent, std::move(name), dim);
  // `animator` is an out parameter, as the return value is already the panel: callers pass a field
  // of their parts struct. An empty `card` stands for a panel without a sliding card, as in
  // buildStartPannel().
  animator = &addPanelAnimator(panel, card, states.entry, states.exit);
  animator->setDefaultState(std::string(states.entry));
  panel.setActive(false);
  return panel;
}

// A centred card on a dimmed, animated panel, titled `heading`, with a back button at its top left.
struct CardPanel {
  // Plain pointers to objects of the scene, which this struct does not own. buildStartMenus()
  // hands them on to the navigation and the click bindings.
  SceneObject* panel;
  SceneObject* card;
  SceneObject* back;
  Animator* animator;
};
CardPanel cardPanel(SceneObject& canvas, const std::string& name, PanelStates states, const std::string& cardName,
                    std::string_view heading, glm::vec2 size) {
  CardPanel parts{};
  // The animator is given the card's name before the card exists, so the card made next must get
  // the same `cardName` for the slide to find it. This call also fills parts.animator through the
  // reference.
  parts.panel = &animatedPanel(canvas, name, states, cardName, true, parts.animator);
  parts.card = &ui::card(*parts.panel, cardName, {Anchor::Center, {0.0f, 0.0f}, size});
  ui::title(*parts.card, "Title", heading);
  // The button is named after its panel, for example "HelpBackButton" for "Help". It gets its
  // click handler later, in buildStartMenus().
  parts.back = &ui::iconButton(*parts.card, name + "BackButton", Icon::Back, ButtonStyle::Light,
                               topLeft(ui::kGap, -ui::kGap, {ui::kTouchTarget, ui::kTouchTarget}));
  return parts;
}

// The overlay of the intro: an opaque curtain that lifts once the camera has begun to fly, and the
// game's name that pops up and fades before the start panel comes.
void addIntroAnimation(SceneObject& intro) {
  using platform::AnimProperty;
  using platform::Interpolation;
  // Tracks find their targets by name among the panel's children, so "Curtain" and "IntroTitle"
  // must match the names buildIntro() gives.
  std::vector<platform::Track> tracks;
  // The curtain stays opaque until 1.2 s, then fades evenly to nothing at 2.2 s, so it is half
  // gone at 1.7 s. The second key holds it: without it the fade would already begin at 0 s.
  tracks.push_back(
      {{"Curtain", AnimProperty::Opacity, true},
       Interpolation::Linear,
       {platform::opacityKey(0.0f, 1.0f), platform::opacityKey(1.2f, 1.0f), platform::opacityKey(2.2f, 0.0f)}});
  // The title grows from 0.7 to slightly too large, 1.06 at 0.7 s, and settles at its true size at
  // 1 s. The track moves the parent, so shadow, name and tagline pop up as one.
  tracks.push_back({{"IntroTitle", AnimProperty::Scale, true},
                    Interpolation::Smooth,
                    {platform::vectorKey(0.0f, glm::vec3(0.7f)), platform::vectorKey(0.7f, glm::vec3(1.06f)),
                     platform::vectorKey(1.0f, glm::vec3(1.0f))}});
  // Faded in by 0.5 s, held until 3.8 s and gone at 4.4 s. That last key is also the clip's
  // length, so move the two together, and keep them before the menu's arrival at 4.55 s.
  tracks.push_back({{"IntroTitle", AnimProperty::Opacity, true},
                    Interpolation::Linear,
                    {platform::opacityKey(0.0f, 0.0f), platform::opacityKey(0.5f, 1.0f),
                     platform::opacityKey(3.8f, 1.0f), platform::opacityKey(4.4f, 0.0f)}});
  auto& animator = intro.addComponent<Animator>();
  animator.addState(std::string(state::kEntryStartIntroPannelAnim),
                    std::make_shared<platform::Clip>(4.4f, false, std::move(tracks)));
  animator.setDefaultState(std::string(state::kEntryStartIntroPannelAnim));
}

// The curtain is made before the title, and the shadow before the name, so that the later one lies
// on top.
SceneObject& buildIntro(SceneObject& canvas) {
  SceneObject& intro = ui::panel(canvas, "StartIntroPannel");
  ui::image(intro, "Curtain", {Anchor::Stretch, {0.0f, 0.0f}, {0.0f, 0.0f}}, ui::kMenuBlueDark);
  SceneObject& title = ui::element(intro, "IntroTitle", {Anchor::Center, {0.0f, 40.0f}, {900.0f, 200.0f}});
  line(title, "Shadow", "Mazeline", {Anchor::Center, {4.0f, 16.0f}, {900.0f, 140.0f}}, 120.0f, kShadow);
  line(title, "Name", "Mazeline", {Anchor::Center, {0.0f, 20.0f}, {900.0f, 140.0f}}, 120.0f, ui::kWhite);
  line(title, "Tagline", "Find the way out. Fast.", {Anchor::Bottom, {0.0f, 0.0f}, {900.0f, 48.0f}}, 32.0f, ui::kWhite);
  addIntroAnimation(intro);
  intro.setActive(false);
  return intro;
}

// A coin or energy-star pill whose value text carries `textName`.
UiText& counter(SceneObject& parent, const std::string& textName, Icon icon, int32_t value, const Place& where) {
  SceneObject& pill = ui::counter(parent, textName + "Counter", icon, std::to_string(value), where, ui::kGold);
  // ui::counter() calls its text child "Value", so the lookup has to come before the renaming. The
  // new name, such as "TotalCoinsStart", tells the counters' texts apart.
  SceneObject& text = *pill.findChild("Value");
  text.setName(textName);
  return textOf(text);
}

// What the start panel's builder leaves for bindStartPannel() and buildStartMenus() to connect.
struct StartPannelParts {
  SceneObject* pannel;
  Animator* animator;
  SceneObject* exit;
  SceneObject* play;
  UiText* coins;
  UiText* energyStars;
  UiText* shareMessage;               // where the last share went
  std::array<SceneObject*, 6> round;  // shop, settings, help, info, leaderboards, share
};

StartPannelParts buildStartPannel(SceneObject& canvas, const platform::PrefStore& prefs) {
  StartPannelParts parts{};
  SceneObject& pannel = animatedPanel(
      canvas, "StartPannel", {state::kEntryStartPannelAnim, state::kExitStartPannelAnim}, "", false, parts.animator);
  parts.pannel = &pannel;
  line(pannel, "TitleShadow", "Mazeline", {Anchor::Top, {4.0f, -30.0f}, {900.0f, 120.0f}}, 96.0f, kShadow);
  line(pannel, "Title", "Mazeline", {Anchor::Top, {0.0f, -24.0f}, {900.0f, 120.0f}}, 96.0f, ui::kWhite);

  parts.exit =
      &ui::iconButton(pannel, "ExitButton", Icon::Close, ButtonStyle::Danger, topLeft(24.0f, -24.0f, {72.0f, 72.0f}));
  // The stored totals are read once, while building; the navigation gets the text pointers for
  // later changes. This pill covers 24 to 174 from the right edge and the coins' pill 190 to 380,
  // a gap of 16, so widening this one means moving the other.
  parts.energyStars = &counter(pannel, "TotalEnergyStarsStart", Icon::Star, prefs.getInt(state::kTotalEnergyStars),
                               {Anchor::TopRight, {-24.0f, -28.0f}, {150.0f, ui::kTouchTarget}});
  parts.coins = &counter(pannel, "TotalCoinsStart", Icon::Coin, prefs.getInt(state::kTotalCoins),
                         {Anchor::TopRight, {-190.0f, -28.0f}, {190.0f, ui::kTouchTarget}});

  parts.play = &ui::button(pannel, "PlayButton", "Play", ButtonStyle::Play,
                           {Anchor::Center, {0.0f, 20.0f}, {360.0f, 112.0f}}, Icon::Play);
  // "Label" is the text child that ui::button() makes; it is enlarged to suit the 112 high button.
  textOf(*parts.play->findChild("Label")).pixelSize = 44.0f;

  struct Round {
    const char* name;
    Icon icon;
    ButtonStyle style;
    const char* label;
  };
  // The order fixes the indices of parts.round: bindStartPannel() and buildStartMenus() pick the
  // buttons by number, so moving an entry here would give it another button's action.
  constexpr std::array<Round, 6> kRound = {{{"ShopButton", Icon::Shop, ButtonStyle::Gold, "Shop"},
                                            {"SettingsButton", Icon::Settings, ButtonStyle::Menu, "Settings"},
                                            {"HelpButton", Icon::Help, ButtonStyle::Menu, "Help"},
                                            {"InfoButton", Icon::Info, ButtonStyle::Menu, "About"},
                                            {"LeaderboardsButton", Icon::Leaderboard, ButtonStyle::Menu, "Rankings"},
                                            {"ShareButton", Icon::Share, ButtonStyle::Menu, "Share"}}};
  constexpr float kPitch = 132.0f;
  for (size_t i = 0; i < kRound.size(); ++i) {
    // Centres the row: 2.5 is half of the five steps between six buttons, giving x from -330 to
    // 330. Another number of buttons needs another middle. At a pitch of 132, the 92 wide buttons
    // stand 40 apart and their 120 wide labels 12 apart.
    const float x = (static_cast<float>(i) - 2.5f) * kPitch;
    parts.round[i] = &ui::iconButton(pannel, kRound[i].name, kRound[i].icon, kRound[i].style,
                                     {Anchor::Center, {x, -140.0f}, {92.0f, 92.0f}});
    SceneObject& tag = ui::card(pannel, std::string(kRound[i].name) + "Label",
                                {Anchor::Center, {x, -214.0f}, {120.0f, 36.0f}}, kBarBlue);
    // The label is only a plate for text, so it is kept from catching the pointer.
    tag.getComponent<platform::UiImage>()->raycastTarget = false;
    // With Anchor::Stretch the size is a difference from the parent's, so -12 leaves 6 free at
    // either side.
    line(tag, "Text", kRound[i].label, {Anchor::Stretch, {0.0f, 0.0f}, {-12.0f, 0.0f}}, ui::kSmallPx, ui::kWhite);
  }
  // Empty until the share component, which is given this text in bindStartPannel(), has something
  // to report.
  parts.shareMessage =
      &line(pannel, "ShareMessage", "", {Anchor::Bottom, {0.0f, 24.0f}, {1100.0f, 40.0f}}, ui::kSmallPx, ui::kWhite);
  return parts;
}

// Takes the navigation because it binds its own two buttons, so the navigation must exist first.
SceneObject& buildExitBox(SceneObject& canvas, StartSceneNav& nav) {
  SceneObject& box = ui::panel(canvas, "ExitConfirmationBox", true);
  SceneObject& card = ui::card(box, "ExitCard", {Anchor::Center, {0.0f, 0.0f}, {600.0f, 300.0f}});
  ui::title(card, "Title", "Leave the maze?");
  line(card, "Question", "Do you want to quit Mazeline?", {Anchor::Top, {0.0f, -110.0f}, {520.0f, 48.0f}}, ui::kBodyPx,
       ui::kMutedInk);
  SceneObject& yes = ui::button(card, "ExitYesButton", "Quit", ButtonStyle::Danger,
                                {Anchor::BottomLeft, {ui::kPadding, ui::kPadding}, {260.0f, 72.0f}}, Icon::Close);
  SceneObject& no = ui::button(card, "ExitNoButton", "Stay", ButtonStyle::Play,
                               {Anchor::BottomRight, {-ui::kPadding, ui::kPadding}, {260.0f, 72.0f}}, Icon::Play);
  ui::bindClick(yes, nav, "ExitYesPressed");
  // Marked as the box's back button, so going back means staying in the game and not quitting.
  ui::bindClick(platform::markBack(no), nav, "ExitNoPressed");
  // Entry and exit are played by the navigation, each time the box is asked for.
  addPanelAnimator(box, "ExitCard", state::kExitBoxEntryAnim, state::kExitBoxExitAnim);
  box.setActive(false);
  return box;
}

// The card takes the how-to-play size because the two howToPlay calls below lay out its contents.
CardPanel buildHelp(SceneObject& canvas) {
  CardPanel help = cardPanel(canvas, "Help", {state::kEntryHelpPannelAnim, state::kExitHelpPannelAnim}, "HelpCard",
                             "How to play", kHowToPlayCardSize);
  howToPlayText(*help.card);
  howToPlayGamepad(*help.card);
  return help;
}

struct InfoParts {
  CardPanel panel;
  SceneObject* developerPage;
  SceneObject* privacyPolicy;
};

InfoParts buildInfo(SceneObject& canvas) {
  // The two buttons sit on the card, so they stay null until the card has been made.
  InfoParts info{cardPanel(canvas, "Info", {state::kEntryInfoPannelAnim, state::kExitInfoPannelAnim}, "InfoCard",
                           "About Mazeline", {760.0f, 440.0f}),
                 nullptr, nullptr};
  SceneObject& card = *info.panel.card;
  SceneObject& body =
      ui::text(card, "InfoText", kInfoText, {Anchor::Top, {0.0f, -110.0f}, {660.0f, 120.0f}}, ui::kBodyPx, ui::kInk);
  // Not made with line(), which would switch wrapping off; here the text spans several lines and
  // shrinks to fit its box of 660 by 120.
  textOf(body).bestFit = true;
  // Two buttons of 320 and 16 extra at each side leave 88 of the card's 760, less twice kPadding,
  // as the gap between them.
  info.developerPage = &ui::button(card, "DeveloperPageButton", "More games", ButtonStyle::Menu,
                                   {Anchor::BottomLeft, {ui::kPadding + 16.0f, 40.0f}, {320.0f, 72.0f}}, Icon::Play);
  info.privacyPolicy = &ui::button(card, "PrivacyPolicyButton", "Privacy policy", ButtonStyle::Light,
                                   {Anchor::BottomRight, {-ui::kPadding - 16.0f, 40.0f}, {320.0f, 72.0f}}, Icon::Info);
  info.privacyPolicy->getComponent<platform::UiImage>()->color = ui::kCardEdge;  // a light button on a light card
  return info;
}

// The shop's frame; its tabs, preview and items are buildShopContents()'s.
CardPanel buildShop(SceneObject& canvas) {
  // Left empty for now: the contents also need the message bar, which buildStartMenus() makes
  // later.
  return cardPanel(canvas, "ShopPannel", {state::kEntryShopPannelAnim, state::kExitShopPannelAnim}, "ShopCard", "Shop",
                   {1200.0f, 660.0f});
}

// The bar along the bottom that reports shop results; its text is the first among its children.
SceneObject& buildMessageBar(SceneObject& canvas) {
  SceneObject& bar =
      ui::card(canvas, "NotificationPopupBar", {Anchor::Bottom, {0.0f, 24.0f}, {820.0f, 76.0f}}, kBarBlue);
  // The bar is kept in front of the panels, so it must let clicks through to the buttons beneath
  // it.
  bar.getComponent<platform::UiImage>()->raycastTarget = false;
  line(bar, "NotificationText", "", {Anchor::Stretch, {0.0f, 0.0f}, {-48.0f, 0.0f}}, 30.0f, ui::kWhite);
  bar.setActive(false);
  return bar;
}

// Shown only while a shared screenshot is taken: a challenge banner across the top.
SceneObject& buildShareOverlay(SceneObject& canvas) {
  SceneObject& overlay = ui::panel(canvas, "Panel_share");
  SceneObject& banner = ui::card(overlay, "ShareBanner", {Anchor::Bottom, {0.0f, 24.0f}, {900.0f, 96.0f}}, ui::kGold);
  banner.getComponent<platform::UiImage>()->raycastTarget = false;
  line(banner, "ShareText", "Can you beat my time in Mazeline?", {Anchor::Stretch, {0.0f, 0.0f}, {-48.0f, 0.0f}}, 36.0f,
       ui::kInk);
  overlay.setActive(false);
  return overlay;
}

// Handlers are given by method name, so renaming a method of the navigation or the share component
// means changing its string here too.
void bindStartPannel(const StartPannelParts& start, StartSceneNav& nav, startscene::ShareOnSocialMedia& share) {
  ui::bindClick(*start.exit, nav, "ExitButtonPressed");
  ui::bindClick(*start.play, nav, "StartToLevelPannel");
  ui::bindClick(*start.round[0], nav, "StartToShop");
  ui::bindClick(*start.round[1], nav, "StartToSettings");
  ui::bindClick(*start.round[2], nav, "StartToHelp");
  ui::bindClick(*start.round[3], nav, "StartToInfo");
  // round[4], the leaderboards, reacts to its clicks itself.
  ui::bindClick(*start.round[5], share, "ShareScore");
  share.ShareMessage = start.shareMessage;
}

}  // namespace

// `mainCamera` should carry the Animator with the menu's camera flights, as buildStartBackdrop()
// makes it, because the navigation is given that component below.
StartMenus buildStartMenus(platform::Engine& engine, SceneObject& mainCamera, const startscene::GameLinks& links) {
  platform::World& world = engine.world();
  platform::PrefStore& prefs = engine.prefs();

  StartMenus menus;
  menus.canvas = &ui::canvas(world, "Canvas");
  menus.canvas->addComponent<platform::AudioSource>().setClip("click");
  // The navigation sits on an object of its own outside the canvas, so hiding a panel does not
  // switch it off. It is made before the panels because buildExitBox() binds to it.
  auto& nav = world.create("StartSceneNav").addComponent<StartSceneNav>();
  nav.DeveloperPageUrl = links.DeveloperPageUrl;
  nav.PrivacyPolicyUrl = links.PrivacyPolicyUrl;
  menus.nav = &nav;
  auto& share = world.create("ShareOnSocialMedia").addComponent<startscene::ShareOnSocialMedia>();
  share.Link = links.StoreLink;

  SceneObject& canvas = *menus.canvas;
  // Objects made later lie over earlier ones, so the exit box, the message bar and the share
  // overlay come after the panels they must cover.
  const StartPannelParts start = buildStartPannel(canvas, prefs);
  const StartSettingsPannel settings = buildStartSettingsPannel(engine, canvas);
  const CardPanel shop = buildShop(canvas);
  const CardPanel help = buildHelp(canvas);
  const InfoParts info = buildInfo(canvas);
  SceneObject& intro = buildIntro(canvas);
  SceneObject& exitBox = buildExitBox(canvas, nav);
  SceneObject& bar = buildMessageBar(canvas);
  // Has to wait until both the shop's card and the message bar exist.
  buildShopContents(*shop.card, bar);
  SceneObject& shareOverlay = buildShareOverlay(canvas);
  share.Panel_share = shareOverlay.ref();

  bindStartPannel(start, nav, share);
  // Returned to the caller through `menus`, unlike the other round buttons, whose clicks are bound
  // here.
  menus.leaderboards = &start.round[4]->addComponent<cloud::LeaderboardsButton>();
  // Each panel's way back is marked as a back button as well as bound. The Google settings lead
  // back to the settings and the others to the start panel, whose own exit button is not marked.
  ui::bindClick(platform::markBack(*settings.backButton), nav, "SettingsToStart");
  ui::bindClick(*settings.googleSettingsButton, nav, "SettingsToGoogleSettings");
  ui::bindClick(platform::markBack(*settings.googleSettingsBackButton), nav, "GoogleSettingsToSettings");
  ui::bindClick(platform::markBack(*shop.back), nav, "ShopToStart");
  ui::bindClick(platform::markBack(*help.back), nav, "HelpToStart");
  ui::bindClick(platform::markBack(*info.panel.back), nav, "InfoToStart");
  ui::bindClick(*info.developerPage, nav, "LoadDeveloperPage");
  ui::bindClick(*info.privacyPolicy, nav, "LoadPrivacyPolicyPage");

  // Objects are handed over as ref(), components as plain pointers. The level-selection fields are
  // not filled here; connectStartLevelSelection() does that.
  nav.StartPannel = start.pannel->ref();
  nav.StartPannelAnimator = start.animator;
  nav.TotalCoinsStart = start.coins;
  nav.TotalEnergyStarsStart = start.energyStars;
  nav.SettingsPannel = settings.pannel->ref();
  nav.SettingsPannelAnimator = settings.animator;
  nav.SettingsBox = settings.settingsBox->ref();
  nav.GoogleSettingsBox = settings.googleSettingsBox->ref();
  nav.ShopPannel = shop.panel->ref();
  nav.ShopPannelAnimator = shop.animator;
  nav.Help = help.panel->ref();
  nav.HelpAnimator = help.animator;
  nav.Info = info.panel.panel->ref();
  nav.InfoAnimator = info.panel.animator;
  nav.StartIntroPannel = intro.ref();
  nav.ExitConfirmationBox = exitBox.ref();
  // Read back from the box, since buildExitBox() returns only the object and not the animator it
  // added.
  nav.ExitBoxAnimator = exitBox.getComponent<Animator>();
  nav.NotificationPopupBar = bar.ref();
  nav.MainCameraAnimator = mainCamera.getComponent<Animator>();
  // Listed from back to front, the order in which connectStartLevelSelection() raises them.
  menus.onTop = {&exitBox, &bar, &shareOverlay};
  return menus;
}

// Call it once the level selection has been built, with the menus from buildStartMenus(): it fills
// the rest of the navigation's fields and restores the stacking order.
void connectStartLevelSelection(const StartMenus& menus, const LevelSelectionPannel& levels) {
  StartSceneNav& nav = *menus.nav;
  SceneObject& pannel = *levels.pannel;
  // The same set-up as animatedPanel(), for a panel that already exists: no card name, so the
  // panel moves as a whole, and its entry state is the default. It is not hidden here.
  Animator& animator =
      addPanelAnimator(pannel, "", state::kEntryLevelSelectionPannelAnim, state::kExitLevelSelectionPannelAnim);
  animator.setDefaultState(std::string(state::kEntryLevelSelectionPannelAnim));
  nav.LevelSelectionPannel = pannel.ref();
  nav.LevelSelectionPannelAnimator = &animator;
  ui::bindClick(platform::markBack(*levels.backButton), nav, "LevelSelectionToStart");
  nav.TotalCoinsLevelSelection = levels.totalCoins;
  nav.TotalEnergyStarsLevelSelection = levels.totalEnergyStars;
  nav.TotalLCHintsLevelSelection = levels.totalLCHints;
  nav.TotalOneUseHintsLevelSelection = levels.totalOneUseHints;
  startscene::addLoadingPannelTip(*levels.lodaingPannel, *levels.tipText);
  // Each call puts its object in front of the ones before, so the share overlay ends up above the
  // bar and the bar above the exit box, with the level selection behind them.
  for (SceneObject* onTop : menus.onTop) bringToFront(*onTop);
}

}  // namespace mz::scenes
