/*
 * Simulates an ad service on the frame clock. A load request becomes a countdown in the pending
 * list, and a show opens the one overlay the network can hold; their results go into a common
 * event queue and reach the ad objects when beginFrame() delivers it. Loads, events and the
 * overlay are keyed by the address of the ad object that asked, so forget() can withdraw
 * everything tied to it. Interstitials and native loaders do this in their destructors, because
 * their queued callbacks capture `this`; they must therefore be destroyed before the network.
 */
#include "platform/ads/house_ad_network.h"

#include <algorithm>
#include <string>

#include "platform/ads/house_creatives.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/engine/engine_services.h"
#include "platform/input/input.h"

namespace mz::platform {
namespace {

class HouseNativeAd final : public NativeAd {
 public:
  // The creative is kept by reference, so it must come from the static houseCreatives() table and
  // not from a temporary copy.
  HouseNativeAd(const HouseCreative& creative, TextureHandle icon, TextureHandle logo)
      : creative_(creative), icon_(icon), logo_(logo) {}
  TextureHandle getIconTexture() const override { return icon_; }
  TextureHandle getAdChoicesLogoTexture() const override { return logo_; }
  std::string getHeadlineText() const override { return std::string(creative_.headline); }
  std::string getBodyText() const override { return std::string(creative_.body); }
  std::string getCallToActionText() const override { return std::string(creative_.callToAction); }
  std::string getAdvertiserText() const override { return std::string(creative_.advertiser); }

 private:
  const HouseCreative& creative_;
  TextureHandle icon_;
  TextureHandle logo_;
};

class HouseNativeAdLoader final : public NativeAdLoader {
 public:
  explicit HouseNativeAdLoader(HouseAdNetwork& network) : network_(network) {}
  ~HouseNativeAdLoader() override { network_.forget(this); }

  void loadAd(const AdRequest&) override {
    // The creative is picked when the answer is delivered, so an unfilled load does not advance
    // the rotation.
    network_.requestLoad(this, [this](bool filled) {
      if (!filled) return failedToLoad.emit();
      const HouseCreative& creative = network_.nextCreative();
      nativeAdLoaded.emit(
          std::make_shared<HouseNativeAd>(creative, network_.iconOf(creative), network_.adChoicesLogo()));
    });
  }

 private:
  HouseAdNetwork& network_;
};

// Loading, loaded, showing: what a load and a show may do next.
enum class AdState { Idle, Loading, Loaded, Showing, Spent };

// Good for one showing: after closing, the state is Spent, and neither loadAd() nor show() does
// anything more. A failed load goes back to Idle, so the same object may try again.
class HouseInterstitial final : public InterstitialAd {
 public:
  explicit HouseInterstitial(HouseAdNetwork& network) : network_(network) {}
  ~HouseInterstitial() override { network_.forget(this); }

  void loadAd(const AdRequest&) override {
    if (state_ != AdState::Idle) return;  // one ad per interstitial object
    state_ = AdState::Loading;
    network_.requestLoad(this, [this](bool filled) {
      // The state changes before the event goes out, so a handler can call show() on success or
      // loadAd() on failure straight away.
      state_ = filled ? AdState::Loaded : AdState::Idle;
      filled ? loaded.emit() : failedToLoad.emit();
    });
  }
  bool isLoaded() const override { return state_ == AdState::Loaded; }
  void show() override {
    if (state_ != AdState::Loaded) return;
    const bool shown = network_.showOverlay(this, AdFormat::Interstitial, nullptr, [this] {
      state_ = AdState::Spent;
      closed.emit();
    });
    // Another ad holds the overlay. The state stays Loaded, so show() can be tried again later.
    if (!shown) return;
    state_ = AdState::Showing;
    // Queued rather than emitted here, so the caller returns from show() first; queue order puts
    // it ahead of the close event.
    network_.queue(this, [this] { opening.emit(); });
  }
  void destroy() override {
    // Takes down a showing overlay as well, and its closed event never fires.
    network_.forget(this);
    state_ = AdState::Spent;
  }

 private:
  HouseAdNetwork& network_;
  AdState state_ = AdState::Idle;
};

}  // namespace

// One reusable object owned by the network: closing returns it to Idle for the next load. It needs
// no forget() on destruction, since the queue and pending loads go away with the same network.
class HouseAdNetwork::Rewarded final : public RewardBasedVideoAd {
 public:
  explicit Rewarded(HouseAdNetwork& network) : network_(network) {}

  void loadAd(const AdRequest&, std::string_view adUnitId) override {
    // requestLoad() forgets this source first, which would tear down the running overlay and drop
    // a queued reward. The state stays Showing until the closed event is delivered, so this check
    // covers that gap too.
    if (state_ == AdState::Showing) return;
    state_ = AdState::Loading;
    logDebug("house ads: rewarded video requested for " + std::string(adUnitId));
    network_.requestLoad(this, [this](bool filled) {
      state_ = filled ? AdState::Loaded : AdState::Idle;
      filled ? loaded.emit() : failedToLoad.emit();
    });
  }
  bool isLoaded() const override { return state_ == AdState::Loaded; }
  void show() override {
    if (state_ != AdState::Loaded) return;
    const bool shown = network_.showOverlay(
        this, AdFormat::RewardedVideo,
        [this] {
          rewarded.emit(AdReward{"reward", 1.0});
        },
        [this] {
          // Idle comes first so that a closed handler can request the next video at once.
          state_ = AdState::Idle;
          closed.emit();
        });
    if (shown) state_ = AdState::Showing;
  }

 private:
  HouseAdNetwork& network_;
  AdState state_ = AdState::Idle;
};

HouseAdNetwork::HouseAdNetwork(EngineServices& engine)
    : engine_(engine), rewarded_(std::make_unique<Rewarded>(*this)), icons_(houseCreatives().size()) {}

// Defaulted here because the unique_ptr member needs the full definition of Rewarded to delete it.
HouseAdNetwork::~HouseAdNetwork() = default;

void HouseAdNetwork::initialize(std::string_view appId) {
  logDebug("house ads: initialised for " + std::string(appId));
}

RewardBasedVideoAd& HouseAdNetwork::rewardBasedVideoAd() { return *rewarded_; }

std::unique_ptr<InterstitialAd> HouseAdNetwork::createInterstitial(std::string_view) {
  return std::make_unique<HouseInterstitial>(*this);
}

std::unique_ptr<NativeAdLoader> HouseAdNetwork::createNativeAdLoader(std::string_view) {
  return std::make_unique<HouseNativeAdLoader>(*this);
}

// Delivery comes before the countdowns, so whatever finishes in this frame is reported in the next
// one at the earliest. A frame in which back is pressed does not advance the video, so it cannot
// also earn the reward.
void HouseAdNetwork::beginFrame() {
  deliverQueued();
  const double seconds = engine_.time().unscaledDeltaTime();
  advanceLoads(seconds);
  if (!overlay_) return;
  if (engine_.input().backPressed()) {
    engine_.input().consumeBack();
    closeOverlay();
  } else if (overlay_->advance(seconds) && showing_.ended) {
    queue(showing_.source, showing_.ended, true);
  }
}

// The outcome is fixed here from the current settings; later changes do not alter a pending load.
// With a timeout of 15 s, a latency of 1 s fills after 1 s, while a latency of 20 s fails after 15
// s and is logged as a timeout. Switched off, the wait is 0 s and the answer is no fill, still
// sent through the queue.
void HouseAdNetwork::requestLoad(const void* source, Answer answer) {
  forget(source);  // a new load replaces the one pending
  const HouseAdSettings& s = settings_;
  const bool intime = s.latencySeconds <= s.timeoutSeconds;
  const double seconds = s.switchedOff ? 0.0 : std::max(0.0, std::min(s.latencySeconds, s.timeoutSeconds));
  const bool filled = !s.switchedOff && s.fill && !s.fail && intime;
  loads_.push_back({source, seconds, filled, !intime && !s.switchedOff, std::move(answer)});
}

void HouseAdNetwork::queue(const void* source, std::function<void()> event, bool waitsForCommit) {
  queued_.push_back({source, std::move(event), waitsForCommit});
}

bool HouseAdNetwork::showOverlay(const void* source, AdFormat format, std::function<void()> ended,
                                 std::function<void()> closed) {
  if (overlay_) return false;
  showing_ = {source, std::move(ended), std::move(closed)};
  overlay_ = std::make_unique<AdOverlay>(engine_.world(), format, nextCreative(), settings_.videoSeconds,
                                         [this] { closeOverlay(); });
  return true;
}

void HouseAdNetwork::forget(const void* source) {
  std::erase_if(loads_, [source](const PendingLoad& load) { return load.source == source; });
  std::erase_if(queued_, [source](const QueuedEvent& event) { return event.source == source; });
  // deliverQueued() is walking this list by index, so entries are blanked instead of erased.
  for (QueuedEvent& event : delivering_) {
    if (event.source == source) event.source = nullptr;
  }
  if (overlay_ && showing_.source == source) {
    overlay_.reset();
    showing_ = {};
  }
}

// Native ads and overlays share this counter, so with four creatives the picks run 0, 1, 2, 3, 0
// whoever asks.
const HouseCreative& HouseAdNetwork::nextCreative() {
  const auto creatives = houseCreatives();
  return creatives[nextCreative_++ % creatives.size()];
}

TextureHandle HouseAdNetwork::iconOf(const HouseCreative& creative) {
  // The index is the distance from the start of the table, so `creative` must be an element of it;
  // a copy would give a meaningless index.
  TextureHandle& icon = icons_[static_cast<size_t>(&creative - houseCreatives().data())];
  if (!icon) icon = makeCreativeIcon(engine_.renderer(), creative);
  return icon;
}

TextureHandle HouseAdNetwork::adChoicesLogo() {
  if (!adChoices_) adChoices_ = makeAdChoicesLogo(engine_.renderer());
  return adChoices_;
}

bool HouseAdNetwork::watchShowing() {
  if (!overlay_) return false;
  // Interstitials have no `ended`, so nothing is queued for them, yet the result is still true
  // because an overlay was up.
  if (overlay_->finish() && showing_.ended) queue(showing_.source, showing_.ended, true);
  return true;
}

bool HouseAdNetwork::closeShowing() {
  if (!overlay_) return false;
  closeOverlay();
  return true;
}

// Swapping lists sends events queued by handlers to a later frame. For a reward followed by a
// close, the reward fires and stops the loop with `next` at 1; the close then moves to the front
// of `queued_` for the next frame. The swap relies on `delivering_` being empty, which the final
// clear restores.
void HouseAdNetwork::deliverQueued() {
  delivering_.swap(queued_);
  size_t next = 0;
  while (next < delivering_.size()) {
    QueuedEvent& event = delivering_[next++];
    if (!event.source) continue;
    std::function<void()> fire = std::move(event.fire);  // a handler may forget its own source
    const bool waits = event.waitsForCommit;
    fire();
    if (waits) break;
  }
  // What waits goes before the events queued meanwhile, in order.
  queued_.insert(queued_.begin(), std::make_move_iterator(delivering_.begin() + static_cast<ptrdiff_t>(next)),
                 std::make_move_iterator(delivering_.end()));
  delivering_.clear();
}

void HouseAdNetwork::advanceLoads(double seconds) {
  for (PendingLoad& load : loads_) {
    load.secondsLeft -= seconds;
    if (load.secondsLeft > 0.0) continue;
    if (load.timesOut) logInfo("house ads: a load timed out after " + std::to_string(settings_.timeoutSeconds) + " s");
    // Answers are queued, not called, because a handler could request a load and change `loads_`
    // during this loop.
    queue(load.source, [answer = std::move(load.answer), filled = load.filled] { answer(filled); });
  }
  std::erase_if(loads_, [](const PendingLoad& load) { return load.secondsLeft <= 0.0; });
}

void HouseAdNetwork::closeOverlay() {
  if (!overlay_) return;
  // Goes behind a reward already queued, so the reward arrives first. By the time it is delivered
  // the overlay slot is free, and a handler may show another ad.
  queue(showing_.source, std::move(showing_.closed));
  showing_ = {};
  overlay_.reset();
}

}  // namespace mz::platform
