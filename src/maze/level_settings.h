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

// Which way a portal's front looks: north is +z (the next row), east +x (the next column).
enum class Facing { North, East, South, West };

// A pair of portals standing in two cells of the maze (cell index = row × xSize + column), both
// facing one way. A character walking into `from` from the cell its front faces comes out of `to`
// on its back side, heading on the same way; the maze is opened along both portals' corridor.
struct PortalPair {
  int from = 0;
  int to = 0;
  Facing facing = Facing::North;
};

// The look a level is drawn in: its palette and materials for walls, floor, lawn and sky.
enum class World { Garden, Sandstone, Ice, Night, Volcanic };
inline constexpr int kWorldCount = 5;
// The names levels.json spells them with, in the enum's order.
inline constexpr std::array<std::string_view, kWorldCount> kWorldNames = {"garden", "sandstone", "ice", "night",
                                                                          "volcanic"};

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
  World world = World::Garden;
};

// The cell next to `cell` on its `facing` side, or -1 beyond the maze's edge.
int neighbourCell(int xSize, int ySize, int cell, Facing facing);
inline int neighbourCell(const LevelSettings& level, int cell, Facing facing) {
  return neighbourCell(level.xSize, level.ySize, cell, facing);
}
Facing opposite(Facing facing);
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
