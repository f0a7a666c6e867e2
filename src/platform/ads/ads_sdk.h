// The advertising layer the game's placements call: initialise with the application identifier,
// plain requests, the one application-wide rewarded video, interstitials and native ads. Events
// are signals that handlers attach to and detach from one by one; they reach the handlers on the
// main thread, at the start of the frame after they happen, whatever the time scale.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/object_ref.h"
#include "platform/core/signal.h"
#include "platform/render/handles.h"

namespace mz::platform {

// A plain request: no test devices, keywords or other options.
struct AdRequest {};

// What a rewarded video reports as earned; the game's placements grant fixed amounts instead.
struct AdReward {
  std::string type;
  double amount = 0.0;
};

// The application-wide rewarded video: one object that every placement shares, each with its own
// ad unit. A new load replaces one not yet shown.
class RewardBasedVideoAd {
 public:
  virtual ~RewardBasedVideoAd() = default;
  virtual void loadAd(const AdRequest& request, std::string_view adUnitId) = 0;
  virtual bool isLoaded() const = 0;
  virtual void show() = 0;

  Signal<> loaded;
  Signal<> failedToLoad;
  Signal<const AdReward&> rewarded;
  Signal<> closed;
};

class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  virtual void loadAd(const AdRequest& request) = 0;
  virtual bool isLoaded() const = 0;
  virtual void show() = 0;
  // Lets go of a loaded ad; the object answers nothing afterwards.
  virtual void destroy() = 0;

  Signal<> loaded;
  Signal<> failedToLoad;
  Signal<> opening;
  Signal<> closed;
};

// A native ad: its parts, which the game draws in its own panels, and the objects that show them.
class NativeAd {
 public:
  virtual ~NativeAd() = default;
  virtual TextureHandle getIconTexture() const = 0;
  virtual TextureHandle getAdChoicesLogoTexture() const = 0;
  virtual std::string getHeadlineText() const = 0;
  virtual std::string getBodyText() const = 0;
  virtual std::string getCallToActionText() const = 0;
  virtual std::string getAdvertiserText() const = 0;

  // Where each part is shown; false for an object that is gone.
  bool registerIconImageGameObject(const ObjectRef& view) { return keep(iconView_, view); }
  bool registerAdChoicesLogoGameObject(const ObjectRef& view) { return keep(adChoicesView_, view); }
  bool registerHeadlineTextGameObject(const ObjectRef& view) { return keep(headlineView_, view); }
  bool registerBodyTextGameObject(const ObjectRef& view) { return keep(bodyView_, view); }
  bool registerCallToActionGameObject(const ObjectRef& view) { return keep(callToActionView_, view); }
  bool registerAdvertiserTextGameObject(const ObjectRef& view) { return keep(advertiserView_, view); }

  const ObjectRef& iconView() const { return iconView_; }
  const ObjectRef& callToActionView() const { return callToActionView_; }

 private:
  static bool keep(ObjectRef& slot, const ObjectRef& view) {
    slot = view;
    return view.get() != nullptr;
  }
  ObjectRef iconView_, adChoicesView_, headlineView_, bodyView_, callToActionView_, advertiserView_;
};

// Delivers native ads for one ad unit.
class NativeAdLoader {
 public:
  virtual ~NativeAdLoader() = default;
  virtual void loadAd(const AdRequest& request) = 0;

  Signal<const std::shared_ptr<NativeAd>&> nativeAdLoaded;
  Signal<> failedToLoad;
};

class AdsSdk {
 public:
  virtual ~AdsSdk() = default;
  virtual void initialize(std::string_view appId) = 0;
  virtual RewardBasedVideoAd& rewardBasedVideoAd() = 0;
  virtual std::unique_ptr<InterstitialAd> createInterstitial(std::string_view adUnitId) = 0;
  virtual std::unique_ptr<NativeAdLoader> createNativeAdLoader(std::string_view adUnitId) = 0;
  // Runs once a frame before the frame steps: delivers the events of earlier frames.
  virtual void beginFrame() = 0;
  // The player's switch: while off, every request answers as if no ad were to be had.
  virtual void setSwitchedOff(bool off) = 0;
  virtual bool switchedOff() const = 0;
};

}  // namespace mz::platform
