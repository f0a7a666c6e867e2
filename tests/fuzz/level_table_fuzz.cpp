// The level table parser on arbitrary text: it either yields a table whose every field is in
// range or a message naming the file, never a crash or an exception.
#include <string>
#include <string_view>

#include "fuzz/fuzz_target.h"
#include "maze/level_settings.h"

namespace {

using mz::fuzz::require;
using mz::maze::LevelSettings;

// Holds one parsed level to the ranges the rest of the game may rely on. The number passed in is
// the level's place in the table, so a swapped, repeated or missing entry fails on the first
// check.
void checkLevel(const LevelSettings& level, int number) {
  require(level.level == number, "levels stand in order");
  require(level.xSize >= 2 && level.xSize <= mz::maze::kMaxMazeSide, "xSize in range");
  require(level.ySize >= 1 && level.ySize <= mz::maze::kMaxMazeSide, "ySize in range");
  require(level.sizeWall >= 1 && level.sizeWall <= mz::maze::kMaxSizeWall, "sizeWall in range");
  // Each limit is strictly below the next, so no two star ratings share a time; 20, 30, 45 and 60
  // pass, while 20, 30, 30 and 60 fail.
  require(level.SecondsForBonusStar >= 1 && level.SecondsForBonusStar < level.SecondsForThreeStar &&
              level.SecondsForThreeStar < level.SecondsForTwoStar && level.SecondsForTwoStar < level.SecondsForOneStar,
          "time limits positive and ascending");
  for (int coins : {level.CoinsForZeroStar, level.CoinsForOneStar, level.CoinsForTwoStar, level.CoinsForThreeStar,
                    level.CoinsForBonusStar}) {
    require(coins >= 0, "coin amounts not negative");
  }
  // Portal ends are cell indexes counted from 0, so a maze of 5 by 5 allows 0 to 24 and refuses
  // 25.
  const int cells = level.xSize * level.ySize;
  for (const auto& portal : level.portals) {
    require(portal.from >= 0 && portal.from < cells && portal.to >= 0 && portal.to < cells, "portals in the maze");
    require(portal.from != portal.to, "a portal leads to another cell");
  }
}

}  // namespace

MZ_FUZZ_TARGET(level_table) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const mz::maze::LevelTableResult result = mz::maze::parseLevelTable(text, "fuzz.json");
  if (!result.table) {
    require(result.error.starts_with("fuzz.json: "), "a refusal names the file");
    return;
  }
  require(result.error.empty(), "a table comes without a message");
  // Level numbers start at 1, so the loop includes kLevelCount itself.
  for (int number = 1; number <= mz::maze::kLevelCount; ++number) checkLevel(result.table->level(number), number);
}
