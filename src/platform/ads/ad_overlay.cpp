/*
 * Builds the ad's whole canvas in the constructor, then only rewrites the countdown text as time
 * is fed in. advance() takes that time off left_, which decides both finished() and the text, and
 * finish() goes through it too. A click on the close button just runs the caller's callback; the
 * canvas stays until the overlay is destroyed.
 */
#include "platform/ads/ad_overlay.h"

#include <cmath>
#include <string>

#include "platform/ads/house_creatives.h"
#include "platform/core/world.h"
#include "platform/ui/ui_builder.h"

namespace mz::platform {
namespace {

using ui::Anchor;

constexpr int kOverlaySortOrder = 1000;  // above every panel of every scene
constexpr float kCardWidth = 760.0f;
constexpr float kCardHeight = 520.0f;

std::string countdownText(AdFormat format, int seconds) {
  if (format == AdFormat::RewardedVideo) {
    return seconds > 0 ? "Reward in " + std::to_string(seconds) + " s" : "Reward earned";
  }
  return seconds > 0 ? "Ad ends in " + std::to_string(seconds) + " s" : "Ad finished";
}

}  // namespace

void AdOverlayClose::bindActions(ActionTable& actions) {
  actions.add("CloseAd", [this] {
    if (close) close();
  });
}

AdOverlay::AdOverlay(World& world, AdFormat format, const HouseCreative& creative, double seconds,
                     std::function<void()> close)
    : world_(world), format_(format), left_(seconds) {
  SceneObject& canvas = ui::canvas(world, "AdOverlay", kOverlaySortOrder);
  world.setSurviving(canvas, true);
  root_ = canvas.ref();
  SceneObject& panel = ui::panel(canvas, "AdOverlayPannel", true);
  SceneObject& card = ui::card(panel, "AdCard", {Anchor::Center, {0.0f, 0.0f}, {kCardWidth, kCardHeight}});
  ui::text(card, "AdBadge", "Ad", {Anchor::TopLeft, {24.0f, -20.0f}, {60.0f, 32.0f}}, ui::kBodyPx, ui::kMenuBlueDark);
  ui::icon(card, "AdIcon", creative.icon, {Anchor::Top, {0.0f, -70.0f}, {140.0f, 140.0f}}, creative.color);
  ui::text(card, "AdHeadline", creative.headline, {Anchor::Top, {0.0f, -230.0f}, {700.0f, 60.0f}}, ui::kTitlePx);
  ui::text(card, "AdBody", creative.body, {Anchor::Top, {0.0f, -300.0f}, {660.0f, 70.0f}});
  ui::text(card, "AdAdvertiser", creative.advertiser, {Anchor::Top, {0.0f, -370.0f}, {660.0f, 32.0f}}, ui::kBodyPx,
           ui::kMenuBlueDark);
  SceneObject& countdown = ui::text(card, "AdCountdown", "", {Anchor::BottomLeft, {32.0f, 40.0f}, {360.0f, 40.0f}},
                                    ui::kBodyPx, ui::kInk, HAlign::Left);
  countdown_ = countdown.getComponent<UiText>();
  SceneObject& button = ui::button(card, "CloseAdButton", "Close", ui::ButtonStyle::Menu,
                                   {Anchor::BottomRight, {-32.0f, 28.0f}, {200.0f, 72.0f}});
  auto& target = canvas.addComponent<AdOverlayClose>();
  target.close = std::move(close);
  ui::bindClick(button, target, "CloseAd");
  // shownSeconds_ starts at -1, which no countdown reaches, so this first call writes the text
  // even for a video of zero seconds.
  showCountdown();
}

AdOverlay::~AdOverlay() {
  // The reference is checked because the canvas may already be gone by now.
  if (SceneObject* root = root_.get()) world_.destroy(*root);
}

bool AdOverlay::advance(double seconds) {
  // Once the end is reached later calls stop here, so the caller sees true a single time.
  if (finished()) return false;
  left_ -= seconds;
  showCountdown();
  return finished();
}

// Taking left_ from itself gives exactly zero, so a running video ends in this one step; a
// finished one returns false.
bool AdOverlay::finish() { return advance(left_ > 0.0 ? left_ : 0.0); }

void AdOverlay::showCountdown() {
  // Rounds up, so 4.2 seconds left shows 5 and the finished text appears only when no time
  // remains.
  const int seconds = left_ > 0.0 ? static_cast<int>(std::ceil(left_)) : 0;
  if (seconds == shownSeconds_) return;  // a new text only once a second
  shownSeconds_ = seconds;
  if (UiText* text = countdown_.get()) text->setText(countdownText(format_, seconds));
}

}  // namespace mz::platform
