// The 25 levels' settings from assets/levels.json: maze size, time limits, coin amounts and
// special features. The file is checked field by field; a bad one yields a message naming the
// level and the field, never an exception.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mz::maze {

inline constexpr int kLevelCount = 25;
// Large enough for any level we ship, small enough that a typo cannot build millions of objects.
inline constexpr int kMaxMazeSide = 200;
inline constexpr int kMaxSizeWall = 50;

// A pair of portals standing in two cells of the maze (cell index = row × xSize + column).
struct PortalPair {
  int from = 0;
  int to = 0;
};

struct LevelSettings {
  int level = 1;     // 1 … 25
  int xSize = 4;     // columns, at least 2
  int ySize = 4;     // rows, at least 1
  int sizeWall = 5;  // cell edge and wall height in world units
  // Strictly ascending, in seconds.
  int SecondsForBonusStar = 0;
  int SecondsForThreeStar = 0;
  int SecondsForTwoStar = 0;
  int SecondsForOneStar = 0;
  // False while the limits are placeholders, true once derived from measured shortest routes.
  bool timeLimitsMeasured = false;
  int CoinsForZeroStar = 0;
  int CoinsForOneStar = 0;
  int CoinsForTwoStar = 0;
  int CoinsForThreeStar = 0;
  int CoinsForBonusStar = 0;
  std::vector<PortalPair> portals;
};

struct LevelTable {
  std::array<LevelSettings, kLevelCount> levels;
  // `number` in 1 … 25.
  const LevelSettings& level(int number) const { return levels.at(static_cast<size_t>(number - 1)); }
};

// Either a table or the reason there is none.
struct LevelTableResult {
  std::optional<LevelTable> table;
  std::string error;  // "levels.json: level 3: SecondsForTwoStar must be greater than ..."
};

// `sourceName` names the file in messages.
LevelTableResult parseLevelTable(std::string_view jsonText, std::string_view sourceName = "levels.json");
LevelTableResult loadLevelTable(const std::filesystem::path& file);

}  // namespace mz::maze
