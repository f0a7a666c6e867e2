// The names that scene builders and components share: scenes, objects and animation states,
// each spelled once. They are the game's own names: keep them letter for letter ("Pannel").
#pragma once

#include <string_view>

namespace mz::state {

// Scenes of the build list.
inline constexpr std::string_view kStartScene = "StartScene";

// Objects that more than one builder makes or extends.
inline constexpr std::string_view kLevelCanvas = "LevelCanvas";
inline constexpr std::string_view kLevelSettingsPannel = "LevelSettingsPannel";
inline constexpr std::string_view kSettingsCard = "SettingsCard";
inline constexpr std::string_view kJoystickSensitivity = "JoystickSensitivity";
inline constexpr std::string_view kJoystickSensitivityRow = "JoystickSensitivityRow";

// Panel animations: a panel plays its entry state when shown and its exit state when it leaves.
inline constexpr std::string_view kExitStatePrefix = "Exit_";
inline constexpr std::string_view kEntryStartPannelAnim = "Entry_StartPannelAnim";
inline constexpr std::string_view kExitStartPannelAnim = "Exit_StartPannelAnim";
inline constexpr std::string_view kEntrySettingsPannelAnim = "Entry_SettingsPannelAnim";
inline constexpr std::string_view kExitSettingsPannelAnim = "Exit_SettingsPannelAnim";
inline constexpr std::string_view kEntryShopPannelAnim = "Entry_ShopPannelAnim";
inline constexpr std::string_view kExitShopPannelAnim = "Exit_ShopPannelAnim";
inline constexpr std::string_view kEntryHelpPannelAnim = "Entry_HelpPannelAnim";
inline constexpr std::string_view kExitHelpPannelAnim = "Exit_HelpPannelAnim";
inline constexpr std::string_view kEntryInfoPannelAnim = "Entry_InfoPannelAnim";
inline constexpr std::string_view kExitInfoPannelAnim = "Exit_InfoPannelAnim";
inline constexpr std::string_view kEntryLevelSelectionPannelAnim = "Entry_LevelSelectionPannelAnim";
inline constexpr std::string_view kExitLevelSelectionPannelAnim = "Exit_LevelSelectionPannelAnim";
inline constexpr std::string_view kEntryPausePannelAnim = "Entry_PausePannelAnim";
inline constexpr std::string_view kExitPausePannelAnim = "Exit_PausePannelAnim";
inline constexpr std::string_view kEntryLevelCompletePannelAnim = "Entry_LevelCompletePannelAnim";
inline constexpr std::string_view kExitLevelCompletePannelAnim = "Exit_LevelCompletePannelAnim";
inline constexpr std::string_view kEntryStartIntroPannelAnim = "Entry_StartIntroPannelAnim";
inline constexpr std::string_view kExitBoxEntryAnim = "ExitBoxEntryAnim";
inline constexpr std::string_view kExitBoxExitAnim = "ExitBoxExitAnim";

// The main camera's flights.
inline constexpr std::string_view kMainCameraStartSceneAnim = "MainCameraStartSceneAnim";
inline constexpr std::string_view kMainCameraLevelSelectionAnim = "MainCameraLevelSelectionAnim";
inline constexpr std::string_view kMainCameraLevelToBackAnim = "MainCameraLevelToBackAnim";
inline constexpr std::string_view kMainCameraPlayLevelAnim = "MainCameraPlayLevelAnim";

// The character's tag, which triggers answer to.
inline constexpr std::string_view kPlayerTag = "Player";

// Smaller pieces of a level.
inline constexpr std::string_view kCloseTimeTipAnim = "CloseTimeTipAnim";
inline constexpr std::string_view kStarRevealAnim = "StarRevealAnim";

}  // namespace mz::state
