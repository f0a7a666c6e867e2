// The game's 36 cloud variables: names, merge policies and defaults. Plain C++ with no engine in
// it, so that the game-services server checks uploads against the same table the game uses.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace mz::gameservices {

enum class CloudPolicy {
  Latest,    // the copy written most recently wins; equal times go to the cloud copy
  Currency,  // each device's gains and losses kept apart; never below 0
};

struct CloudVariableInfo {
  std::string name;
  CloudPolicy policy = CloudPolicy::Latest;
  int32_t defaultValue = 0;
};

inline constexpr size_t kCloudVariableCount = 36;

// In upload order: "GamePlayedBefore", "TotalCoins", "TotalOneUseHints", "TotalLCHints",
// "TotalEnergyStars", "Cloth_1_Bought" … "Cloth_4_Bought", "Specks_1_Bought", "Specks_2_Bought",
// "Level_1_PlayedBefore" … "Level_25_PlayedBefore".
std::span<const CloudVariableInfo, kCloudVariableCount> cloudVariables();

// The variable's place in cloudVariables(), if the name is one of them (exact case).
std::optional<size_t> cloudVariableIndex(std::string_view name);

}  // namespace mz::gameservices
