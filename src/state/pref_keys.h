// Every saved-state key of the game, defined once. The spellings are part of the saved data:
// never correct them ("BestMinuits", "totalEnergy" with a small t).
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace mz::state {

inline constexpr int kLevelCount = 25;
inline constexpr int kClothCount = 4;
inline constexpr int kSpecksCount = 2;

// Economy.
inline constexpr std::string_view kTotalCoins = "TotalCoins";
inline constexpr std::string_view kTotalEnergyStars = "TotalEnergyStars";
inline constexpr std::string_view kTotalOneUseHints = "TotalOneUseHints";
inline constexpr std::string_view kTotalLCHints = "TotalLCHints";
inline constexpr std::string_view kShopItemName = "ShopItemName";

// The desktop window as the game last closed it: size and corner out of full screen (screen
// coordinates, integers) and the full-screen flag.
inline constexpr std::string_view kWindowWidth = "WindowWidth";
inline constexpr std::string_view kWindowHeight = "WindowHeight";
inline constexpr std::string_view kWindowX = "WindowX";
inline constexpr std::string_view kWindowY = "WindowY";
inline constexpr std::string_view kWindowFullscreen = "WindowFullscreen";

// Energy and level entry.
inline constexpr std::string_view kTotalEnergy = "totalEnergy";
inline constexpr std::string_view kNextEnergyTime = "nextEnergyTime";
inline constexpr std::string_view kLastAddedTime = "lastAddedTime";
inline constexpr std::string_view kEnergyTimerVal = "EnergyTimerVal";
inline constexpr std::string_view kEnergyToBeUsed = "EnergyToBeUsed";
inline constexpr std::string_view kLevelName = "LevelName";
inline constexpr std::string_view kLevelCompleteNumber = "LevelCompleteNumber";
inline constexpr std::string_view kThisLevelStar = "ThisLevelStar";

// Outfits and specks.
inline constexpr std::string_view kClothNumber = "ClothNumber";
inline constexpr std::string_view kSpecksColor = "SpecksColor";

// Hints inside a level.
inline constexpr std::string_view kLCHintUsed = "LCHintUsed";

// Settings.
inline constexpr std::string_view kSoundState = "SoundState";
inline constexpr std::string_view kMusicState = "MusicState";
inline constexpr std::string_view kMusicVolumeSett = "MusicVolumeSett";
inline constexpr std::string_view kCameraSpeedSett = "CameraSpeedSett";
inline constexpr std::string_view kJoystickSensitivitySett = "JoystickSensitivitySett";
inline constexpr std::string_view kQualityState = "QualityState";
// 1 while the player has switched ads off in the settings; absent or 0, ads show.
inline constexpr std::string_view kAdsSwitchedOff = "AdsSwitchedOff";
// Flags, 1 for on: the level camera turns against the drag; the menu's camera flights cut to their
// end and effects neither shake nor bob the camera.
inline constexpr std::string_view kInvertCameraSett = "InvertCameraSett";
inline constexpr std::string_view kReducedMotionSett = "ReducedMotionSett";
// 1 (the first-start value): the ghost of the level's best run walks beside the player.
inline constexpr std::string_view kGhostSett = "GhostSett";
// Strings, the player's keys by name ("W", "Up", "None" for no key), one per action and place in
// the order of platform::kAllKeySlots: each action's main key, then its other one. Absent, or not
// a key the game lets be chosen: the default.
inline constexpr std::string_view kKeyBindingKeys[] = {
    "KeyWalkForward", "KeyWalkForward2", "KeyWalkBack", "KeyWalkBack2", "KeyWalkLeft",  "KeyWalkLeft2",
    "KeyWalkRight",   "KeyWalkRight2",   "KeyTurnLeft", "KeyTurnLeft2", "KeyTurnRight", "KeyTurnRight2",
    "KeyPause",       "KeyPause2",       "KeyHint",     "KeyHint2"};

// Play-run and cloud bookkeeping.
inline constexpr std::string_view kGameIsOpen = "GameIsOpen";
inline constexpr std::string_view kGamePlayedBefore = "GamePlayedBefore";
inline constexpr std::string_view kGameInstalled = "GameInstalled";

namespace detail {

// Keys "<prefix>1<suffix>" to "<prefix>N<suffix>", built once so that per-frame use allocates nothing.
template <int N>
std::array<std::string, N> numberedKeys(std::string_view prefix, std::string_view suffix) {
  std::array<std::string, N> keys;
  for (int n = 1; n <= N; ++n) {
    keys[n - 1].append(prefix).append(std::to_string(n)).append(suffix);
  }
  return keys;
}

// A number out of range is a caller's fault; the empty key reads as absent and is never written.
template <size_t N>
const std::string& keyAt(const std::array<std::string, N>& keys, int number) {
  static const std::string kNoKey;
  return number >= 1 && number <= static_cast<int>(N) ? keys[number - 1] : kNoKey;
}

}  // namespace detail

// "Level_7_PlayedBefore": 1 once level 7 was completed. Levels 1 to 25.
inline const std::string& levelPlayedBeforeKey(int level) {
  static const auto kKeys = detail::numberedKeys<kLevelCount>("Level_", "_PlayedBefore");
  return detail::keyAt(kKeys, level);
}

// "Level_7BestStars": best star count 0 to 4.
inline const std::string& levelBestStarsKey(int level) {
  static const auto kKeys = detail::numberedKeys<kLevelCount>("Level_", "BestStars");
  return detail::keyAt(kKeys, level);
}

// "Level_7BestMinuits": whole minutes of the best time (a float).
inline const std::string& levelBestMinuitsKey(int level) {
  static const auto kKeys = detail::numberedKeys<kLevelCount>("Level_", "BestMinuits");
  return detail::keyAt(kKeys, level);
}

// "Level_7BestSeconds": seconds part of the best time (a float).
inline const std::string& levelBestSecondsKey(int level) {
  static const auto kKeys = detail::numberedKeys<kLevelCount>("Level_", "BestSeconds");
  return detail::keyAt(kKeys, level);
}

// "Cloth_1_Bought" to "Cloth_4_Bought".
inline const std::string& clothBoughtKey(int cloth) {
  static const auto kKeys = detail::numberedKeys<kClothCount>("Cloth_", "_Bought");
  return detail::keyAt(kKeys, cloth);
}

// "Specks_1_Bought", "Specks_2_Bought".
inline const std::string& specksBoughtKey(int specks) {
  static const auto kKeys = detail::numberedKeys<kSpecksCount>("Specks_", "_Bought");
  return detail::keyAt(kKeys, specks);
}

}  // namespace mz::state
