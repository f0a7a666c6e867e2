#include "scenes/hint_panel.h"

#include <algorithm>
#include <array>
#include <string>

#include "ads/hint_pannel_ad.h"
#include "hints/hint_manager_opener.h"
#include "hints/hint_scroll_view.h"
#include "hints/hint_zoom_in_out.h"
#include "hints/mini_map_follow.h"
#include "maze/level_settings.h"
#include "maze/maze_generator.h"
#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "platform/render/render_texture.h"
#include "platform/ui/ui_action_key.h"
#include "platform/ui/ui_back_button.h"
#include "platform/ui/ui_builder.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_raw_image.h"
#include "player/character_silhouette.h"
#include "scenes/level_context.h"
#include "scenes/level_ui.h"
#include "scenes/native_ad_panel.h"

namespace mz::scenes {

using platform::SceneObject;
namespace ui = platform::ui;
using ui::Anchor;
using ui::ButtonStyle;

namespace {

constexpr std::array kMotivationalMessages = {
    "Trace the way out before you take the first step.",
    "Every turn you remember is a second you save.",
    "Find the exit corner first, then follow the path back to you.",
    "Great navigators plan ahead. You are one of them!",
    "One good look and you are on your way.",
    "Study the turns: the clock starts when you walk out.",
};
constexpr std::string_view kNotEnoughHints = "None of these hints left. Get more in the shop.";
// The enlarged view shows this part of the picture across and up: twice as large.
constexpr float kScrollableShare = 0.5f;
constexpr glm::vec2 kViewSize{1000.0f, 562.0f};  // 16:9, as the screen the picture follows
constexpr float kSideColumn = 190.0f;            // the view buttons, the panel's ad below them, Play
constexpr int kMiniMapTexels = 256;
constexpr float kMiniMapSide = 200.0f;
constexpr float kMiniMapCells = 3.0f;  // cells seen from the centre to the view's edge
// A second view of the scene every frame costs as much as a quarter of the frame on a software
// rasteriser; the small map following a walking player looks the same at 15 pictures a second.
constexpr uint32_t kMiniMapDrawEvery = 4;
constexpr platform::Color kGroundSeenFromAbove{0.12f, 0.16f, 0.22f, 1.0f};

// A camera looking straight down, north (the far rows) up in the picture.
platform::Camera& topDownCamera(SceneObject& object, float halfHeight, platform::RenderTargetHandle target) {
  object.setLocalRotation(platform::eulerDegrees(90.0f, 0.0f, 0.0f));
  auto& camera = object.addComponent<platform::Camera>();
  camera.projection = platform::Projection::Orthographic;
  camera.orthographicSize = halfHeight;
  camera.clearMode = platform::ClearMode::SolidColor;
  camera.clearColor = kGroundSeenFromAbove;
  camera.cullingMask = ~player::kSilhouetteLayer;
  camera.target = target;
  return camera;
}

// Under the generator's object, which moves to the maze's centre when it builds the maze (to the
// cell next to the middle, for an even size); the picture takes in the whole maze with a cell to
// spare on every side beyond that.
platform::Camera& buildHintCamera(LevelContext& context) {
  const maze::LevelSettings& level = context.settings;
  const auto s = static_cast<float>(level.sizeWall);
  SceneObject& object = context.engine.world().create("HintCamera", &context.maze->object());
  const float halfHeight = 0.5f * s * static_cast<float>(std::max(level.xSize, level.ySize)) + 2.0f * s;
  object.setLocalPosition({0.0f, 2.0f * halfHeight + 10.0f * s, 0.0f});
  auto& texture = object.addComponent<platform::RenderTexture>();
  texture.makeScreenSized(1.0f);
  platform::Camera& camera = topDownCamera(object, halfHeight, texture.target());
  camera.farClip = object.localPosition().y + 2.0f * s;
  camera.setEnabled(false);
  return camera;
}

platform::Camera& buildMiniMap(LevelContext& context, SceneObject& controls) {
  const auto s = static_cast<float>(context.settings.sizeWall);
  SceneObject& object = context.engine.world().create("MiniMapCamera", context.root);
  auto& texture = object.addComponent<platform::RenderTexture>();
  texture.make({kMiniMapTexels, kMiniMapTexels});
  auto& follow = object.addComponent<hints::MiniMapFollow>();
  follow.Target = context.player->ref();
  follow.height = 6.0f * s;
  platform::Camera& camera = topDownCamera(object, kMiniMapCells * s, texture.target());
  camera.farClip = follow.height + 2.0f * s;
  camera.drawEvery = kMiniMapDrawEvery;

  SceneObject& frame =
      ui::card(controls, "MiniMap",
               {Anchor::TopLeft, {ui::kPadding, -ui::kPadding}, {kMiniMapSide + ui::kGap, kMiniMapSide + ui::kGap}});
  SceneObject& view = ui::element(frame, "MiniMapView", {Anchor::Center, {0.0f, 0.0f}, {kMiniMapSide, kMiniMapSide}});
  auto& image = view.addComponent<platform::UiRawImage>();
  image.texture = texture.texture();
  image.raycastTarget = false;  // the camera's touch area lies beneath
  return camera;
}

SceneObject& hintView(SceneObject& parent, const char* name, platform::TextureHandle picture, float share) {
  SceneObject& view = ui::element(parent, name, {Anchor::Left, {ui::kPadding, 0.0f}, kViewSize});
  auto& image = view.addComponent<platform::UiRawImage>();
  image.texture = picture;
  image.uvRect = {0.5f * (1.0f - share), 0.5f * (1.0f - share), share, share};
  return view;
}

void bindZoom(SceneObject& card, platform::TextureHandle picture, hints::HintManagerOpener& opener) {
  auto& zoom = card.addComponent<hints::HintZoomInOut>();
  zoom.ZoomedOutHint = hintView(card, "ZoomedOutHint", picture, 1.0f).ref();
  SceneObject& scrollable = hintView(card, "ScrollableHint", picture, kScrollableShare);
  scrollable.addComponent<hints::HintScrollView>();
  zoom.ScrollableHint = scrollable.ref();
  const float x = -ui::kPadding;
  SceneObject& out = ui::button(card, "ZoomOutButton", "Whole", ButtonStyle::Menu,
                                {Anchor::TopRight, {x, -ui::kPadding}, {kSideColumn - ui::kGap, 64.0f}});
  SceneObject& in = ui::button(card, "ZoomInButton", "Closer", ButtonStyle::Menu,
                               {Anchor::TopRight, {x, -ui::kPadding - 80.0f}, {kSideColumn - ui::kGap, 64.0f}});
  SceneObject& close =
      ui::button(card, "CloseHintButton", "Play", ButtonStyle::Play,
                 {Anchor::BottomRight, {x, ui::kPadding}, {kSideColumn - ui::kGap, 80.0f}}, platform::Icon::Play);
  ui::bindClick(out, zoom, "ZoomOutPressed");
  ui::bindClick(in, zoom, "ZoomInPressed");
  ui::bindClick(platform::markBack(close), opener, "CloseHintPannel");
  zoom.ZoomOutButton = out.getComponent<platform::UiButton>();
  zoom.ZoomInButton = in.getComponent<platform::UiButton>();
}

// The native ad in the side column, between the view buttons and Play. Its component stands on an
// object shown from the start, so the ad is requested with the scene whether or not the panel is up.
void buildHintPanelAd(LevelContext& context, SceneObject& card) {
  auto& ad = context.engine.world().create("HintPannelAd", context.root).addComponent<ads::HintPannelAd>();
  constexpr float kTop = ui::kPadding + 144.0f + ui::kGap;
  const float height = kViewSize.y - 144.0f - 80.0f - 2.0f * ui::kGap;
  const NativeAdPanel panel = buildNativeAdPanel(
      card,
      {"NativeAdPanel", "NativeAdIcon", "NativeAdChoicesIcon", "NativeAdHeadlines", "NativeAdAdvertiser",
       "NativeAdCallToAction", "NativeAdBody"},
      {Anchor::TopRight, {-ui::kPadding, -kTop}, {kSideColumn - ui::kGap, height}}, NativeAdLayout::Stacked);
  ad.NativeAdPanel = panel.panel->ref();
  ad.NativeAdParts = panel.views;
}

SceneObject& buildPanel(LevelContext& context, SceneObject& canvas, platform::TextureHandle picture,
                        hints::HintManagerOpener& opener) {
  SceneObject& panel = ui::panel(canvas, "HintPannel", true);
  const glm::vec2 size{kViewSize.x + kSideColumn + 2.0f * ui::kPadding, kViewSize.y + 2.0f * ui::kPadding};
  SceneObject& card = ui::card(panel, "HintCard", {Anchor::Center, {0.0f, 0.0f}, size});
  bindZoom(card, picture, opener);
  buildHintPanelAd(context, card);
  addPanelAnimator(panel, "HintCard", "Entry_HintPannelAnim", "Exit_HintPannelAnim");
  panel.setActive(false);
  return panel;
}

// A one-use or LC hint's button with its counter beside it; returns the counter's text.
platform::UiText& hintChoice(SceneObject& card, const char* name, const char* label, const char* counterName, float y,
                             hints::HintManagerOpener& opener, const char* action) {
  SceneObject& choice = ui::button(card, name, label, ButtonStyle::Gold, {Anchor::Top, {-70.0f, y}, {400.0f, 72.0f}},
                                   platform::Icon::HintBulb);
  ui::bindClick(choice, opener, action);
  SceneObject& counter =
      ui::counter(card, counterName, platform::Icon::HintBulb, "0", {Anchor::Top, {200.0f, y - 4.0f}, {120.0f, 64.0f}});
  return *counter.findChild("Value")->getComponent<platform::UiText>();
}

SceneObject& buildSelectionBox(SceneObject& canvas, hints::HintManagerOpener& opener) {
  SceneObject& box = ui::panel(canvas, "HintSelectionBox", true);
  SceneObject& card = ui::card(box, "HintSelectionCard", {Anchor::Center, {0.0f, 0.0f}, {720.0f, 480.0f}});
  ui::title(card, "Title", "Look from above");
  SceneObject& message = ui::text(card, "HintMotivationalText", "", {Anchor::Top, {0.0f, -92.0f}, {640.0f, 64.0f}},
                                  ui::kBodyPx, ui::kMutedInk);
  opener.MotivationalText = message.getComponent<platform::UiText>();
  opener.TotalOneUseHintDisp =
      &hintChoice(card, "OneUseHintButton", "One-use hint", "TotalOneUseHintDisp", -176.0f, opener, "TimedHintUse");
  opener.TotalLCHintDisp =
      &hintChoice(card, "LCHintButton", "Whole-level hint", "TotalLCHintDisp", -264.0f, opener, "LCHintUse");
  SceneObject& error = ui::text(card, "NotEnoughHintsErrorText", kNotEnoughHints,
                                {Anchor::Bottom, {0.0f, 112.0f}, {640.0f, 40.0f}}, ui::kBodyPx, ui::kDanger);
  error.setActive(false);
  opener.NotEnoughHintsErrorText = error.ref();
  SceneObject& close = ui::button(card, "HintBuyBoxCloseButton", "Not now", ButtonStyle::Light,
                                  {Anchor::Bottom, {0.0f, ui::kPadding}, {240.0f, 64.0f}}, platform::Icon::Close);
  ui::bindClick(platform::markBack(close), opener, "HintBuyBoxClose");
  box.setActive(false);
  return box;
}

}  // namespace

void buildHintPanel(LevelContext& context) {
  SceneObject& canvas = ensureLevelCanvas(context);
  SceneObject& controls = ensurePlayerControlPannel(context);
  // The panel's logic lives on an object that is shown from the start, so the first look opens
  // with the scene.
  auto& opener =
      context.engine.world().create("HintManagerOpener", context.root).addComponent<hints::HintManagerOpener>();
  opener.MotivationalMessages.assign(kMotivationalMessages.begin(), kMotivationalMessages.end());
  platform::Camera& hintCamera = buildHintCamera(context);
  opener.HintCamera = &hintCamera;
  opener.MainCamera = context.mainCamera->getComponent<platform::Camera>();
  opener.MiniMapCamera = &buildMiniMap(context, controls);
  opener.PlayerControlPannel = controls.ref();

  SceneObject& button = ui::iconButton(controls, "HintSellectionButton", platform::Icon::HintBulb, ButtonStyle::Gold,
                                       {Anchor::Right, {-ui::kPadding, 0.0f}, {80.0f, 80.0f}});
  ui::bindClick(button, opener, "HintButtonPressed");
  button.addComponent<platform::UiActionKey>().action = platform::KeyAction::Hint;
  opener.HintSellectionButton = button.getComponent<platform::UiButton>();
  context.hintManager = &opener.object();
  context.hintButton = button.getComponent<platform::UiButton>();

  const platform::TextureHandle picture = hintCamera.object().getComponent<platform::RenderTexture>()->texture();
  opener.HintPannel = buildPanel(context, canvas, picture, opener).ref();
  opener.HintSelectionBox = buildSelectionBox(canvas, opener).ref();
}

}  // namespace mz::scenes
