/*
 * Builds the table of cloud variables on first use and looks names up in it by a linear search.
 * The order of the add calls sets each variable's index, which also addresses its place in
 * CloudRecords.
 */
#include "platform/gameservices/records/cloud_variables.h"

#include <array>

namespace mz::gameservices {

namespace {

std::array<CloudVariableInfo, kCloudVariableCount> makeTable() {
  std::array<CloudVariableInfo, kCloudVariableCount> table;
  size_t next = 0;
  auto add = [&](std::string name, CloudPolicy policy, int32_t defaultValue) {
    // No bounds check: 5 single entries, 4 cloths, 2 specks and 25 levels fill the 36 places
    // exactly, so a new entry needs a larger kCloudVariableCount.
    table[next++] = CloudVariableInfo{std::move(name), policy, defaultValue};
  };
  add("GamePlayedBefore", CloudPolicy::Latest, 0);
  add("TotalCoins", CloudPolicy::Currency, 250);
  add("TotalOneUseHints", CloudPolicy::Latest, 3);
  add("TotalLCHints", CloudPolicy::Latest, 1);
  add("TotalEnergyStars", CloudPolicy::Latest, 1);
  for (int n = 1; n <= 4; ++n) add("Cloth_" + std::to_string(n) + "_Bought", CloudPolicy::Latest, 0);
  for (int n = 1; n <= 2; ++n) add("Specks_" + std::to_string(n) + "_Bought", CloudPolicy::Latest, 0);
  for (int n = 1; n <= 25; ++n) add("Level_" + std::to_string(n) + "_PlayedBefore", CloudPolicy::Latest, 0);
  return table;
}

}  // namespace

std::span<const CloudVariableInfo, kCloudVariableCount> cloudVariables() {
  // Built once, so returned spans keep pointing at the same storage.
  static const auto kTable = makeTable();
  return kTable;
}

std::optional<size_t> cloudVariableIndex(std::string_view name) {
  const auto table = cloudVariables();
  for (size_t i = 0; i < table.size(); ++i) {
    if (table[i].name == name) return i;
  }
  return std::nullopt;
}

}  // namespace mz::gameservices
