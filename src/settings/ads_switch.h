// The settings' ads switch: while it is off, every ad placement behaves as if no ad were to be had,
// and the game stays fully playable. Of its two buttons exactly one shows: the on-button while ads
// show (pressing it switches them off), the off-button while they are off.
#pragma once

#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace mz::settings {

class AdsSwitch : public platform::ComponentOf<AdsSwitch> {
 public:
  static constexpr std::string_view kTypeName = "AdsSwitch";

  platform::ObjectRef AdsOnButton;
  platform::ObjectRef AdsOffButton;

  void AdsOnButtonPressed() { set(false); }
  void AdsOffButtonPressed() { set(true); }

  void bindActions(platform::ActionTable& actions) override;
  // Shows the state in force: the saved switch, or --no-ads for this run.
  void onStart() override;

 private:
  void set(bool adsOn);
  void show(bool adsOn);
};

}  // namespace mz::settings
