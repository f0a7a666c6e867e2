// The advertising identifiers: the application's and the nine ad units'. Defaults come from
// assets/ads.json; an ads.json in the data folder overrides them. A malformed file, or a missing
// defaults file, logs one warning and leaves the defaults; a missing override is the usual case
// and logs at info level.
#pragma once

#include <filesystem>
#include <string>

namespace mz::ads {

struct AdIds {
  std::string idApp = "house-app";
  std::string idRewardVideoDC = "house-rewarded-double-coins";
  std::string idInterstitialLevelComplete = "house-interstitial-level-complete";
  std::string idInterstitialPauseMenu = "house-interstitial-pause-menu";
  std::string idNativePauseMenu = "house-native-pause-menu";
  std::string idNativeHintPannel = "house-native-hint-panel";
  std::string idRewardCoinVideo = "house-rewarded-coins";
  std::string idRewardEnergyStarVideo = "house-rewarded-energy-star";
  std::string idRewardLCHintVideo = "house-rewarded-lc-hint";
  std::string idRewardOneUseHintVideo = "house-rewarded-one-use-hints";
};

// Reads the defaults file, then the override, if there is one.
AdIds loadAdIds(const std::filesystem::path& defaults, const std::filesystem::path& override);

// The identifiers the placements read at start-up; the program sets them once.
const AdIds& adIds();
void setAdIds(AdIds ids);

}  // namespace mz::ads
