// The full-screen overlay of a showing interstitial or rewarded video: the creative, a countdown
// of the video's seconds and a close control. It lives on a surviving canvas above every panel and
// blocks the pointer from reaching the game behind it.
#pragma once

#include <functional>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace mz::platform {

class UiText;
class World;
struct HouseCreative;

enum class AdFormat { Interstitial, RewardedVideo };

// The close control's target: its click closes the overlay through the network.
class AdOverlayClose : public ComponentOf<AdOverlayClose> {
 public:
  static constexpr std::string_view kTypeName = "AdOverlayClose";
  std::function<void()> close;
  void bindActions(ActionTable& actions) override;
};

class AdOverlay {
 public:
  AdOverlay(World& world, AdFormat format, const HouseCreative& creative, double seconds, std::function<void()> close);
  ~AdOverlay();
  AdOverlay(const AdOverlay&) = delete;
  AdOverlay& operator=(const AdOverlay&) = delete;

  // Real time passes; true once, in the step the video reaches its end.
  bool advance(double seconds);
  // Plays the video to its end at once; true when it was still running.
  bool finish();
  bool finished() const { return left_ <= 0.0; }

 private:
  void showCountdown();

  World& world_;
  AdFormat format_;
  ObjectRef root_;
  CompRef<UiText> countdown_;
  double left_;
  int shownSeconds_ = -1;
};

}  // namespace mz::platform
