/*
 * Builds what the shop's card shows and wires it to the components that run the shop. A preview
 * stage and the counters come first, because the managers for outfits, specks, hints and rewarded
 * offers are handed references to them. The same counter texts are shared by several managers, so
 * a purchase and a reward show up in the same place. Prices and item names come from the tables at
 * the top, and buttons reach their managers through handler names given as strings. ShopOpening is
 * wired last, since it needs the managers, the preview camera and the figure.
 */
#include "scenes/shop_panel.h"

#include <array>
#include <string>

#include "ads/ad_labels.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_texture.h"
#include "platform/ui/ui_builder.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_raw_image.h"
#include "player/character_silhouette.h"
#include "scenes/character_figure.h"
#include "shop/area_selection_buttons.h"
#include "shop/coin_hint_buy.h"
#include "shop/coin_manager.h"
#include "shop/ethan_outfit_manager.h"
#include "shop/ethan_specks_manager.h"
#include "shop/notification_pop_up.h"
#include "shop/shop_ad_manager.h"
#include "shop/shop_opening.h"
#include "shop/total_hints_manager.h"

namespace mz::scenes {

namespace {

namespace ui = platform::ui;
using platform::Icon;
using platform::SceneObject;
using platform::UiButton;
using platform::UiText;
using ui::Anchor;
using ui::ButtonStyle;

// Prices, set against what the levels pay (docs/shop.md).
constexpr std::array<int32_t, state::kClothCount> kClothCosts = {150, 300, 500, 800};
// As with the outfits, the free item is not in the table: entry 0 is the price of item 1. Prices
// have to stay above zero, because itemRow makes no buy button for a price of 0 and the area
// builders dereference that button.
constexpr std::array<int32_t, state::kSpecksCount> kSpecksCosts = {400, 600};
struct HintPrices {
  int32_t lc = 60;
  // The price of a single hint falls with the size of the pack: 25 each for one, 200 / 10 = 20
  // each for ten and 1500 / 100 = 15 each for a hundred.
  std::array<int32_t, 6> oneUse = {25, 70, 200, 450, 850, 1500};  // 1, 3, 10, 25, 50, 100 hints
};
constexpr HintPrices kHintPrices;

// Index 0 is the free outfit and index i is bought item i, whose price is kClothCosts[i - 1]. The
// swatches below follow the same order.
constexpr std::array<const char*, 5> kOutfitNames = {"Sky (everyone's)", "Forest", "Crimson", "Sunset", "Midnight"};
constexpr std::array<platform::Color, 5> kOutfitSwatches = {{{0.16f, 0.55f, 0.78f, 1.0f},
                                                             {0.20f, 0.58f, 0.28f, 1.0f},
                                                             {0.80f, 0.16f, 0.20f, 1.0f},
                                                             {0.98f, 0.56f, 0.12f, 1.0f},
                                                             {0.20f, 0.14f, 0.38f, 1.0f}}};
// By material index: yellow, white, blue.
constexpr std::array<const char*, 3> kSpecksNames = {"Yellow light", "White light", "Blue light (everyone's)"};
// The order is that of the names above, with the free blue last, so row 0 of the specks area shows
// index 2 and row i shows index i - 1.
constexpr std::array<platform::Color, 3> kSpecksSwatches = {
    {{1.0f, 0.88f, 0.19f, 1.0f}, {0.92f, 0.94f, 0.97f, 1.0f}, {0.35f, 0.75f, 1.0f, 1.0f}}};

// Five rows fill an area exactly: the last one starts at 4 × 69 = 276 and ends at 276 + 64 = 340,
// which is the height of the area and of the preview beside it. A sixth row would run out of the
// area.
constexpr float kRowHeight = 64.0f;
constexpr float kRowPitch = 69.0f;
constexpr float kAreaTop = -96.0f;
constexpr glm::vec2 kPreviewSize{340.0f, 340.0f};
// Square like the frame it is shown in, so the picture is not stretched.
constexpr glm::ivec2 kPreviewPixels{512, 512};
// Where the preview's figure stands: under the lawn, out of the main camera's sight.
constexpr glm::vec3 kStagePosition{0.0f, -60.0f, 0.0f};

ui::Place at(float x, float y, glm::vec2 size) { return {Anchor::TopLeft, {x, y}, size}; }

// The text stays on one line and is fitted to its box instead of wrapping. The component is
// returned so that callers can still change its colour or its pointer handling.
UiText& label(SceneObject& parent, std::string name, std::string_view content, const ui::Place& where,
              float pixelSize = ui::kBodyPx, platform::HAlign align = platform::HAlign::Left) {
  UiText& text = *ui::text(parent, std::move(name), content, where, pixelSize, ui::kInk, align).getComponent<UiText>();
  text.wrap = false;
  text.bestFit = true;
  return text;
}

platform::CompRef<UiButton> buttonOf(SceneObject& object) { return object.getComponent<UiButton>(); }

// One item: its colour, its name, its price and its buttons. Without a price it is everyone's
// and has no buy button. Returns {buy, wear}.
struct ItemRow {
  SceneObject* buy = nullptr;
  SceneObject* wear = nullptr;
};
// Rows count from 0 downwards, so row 2 starts at -138. `stem` goes into the names of the row and
// its buttons and has to differ from row to row. Nothing is bound here: the area builders connect
// the buttons.
ItemRow itemRow(SceneObject& area, const std::string& stem, int row, const char* name, platform::Color swatch,
                int32_t price) {
  SceneObject& line =
      ui::element(area, stem + "Row", at(0.0f, -kRowPitch * static_cast<float>(row), {788.0f, kRowHeight}));
  ui::image(line, "Swatch", {Anchor::Left, {8.0f, 0.0f}, {44.0f, 44.0f}}, swatch, 22.0f);
  label(line, "Name", name, {Anchor::Left, {68.0f, 0.0f}, {250.0f, 40.0f}});
  ItemRow parts;
  // At a price of 0, `buy` stays null, so callers may use only `wear` of a free item's row.
  if (price > 0) {
    ui::icon(line, "PriceIcon", Icon::Coin, {Anchor::Left, {330.0f, 0.0f}, {32.0f, 32.0f}}, ui::kGold);
    label(line, "Price", std::to_string(price), {Anchor::Left, {370.0f, 0.0f}, {90.0f, 36.0f}});
    parts.buy = &ui::button(line, "Buy" + stem + "Button", "Buy", ButtonStyle::Gold,
                            {Anchor::Left, {470.0f, 0.0f}, {150.0f, kRowHeight}}, Icon::Coin);
  } else {
    label(line, "Price", "Free", {Anchor::Left, {330.0f, 0.0f}, {130.0f, 36.0f}}).color = ui::kMutedInk;
  }
  parts.wear = &ui::button(line, "Wear" + stem + "Button", "Wear", ButtonStyle::Play,
                           {Anchor::Left, {636.0f, 0.0f}, {150.0f, kRowHeight}}, Icon::Check);
  return parts;
}

// The preview's figure stands apart from the lawn: its shadow has no business in the sun's map.
void castNoShadows(SceneObject& object) {
  // The walk covers the children present now, so it has to run after the figure has been built.
  if (auto* part = object.getComponent<platform::MeshRenderer>()) part->castShadows = false;
  for (SceneObject* child : object.children()) castNoShadows(*child);
}

// The preview's stage: a figure of its own and a camera drawing it into a texture, switched on
// by the shop's opening.
struct Preview {
  CharacterFigure figure;
  SceneObject* character;
  platform::Camera* camera;
  platform::TextureHandle texture;
};
// Everything on the stage is placed relative to the stage object, so moving kStagePosition moves
// the figure and its camera together.
Preview buildPreviewStage(platform::World& world) {
  Preview preview{};
  SceneObject& stage = world.create("ShopPreviewStage");
  stage.setLocalPosition(kStagePosition);
  preview.character = &world.create("ShopPreviewCharacter", &stage);
  preview.figure = buildCharacterFigure(*preview.character);
  castNoShadows(*preview.character);
  SceneObject& eye = world.create("ShopPreviewCamera", &stage);
  // The camera stands 4.3 in front of the figure and half a turn points it back. With a field of
  // 34 degrees it sees 2 × 4.3 × tan(17°), about 2.6 units of height there, from roughly -0.4 to
  // 2.2 around its own height of 0.92.
  eye.setLocalPosition({0.0f, 0.92f, 4.3f});
  eye.setLocalRotation(platform::eulerDegrees(0.0f, 180.0f, 0.0f));
  auto& texture = eye.addComponent<platform::RenderTexture>();
  // The target and the texture handed on below are read from this component, so it has to make
  // them first.
  texture.make(kPreviewPixels);
  auto& camera = eye.addComponent<platform::Camera>();
  camera.fieldOfView = 34.0f;
  // Shorter than the 60 units between the stage and the lawn, so nothing up there gets into the
  // picture.
  camera.farClip = 20.0f;
  camera.clearMode = platform::ClearMode::SolidColor;
  camera.clearColor = {0.80f, 0.88f, 0.97f, 1.0f};
  camera.cullingMask = ~player::kSilhouetteLayer;
  camera.target = texture.target();
  camera.depth = -10.0f;  // before the screen's cameras, which show its picture the same frame
  // The preview costs no drawing until the shop opens; ShopOpening receives this camera for that.
  camera.setEnabled(false);
  preview.camera = &camera;
  preview.texture = texture.texture();
  return preview;
}

void buildPreviewFrame(SceneObject& card, const Preview& preview) {
  SceneObject& frame = ui::card(card, "ShopPreview", at(24.0f, kAreaTop, kPreviewSize), ui::kCardEdge);
  // The view is smaller than its frame by 12 in each direction, which leaves a rim of the card's
  // edge colour around the picture.
  SceneObject& view = ui::element(frame, "ShopPreviewView", {Anchor::Stretch, {0.0f, 0.0f}, {-12.0f, -12.0f}});
  auto& image = view.addComponent<platform::UiRawImage>();
  image.texture = preview.texture;
  image.raycastTarget = false;
}

// Makes one counter with its caption and returns the text that holds the number, which stays empty
// until a manager fills it. The pill ends at -16 - 56 = -72, and the caption starts just below it
// at -74.
platform::CompRef<UiText> counterPill(SceneObject& card, const std::string& textName, Icon icon, platform::Color tint,
                                      float x, const char* caption) {
  SceneObject& pill =
      ui::counter(card, textName + "Counter", icon, "", {Anchor::TopRight, {x, -16.0f}, {150.0f, 56.0f}}, tint);
  pill.getComponent<platform::UiImage>()->color = ui::kCardEdge;
  // The number's object is found under the name ui::counter gives it, then renamed so that each
  // counter's text has a name of its own.
  SceneObject& value = *pill.findChild("Value");
  value.setName(textName);
  label(card, textName + "Caption", caption, {Anchor::TopRight, {x, -74.0f}, {150.0f, 22.0f}}, ui::kSmallPx,
        platform::HAlign::Center)
      .color = ui::kMutedInk;
  return value.getComponent<UiText>();
}

struct Counters {
  platform::CompRef<UiText> coins, oneUse, lc;
};
Counters buildCounters(SceneObject& card) {
  // The x values are measured from the card's right edge and lie 162 apart, a pill's width of 150
  // and a gap of 12.
  return {counterPill(card, "TotalCoinsShop", Icon::Coin, ui::kGold, -348.0f, "coins"),
          counterPill(card, "ShopHintOneUse", Icon::HintBulb, ui::kMenuBlue, -186.0f, "one-use hints"),
          counterPill(card, "ShopHintLC", Icon::HintBulb, ui::kPlayGreen, -24.0f, "whole-level hints")};
}

// The preview's left margin of 24, its width of 340 and another gap of 24 add up to this.
constexpr float kAreaLeft = 388.0f;
constexpr float kTabTop = -16.0f;
constexpr glm::vec2 kTabSize{190.0f, 64.0f};
constexpr std::array<float, 2> kTabLeft = {96.0f, 296.0f};  // outfits, specks

// An area of items, with a gold mark under its tab that shows and hides with it: the chosen tab
// is the one the player cannot press, and the mark says which that is.
SceneObject& itemArea(SceneObject& card, std::string name, int tab) {
  SceneObject& area = ui::element(card, std::move(name), at(kAreaLeft, kAreaTop, {788.0f, 340.0f}));
  // The mark is a child of the area but lies above it, so card coordinates are turned into the
  // area's: -16 - 64 - 4 + 96 = 12 above the area's top, which is 4 below the tab. Across, 20 on
  // each side centres its 150 under the tab's 190.
  const float markTop = kTabTop - kTabSize.y - 4.0f - kAreaTop;
  SceneObject& mark =
      ui::image(area, "ChosenTabMark", at(kTabLeft[tab] - kAreaLeft + 20.0f, markTop, {150.0f, 6.0f}), ui::kGold, 3.0f);
  mark.getComponent<platform::UiImage>()->raycastTarget = false;
  return area;
}

// Items count from 1 in names and handlers but from 0 in the manager's arrays. For i = 2 the row
// shows "Crimson" for 300, its buttons call BuyCloth_2 and ApplyCloth_2, and they are stored in
// slot 1.
void buildOutfitArea(SceneObject& card, shop::EthanOutfitManager& outfits) {
  SceneObject& area = itemArea(card, "ClothesAreaPannel", 0);
  ui::bindClick(*itemRow(area, "Cloth_0", 0, kOutfitNames[0], kOutfitSwatches[0], 0).wear, outfits, "ApplyDefault");
  for (int i = 1; i <= state::kClothCount; ++i) {
    const std::string stem = "Cloth_" + std::to_string(i);
    const ItemRow row = itemRow(area, stem, i, kOutfitNames[i], kOutfitSwatches[i], kClothCosts[i - 1]);
    ui::bindClick(*row.buy, outfits, "BuyCloth_" + std::to_string(i));
    ui::bindClick(*row.wear, outfits, "ApplyCloth_" + std::to_string(i));
    outfits.BuyClothButtons[i - 1] = buttonOf(*row.buy);
    outfits.ApplyClothButtons[i - 1] = buttonOf(*row.wear);
  }
  // The manager gets the same table the price labels were made from, so the two cannot differ.
  outfits.ClothCosts = kClothCosts;
}

void buildSpecksArea(SceneObject& card, shop::EthanSpecksManager& specks) {
  SceneObject& area = itemArea(card, "SpecksAreaPannel", 1);
  ui::bindClick(*itemRow(area, "Specks_0", 0, kSpecksNames[2], kSpecksSwatches[2], 0).wear, specks, "ApplyDefault");
  // Wearing specks goes by colour names instead of numbers, in the order of kSpecksNames: item 1
  // is yellow, costs 400 and calls ApplyYellow.
  constexpr std::array<const char*, 2> kWear = {"ApplyYellow", "ApplyWhite"};
  for (int i = 1; i <= state::kSpecksCount; ++i) {
    const std::string stem = "Specks_" + std::to_string(i);
    const ItemRow row = itemRow(area, stem, i, kSpecksNames[i - 1], kSpecksSwatches[i - 1], kSpecksCosts[i - 1]);
    ui::bindClick(*row.buy, specks, "BuySpecks_" + std::to_string(i));
    ui::bindClick(*row.wear, specks, kWear[i - 1]);
    specks.BuySpecksButtons[i - 1] = buttonOf(*row.buy);
    specks.ApplySpecksButtons[i - 1] = buttonOf(*row.wear);
  }
  specks.SpecksCosts = kSpecksCosts;
  // Both areas take the same place and the outfits show first. This has to match the tab that
  // buildTabs makes unpressable.
  area.setActive(false);
}

// An offer button, named after its operation: what it gives on top, its price under it in the
// text the shop fills.
platform::CompRef<UiText> offer(SceneObject& row, int place, std::string_view action, const char* gives,
                                const char* costText, shop::CoinHintBuy& hints) {
  // Places are 166 apart, so the seventh offer, at place 6, ends at 996 + 156 = 1152, the full
  // width of the row.
  SceneObject& button = ui::button(row, std::string(action) + "Button", gives, ButtonStyle::Gold,
                                   at(static_cast<float>(place) * 166.0f, 0.0f, {156.0f, 84.0f}));
  // The button's own label moves to the top to make room for the price below it.
  ui::place(*button.findChild("Label"), {Anchor::Top, {0.0f, -6.0f}, {140.0f, 36.0f}});
  ui::icon(button, "PriceIcon", Icon::Coin, {Anchor::Bottom, {-36.0f, 10.0f}, {26.0f, 26.0f}}, ui::kWhite);
  SceneObject& price = ui::text(button, costText, "", {Anchor::Bottom, {26.0f, 8.0f}, {80.0f, 30.0f}}, ui::kBodyPx,
                                ui::kInk, platform::HAlign::Left);
  // Without this the price text could take the pointer in place of the button under it.
  price.getComponent<UiText>()->raycastTarget = false;
  ui::bindClick(button, hints, std::string(action));
  return price.getComponent<UiText>();
}

// The rewarded offers under the bought ones, the energy stars' counter after them (the top row has
// no room left). A button's label, its first text, switches between "Watch Ad" and "Loading...";
// what it gives stands under it.
platform::CompRef<UiText> buildAdOffers(SceneObject& card, shop::ShopAdManager& adOffers) {
  SceneObject& row = ui::element(card, "AdOffers", at(24.0f, -574.0f, {1152.0f, 64.0f}));
  using Ads = shop::ShopAdManager;
  // `gives` is only the text on the button: the amount is not passed to the manager, so a change
  // there has to be repeated here. `action` is both the handler's name and the start of the
  // button's name, and `button` says which member receives the finished button.
  struct Offer {
    const char* gives;
    const char* action;
    Ads::Button Ads::*button;
  };
  // The size comes from the manager. If kOfferCount grew without a new entry here, the last one
  // would hold null pointers, which the loop cannot use.
  constexpr std::array<Offer, Ads::kOfferCount> offers = {{
      {"+25 coins", "GetCoinsButtonClicked", &Ads::GetCoinButton},
      {"+1 energy star", "GetEnergyStarButtonClicked", &Ads::GetEnergyStarButton},
      {"+1 whole-level hint", "GetLCHintButtonClicked", &Ads::GetLCHintButton},
      {"+2 one-use hints", "GetOneUseHintButtonClicked", &Ads::GetOneUseHintButton},
  }};
  for (size_t i = 0; i < offers.size(); ++i) {
    const Offer& o = offers[i];
    SceneObject& button = ui::button(row, std::string(o.action) + "Button", ads::kWatchAd, ButtonStyle::Play,
                                     at(static_cast<float>(i) * 242.0f, 0.0f, {230.0f, 64.0f}));
    ui::place(*button.findChild("Label"), {Anchor::Top, {0.0f, -2.0f}, {210.0f, 32.0f}});
    // Added after the button's own label, which therefore remains its first text.
    label(button, "Gives", o.gives, {Anchor::Bottom, {0.0f, 4.0f}, {210.0f, 26.0f}}, ui::kSmallPx,
          platform::HAlign::Center)
        .raycastTarget = false;
    ui::bindClick(button, adOffers, o.action);
    adOffers.*o.button = buttonOf(button);
  }
  SceneObject& stars = ui::counter(row, "ShopTotalEnergyStarsCounter", Icon::Star, "",
                                   {Anchor::TopRight, {0.0f, 0.0f}, {160.0f, 64.0f}}, ui::kGold);
  stars.getComponent<platform::UiImage>()->color = ui::kCardEdge;
  SceneObject& value = *stars.findChild("Value");
  value.setName("ShopTotalEnergyStars");
  return value.getComponent<UiText>();
}

// Also builds the row of rewarded offers below and stores its star counter in `adOffers`, so that
// manager's other references may be set before or after this call, but this one is set here.
void buildHintOffers(SceneObject& card, shop::CoinHintBuy& hints, shop::ShopAdManager& adOffers) {
  label(card, "HintsHeading", "Hints: a look at the whole maze from above", at(24.0f, -446.0f, {700.0f, 30.0f}));
  SceneObject& row = ui::element(card, "HintOffers", at(24.0f, -480.0f, {1152.0f, 84.0f}));
  using Hints = shop::CoinHintBuy;
  // The two member pointers let one loop fill a different cost text and cost field for each offer.
  struct Offer {
    const char* gives;
    const char* action;
    const char* costTextName;
    Hints::Text Hints::*costText;
    int32_t Hints::*cost;
    int32_t price;
  };
  const std::array<Offer, 7> offers = {{
      {"1 hint", "Hint_1_Buy", "Hint_1_CostText", &Hints::Hint_1_CostText, &Hints::Hint_1_Cost, kHintPrices.oneUse[0]},
      {"3 hints", "Hint_3_Buy", "Hint_3_CostText", &Hints::Hint_3_CostText, &Hints::Hint_3_Cost, kHintPrices.oneUse[1]},
      {"10 hints", "Hint_10_Buy", "Hint_10_CostText", &Hints::Hint_10_CostText, &Hints::Hint_10_Cost,
       kHintPrices.oneUse[2]},
      {"25 hints", "Hint_25_Buy", "Hint_25_CostText", &Hints::Hint_25_CostText, &Hints::Hint_25_Cost,
       kHintPrices.oneUse[3]},
      {"50 hints", "Hint_50_Buy", "Hint_50_CostText", &Hints::Hint_50_CostText, &Hints::Hint_50_Cost,
       kHintPrices.oneUse[4]},
      {"100 hints", "Hint_100_Buy", "Hint_100_CostText", &Hints::Hint_100_CostText, &Hints::Hint_100_Cost,
       kHintPrices.oneUse[5]},
      {"Whole level", "LC_HintBuy", "LcHintCostText", &Hints::LcHintCostText, &Hints::LcHintCost, kHintPrices.lc},
  }};
  // For i = 3 this makes the "25 hints" button at x = 498, bound to Hint_25_Buy, and sets
  // Hint_25_Cost to 450. The price text is still empty here.
  for (size_t i = 0; i < offers.size(); ++i) {
    const Offer& o = offers[i];
    hints.*o.costText = offer(row, static_cast<int>(i), o.action, o.gives, o.costTextName, hints);
    hints.*o.cost = o.price;
  }
  adOffers.ShopTotalEnergyStars = buildAdOffers(card, adOffers);
}

void buildTabs(SceneObject& card, shop::AreaSelectionButtons& tabs) {
  SceneObject& clothes =
      ui::button(card, "ClothesAreaButton", "Outfits", ButtonStyle::Menu, at(kTabLeft[0], kTabTop, kTabSize));
  SceneObject& specks =
      ui::button(card, "SpecksAreaButton", "Specks", ButtonStyle::Menu, at(kTabLeft[1], kTabTop, kTabSize));
  ui::bindClick(clothes, tabs, "OnClothesAreaButtonPressed");
  ui::bindClick(specks, tabs, "OnSpecksAreaButtonPressed");
  tabs.ClothesAreaButton = buttonOf(clothes);
  tabs.SpecksAreaButton = buttonOf(specks);
  // The chosen tab is the one that cannot be pressed, and it has to be the tab of the area left
  // visible.
  tabs.ClothesAreaButton->setInteractable(false);  // the outfits show first
}

}  // namespace

void buildShopContents(SceneObject& card, SceneObject& messageBar) {
  platform::World& world = card.world();
  // The pop-up's component gets an object of its own outside the card, so it does not depend on
  // the card being active. The managers below share this one.
  auto& bar = world.create("NotificationPopUp").addComponent<shop::NotificationPopUp>();
  bar.NotificationPopupBar = messageBar.ref();
  const Preview preview = buildPreviewStage(world);
  buildPreviewFrame(card, preview);
  const Counters counters = buildCounters(card);

  auto& outfits = card.addComponent<shop::EthanOutfitManager>();
  outfits.NotificationPopUp = &bar;
  // These are the renderers of the preview's own figure, so what the manager changes through them
  // is seen in the shop's picture.
  outfits.EthanBodyRenderer = preview.figure.body;
  outfits.Clothes = preview.figure.clothes;
  outfits.TotalCoinsShop = counters.coins;
  buildOutfitArea(card, outfits);

  auto& specks = card.addComponent<shop::EthanSpecksManager>();
  specks.NotificationPopUp = &bar;
  specks.EthanSpecksRenderer = preview.figure.specks;
  specks.SpecksColorMaterial = preview.figure.specksColours;
  specks.TotalCoinsShop = counters.coins;
  buildSpecksArea(card, specks);

  auto& tabs = card.addComponent<shop::AreaSelectionButtons>();
  // The areas are looked up by name and dereferenced at once, so this has to follow both area
  // builders and use the names they gave. The specks area is already hidden by now and still has
  // to be found.
  tabs.ClothesAreaPannel = card.findChild("ClothesAreaPannel")->ref();
  tabs.SpecksAreaPannel = card.findChild("SpecksAreaPannel")->ref();
  buildTabs(card, tabs);

  auto& hints = card.addComponent<shop::CoinHintBuy>();
  hints.NotificationPopUp = &bar;
  hints.ShopTotalCoins = counters.coins;
  hints.ShopHintOneUse = counters.oneUse;
  hints.ShopHintLC = counters.lc;
  auto& adOffers = card.addComponent<shop::ShopAdManager>();
  adOffers.NotificationPopUp = &bar;
  adOffers.ShopTotalCoins = counters.coins;
  adOffers.ShopHintOneUse = counters.oneUse;
  adOffers.ShopHintLC = counters.lc;
  // Both components have to exist before this call, since it binds buttons to each of them and
  // stores texts in them.
  buildHintOffers(card, hints, adOffers);

  auto& coins = card.addComponent<shop::CoinManager>();
  coins.TotalCoinsNum = counters.coins;
  auto& hintCounters = card.addComponent<shop::TotalHintsManager>();
  hintCounters.TotalOneUseHints = counters.oneUse;
  hintCounters.TotalLCHints = counters.lc;
  auto& opening = card.addComponent<shop::ShopOpening>();
  opening.Coins = &coins;
  opening.Hints = &hintCounters;
  opening.AdOffers = &adOffers;
  opening.PreviewCamera = preview.camera;
  opening.PreviewFigure = preview.character->ref();
}

}  // namespace mz::scenes
