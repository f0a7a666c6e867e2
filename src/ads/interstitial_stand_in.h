// The restart interstitial until the house-ad network arrives: it loads at once and closes as soon
// as it is shown. The button it gates is usable only while an interstitial is loaded.
#pragma once

#include <functional>

#include "platform/core/object_ref.h"

namespace mz::platform {
class UiButton;
}

namespace mz::ads {

class InterstitialStandIn {
 public:
  // Loads at once, so `gate` becomes usable.
  void load(const platform::CompRef<platform::UiButton>& gate);
  // When one is loaded: `gate` is held while it shows, then `closed` runs. Otherwise nothing.
  void show(const platform::CompRef<platform::UiButton>& gate, const std::function<void()>& closed);

 private:
  bool loaded_ = false;
};

}  // namespace mz::ads
