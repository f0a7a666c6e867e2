// The interface's look in one place: flat, rounded, readable at phone sizes. Sizes are reference
// pixels (1280 x 720).
#pragma once

#include "platform/render/draw2d.h"

namespace mz::platform::ui {

inline constexpr Color kMenuBlue{0.23f, 0.51f, 0.84f, 1.0f};
inline constexpr Color kMenuBlueDark{0.16f, 0.36f, 0.64f, 1.0f};
inline constexpr Color kPlayGreen{0.26f, 0.70f, 0.36f, 1.0f};
inline constexpr Color kGold{0.98f, 0.76f, 0.17f, 1.0f};
inline constexpr Color kDanger{0.86f, 0.33f, 0.30f, 1.0f};
inline constexpr Color kCard{0.97f, 0.98f, 1.0f, 1.0f};
inline constexpr Color kCardEdge{0.86f, 0.90f, 0.96f, 1.0f};
inline constexpr Color kInk{0.13f, 0.17f, 0.25f, 1.0f};
inline constexpr Color kMutedInk{0.40f, 0.45f, 0.54f, 1.0f};
inline constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color kTrack{0.80f, 0.84f, 0.90f, 1.0f};
inline constexpr Color kFieldEdge{0.58f, 0.68f, 0.82f, 1.0f};  // the border of a field that opens
inline constexpr Color kOffGrey{0.60f, 0.63f, 0.68f, 1.0f};    // a switch that is off
inline constexpr Color kScrim{0.05f, 0.08f, 0.14f, 0.55f};     // dims the scene behind a card
inline constexpr Color kClear{1.0f, 1.0f, 1.0f, 0.0f};         // invisible but takes the pointer

inline constexpr float kTitlePx = 48.0f;
inline constexpr float kButtonPx = 28.0f;
inline constexpr float kBodyPx = 24.0f;
inline constexpr float kSmallPx = 20.0f;
inline constexpr float kTouchTarget = 64.0f;  // the smallest side of anything pressable
inline constexpr float kCornerRadius = 18.0f;
inline constexpr float kPadding = 24.0f;
inline constexpr float kGap = 16.0f;
inline constexpr float kBorder = 2.0f;

}  // namespace mz::platform::ui
