// The house-ad network: the game runs its own ads. Loads answer after a configurable latency,
// with fill or no fill, or fail; a load that would take longer than the timeout fails when the
// timeout runs out. Interstitials and rewarded videos show as full-screen overlays that count the
// video's seconds down; closing a rewarded video before its end earns nothing. Native ads carry
// the program's own creatives and icons.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/ads/ad_overlay.h"
#include "platform/ads/ads_sdk.h"

namespace mz::platform {

class EngineServices;

struct HouseAdSettings {
  bool fill = true;
  bool fail = false;
  double latencySeconds = 1.0;
  double timeoutSeconds = 15.0;
  double videoSeconds = 5.0;
  // The player's switch: every request answers as if there were no fill.
  bool switchedOff = false;
};

class HouseAdNetwork final : public AdsSdk {
 public:
  explicit HouseAdNetwork(EngineServices& engine);
  ~HouseAdNetwork() override;

  HouseAdSettings& settings() { return settings_; }

  void initialize(std::string_view appId) override;
  RewardBasedVideoAd& rewardBasedVideoAd() override;
  std::unique_ptr<InterstitialAd> createInterstitial(std::string_view adUnitId) override;
  std::unique_ptr<NativeAdLoader> createNativeAdLoader(std::string_view adUnitId) override;
  // Delivers the events of earlier frames, then lets real time pass for the loads and the overlay;
  // Escape or gamepad B closes the overlay and reaches nothing else.
  void beginFrame() override;
  void setSwitchedOff(bool off) override { settings_.switchedOff = off; }
  bool switchedOff() const override { return settings_.switchedOff; }

  bool overlayShown() const { return overlay_ != nullptr; }
  // The script's controls: play the showing video to its end, close the showing overlay. False
  // when nothing is showing.
  bool watchShowing();
  bool closeShowing();

  // Used by the network's own ad objects.
  using Answer = std::function<void(bool filled)>;
  void requestLoad(const void* source, Answer answer);
  // `waitsForCommit`: the events after it wait for the next frame, so that what its handlers wrote
  // is in the store before they run (a reward before the close).
  void queue(const void* source, std::function<void()> event, bool waitsForCommit = false);
  // Opens the overlay unless one is showing; `ended` is queued when the video reaches its end (if
  // given), `closed` when the overlay closes.
  bool showOverlay(const void* source, AdFormat format, std::function<void()> ended, std::function<void()> closed);
  // A destroyed ad object: its pending load and queued events go with it.
  void forget(const void* source);
  const HouseCreative& nextCreative();
  TextureHandle iconOf(const HouseCreative& creative);
  TextureHandle adChoicesLogo();

 private:
  struct PendingLoad {
    const void* source;
    double secondsLeft;
    bool filled;
    bool timesOut;
    Answer answer;
  };
  struct QueuedEvent {
    const void* source;
    std::function<void()> fire;
    bool waitsForCommit;
  };
  struct Showing {
    const void* source;
    std::function<void()> ended;
    std::function<void()> closed;
  };
  class Rewarded;

  void deliverQueued();
  void advanceLoads(double seconds);
  void closeOverlay();

  EngineServices& engine_;
  HouseAdSettings settings_;
  std::unique_ptr<Rewarded> rewarded_;
  std::vector<PendingLoad> loads_;
  std::vector<QueuedEvent> queued_;
  std::vector<QueuedEvent> delivering_;
  std::unique_ptr<AdOverlay> overlay_;
  Showing showing_{};
  std::vector<TextureHandle> icons_;  // one per creative, made when first needed
  TextureHandle adChoices_{};
  size_t nextCreative_ = 0;
};

}  // namespace mz::platform
