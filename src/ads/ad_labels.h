// The texts the placements write, and the small steps on controls they share.
#pragma once

#include <string_view>

#include "platform/core/object_ref.h"

namespace mz::platform {
class UiButton;
class UiText;
}  // namespace mz::platform

namespace mz::ads {

inline constexpr std::string_view kLoading = "Loading...";
inline constexpr std::string_view kPleaseWait = "Please Wait...";
inline constexpr std::string_view kGet2X = "Get 2X";
inline constexpr std::string_view kWatchAd = "Watch Ad";

void setUsable(const platform::CompRef<platform::UiButton>& button, bool usable);
void setLabel(const platform::CompRef<platform::UiText>& text, std::string_view label);
// A button's label is the first text among its descendants, hidden ones included.
void setButtonLabel(const platform::CompRef<platform::UiButton>& button, std::string_view label);

}  // namespace mz::ads
