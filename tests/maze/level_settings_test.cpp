/*
 * Checks how a level table is read from JSON text and from a file, and what the shipped table
 * holds. Most cases start from goodDocument(), a valid table built in memory; a test changes a few
 * fields, dumps it to text and hands it to parseLevelTable. The result carries either a table or
 * an error text, and the bad inputs fix that text word for word. The last tests load the shipped
 * file through loadLevelTable and check that its worlds, sizes, limits and coins progress from
 * level to level.
 */
#include "maze/level_settings.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace mz::maze {
namespace {

using nlohmann::json;

// Climbs from this source file through its folder and the tests folder to the project root, then
// down to assets. Moving this file to another depth breaks the path, and the test needs the source
// tree present at run time.
std::filesystem::path shippedLevels() {
  return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "assets" / "levels.json";
}

// A level that passes each check, with sides that depend on its number: level 7 is 11 by 10, level
// 14 is 18 by 17. The sides differ by one, so a reader that mixed them up would be caught. The
// time limits must rise strictly from the bonus star to one star; the cases that break this order
// rely on the values 20, 30 and 40.
json goodLevel(int number) {
  return {{"level", number},
          {"xSize", 4 + number},
          {"ySize", 3 + number},
          {"sizeWall", 4},
          {"timeLimits",
           {{"source", "provisional"},
            {"SecondsForBonusStar", 10},
            {"SecondsForThreeStar", 20},
            {"SecondsForTwoStar", 30},
            {"SecondsForOneStar", 40}}},
          {"coins",
           {{"CoinsForZeroStar", 0},
            {"CoinsForOneStar", 10},
            {"CoinsForTwoStar", 20},
            {"CoinsForThreeStar", 30},
            {"CoinsForBonusStar", 50}}}};
}

json goodDocument() {
  json levels = json::array();
  // Level n sits at index n - 1, since the parser demands the levels in order.
  for (int n = 1; n <= kLevelCount; ++n) levels.push_back(goodLevel(n));
  return {{"about", "test levels"}, {"levels", levels}};
}

TEST(LevelSettings, ReadsEveryFieldOfAGoodFile) {
  json document = goodDocument();
  // Index 6 is level 7. Only this level gets a measured source and a portal, so that level 1 can
  // show the values of a level without them.
  document["levels"][6]["timeLimits"]["source"] = "measured";
  document["levels"][6]["portals"] = json::array({{{"from", 3}, {"to", 40}}});
  const LevelTableResult result = parseLevelTable(document.dump());
  ASSERT_TRUE(result.table) << result.error;
  EXPECT_TRUE(result.error.empty());

  // The table is asked by level number, counted from 1, not by list index.
  const LevelSettings& seventh = result.table->level(7);
  EXPECT_EQ(seventh.level, 7);
  EXPECT_EQ(seventh.xSize, 11);
  EXPECT_EQ(seventh.ySize, 10);
  EXPECT_EQ(seventh.sizeWall, 4);
  EXPECT_EQ(seventh.SecondsForBonusStar, 10);
  EXPECT_EQ(seventh.SecondsForThreeStar, 20);
  EXPECT_EQ(seventh.SecondsForTwoStar, 30);
  EXPECT_EQ(seventh.SecondsForOneStar, 40);
  EXPECT_TRUE(seventh.timeLimitsMeasured);
  EXPECT_EQ(seventh.CoinsForZeroStar, 0);
  EXPECT_EQ(seventh.CoinsForOneStar, 10);
  EXPECT_EQ(seventh.CoinsForTwoStar, 20);
  EXPECT_EQ(seventh.CoinsForThreeStar, 30);
  EXPECT_EQ(seventh.CoinsForBonusStar, 50);
  ASSERT_EQ(seventh.portals.size(), 1u);
  EXPECT_EQ(seventh.portals[0].from, 3);
  EXPECT_EQ(seventh.portals[0].to, 40);

  const LevelSettings& first = result.table->level(1);
  EXPECT_FALSE(first.timeLimitsMeasured);
  EXPECT_TRUE(first.portals.empty());
}

// One way to break a good table: spoil edits the document in place, and message is the complete
// error expected, with the level, the field's path and the value found.
struct BadInput {
  const char* name;
  std::function<void(json&)> spoil;
  const char* message;
};

// GoogleTest finds this through the argument's namespace and prints the case's name instead of the
// object's raw bytes.
void PrintTo(const BadInput& input, std::ostream* out) { *out << input.name; }

class BadLevelFiles : public ::testing::TestWithParam<BadInput> {};

// Compares the whole error text, so rewording a message in the parser means changing the matching
// entries in kBadInputs too.
TEST_P(BadLevelFiles, NameTheLevelAndTheField) {
  json document = goodDocument();
  GetParam().spoil(document);
  const LevelTableResult result = parseLevelTable(document.dump());
  EXPECT_FALSE(result.table);
  EXPECT_EQ(result.error, GetParam().message);
}

// Returns a reference into the document, so callers can assign, erase and swap in place. The
// number must be that of a level in the list: for an index past the end, the json operator[] would
// add null entries instead of failing.
json& level(json& document, int number) { return document["levels"][static_cast<size_t>(number - 1)]; }

// Each entry spoils a fresh good table, and the parser answers with one error. In OutOfOrder both
// level 3 and level 4 are wrong, yet the message names level 3, the first met. A range is checked
// before the order: 26 in the last place is reported as above 25, not as out of order. Time limits
// are compared with the one before: 20 after 20 fails as equal, 25 after 30 as falling. Whole
// numbers beyond a signed 64-bit integer must still get the range message with their digits
// intact.
const BadInput kBadInputs[] = {
    {"NotAnObject", [](json& d) { d = json::array(); }, "levels.json: must hold an object with a \"levels\" list"},
    {"NoLevels", [](json& d) { d.erase("levels"); }, "levels.json: field \"levels\" is missing"},
    {"LevelsNotAList", [](json& d) { d["levels"] = 25; }, "levels.json: field \"levels\" must be a list"},
    {"TooFewLevels", [](json& d) { d["levels"].erase(24); },
     "levels.json: field \"levels\" must list 25 levels, found 24"},
    {"TooManyLevels", [](json& d) { d["levels"].push_back(goodLevel(26)); },
     "levels.json: field \"levels\" must list 25 levels, found 26"},
    {"UnknownTopField", [](json& d) { d["level"] = 1; }, "levels.json: field \"level\" is not a known field"},
    {"LevelNotAnObject", [](json& d) { level(d, 2) = "Level_2"; }, "levels.json: level 2: must be an object"},
    {"OutOfOrder", [](json& d) { std::swap(level(d, 3), level(d, 4)); },
     "levels.json: level 3: field \"level\" must be 3 (levels are listed in order 1 to 25), found 4"},
    {"NumberMissing", [](json& d) { level(d, 9).erase("level"); }, "levels.json: level 9: field \"level\" is missing"},
    {"NumberTooLarge", [](json& d) { level(d, 25)["level"] = 26; },
     "levels.json: level 25: field \"level\" must be at most 25, found 26"},
    {"XSizeMissing", [](json& d) { level(d, 5).erase("xSize"); }, "levels.json: level 5: field \"xSize\" is missing"},
    {"XSizeText", [](json& d) { level(d, 5)["xSize"] = "9"; },
     "levels.json: level 5: field \"xSize\" must be a whole number"},
    {"XSizeFraction", [](json& d) { level(d, 5)["xSize"] = 9.5; },
     "levels.json: level 5: field \"xSize\" must be a whole number"},
    {"XSizeOneColumn", [](json& d) { level(d, 5)["xSize"] = 1; },
     "levels.json: level 5: field \"xSize\" must be at least 2, found 1"},
    {"XSizeHuge", [](json& d) { level(d, 5)["xSize"] = 100000; },
     "levels.json: level 5: field \"xSize\" must be at most 200, found 100000"},
    {"XSizeBeyondInt64", [](json& d) { level(d, 5)["xSize"] = 18446744073709551615ull; },
     "levels.json: level 5: field \"xSize\" must be at most 200, found 18446744073709551615"},
    {"YSizeZero", [](json& d) { level(d, 6)["ySize"] = 0; },
     "levels.json: level 6: field \"ySize\" must be at least 1, found 0"},
    {"SizeWallNegative", [](json& d) { level(d, 6)["sizeWall"] = -4; },
     "levels.json: level 6: field \"sizeWall\" must be at least 1, found -4"},
    {"MisspeltField", [](json& d) { level(d, 8)["xsize"] = 4; },
     "levels.json: level 8: field \"xsize\" is not a known field"},
    {"TimeLimitsMissing", [](json& d) { level(d, 10).erase("timeLimits"); },
     "levels.json: level 10: field \"timeLimits\" is missing"},
    {"TimeLimitsNotAnObject",
     [](json& d) {
       // The limits are read by name, so a bare list of four rising numbers is refused as well.
       level(d, 10)["timeLimits"] = json::array({10, 20, 30, 40});
     },
     "levels.json: level 10: field \"timeLimits\" must be an object"},
    {"SourceMissing", [](json& d) { level(d, 10)["timeLimits"].erase("source"); },
     "levels.json: level 10: field \"timeLimits.source\" is missing"},
    {"SourceUnknown", [](json& d) { level(d, 10)["timeLimits"]["source"] = "guessed"; },
     "levels.json: level 10: field \"timeLimits.source\" must be \"provisional\" or \"measured\""},
    {"LimitMissing", [](json& d) { level(d, 11)["timeLimits"].erase("SecondsForOneStar"); },
     "levels.json: level 11: field \"timeLimits.SecondsForOneStar\" is missing"},
    {"LimitZero", [](json& d) { level(d, 11)["timeLimits"]["SecondsForBonusStar"] = 0; },
     "levels.json: level 11: field \"timeLimits.SecondsForBonusStar\" must be at least 1, found 0"},
    {"LimitsEqual", [](json& d) { level(d, 12)["timeLimits"]["SecondsForTwoStar"] = 20; },
     "levels.json: level 12: field \"timeLimits.SecondsForTwoStar\" must be greater than SecondsForThreeStar "
     "(20), found 20"},
    {"LimitsDescending", [](json& d) { level(d, 12)["timeLimits"]["SecondsForOneStar"] = 25; },
     "levels.json: level 12: field \"timeLimits.SecondsForOneStar\" must be greater than SecondsForTwoStar "
     "(30), found 25"},
    {"LimitBeyondAnHour", [](json& d) { level(d, 12)["timeLimits"]["SecondsForOneStar"] = 4000; },
     "levels.json: level 12: field \"timeLimits.SecondsForOneStar\" must be at most 3600, found 4000"},
    {"CoinsMissing", [](json& d) { level(d, 13).erase("coins"); }, "levels.json: level 13: field \"coins\" is missing"},
    {"CoinAmountMissing", [](json& d) { level(d, 13)["coins"].erase("CoinsForBonusStar"); },
     "levels.json: level 13: field \"coins.CoinsForBonusStar\" is missing"},
    {"CoinsNegative", [](json& d) { level(d, 13)["coins"]["CoinsForOneStar"] = -5; },
     "levels.json: level 13: field \"coins.CoinsForOneStar\" must be at least 0, found -5"},
    {"CoinsMisspelt", [](json& d) { level(d, 13)["coins"]["CoinsForFourStar"] = 5; },
     "levels.json: level 13: field \"coins.CoinsForFourStar\" is not a known field"},
    {"WorldUnknown", [](json& d) { level(d, 16)["world"] = "desert"; },
     "levels.json: level 16: field \"world\" must be \"garden\", \"sandstone\", \"ice\", \"night\" or "
     "\"volcanic\""},
    {"WorldNotAText", [](json& d) { level(d, 17)["world"] = 2; },
     "levels.json: level 17: field \"world\" must be \"garden\", \"sandstone\", \"ice\", \"night\" or "
     "\"volcanic\""},
    {"WorldInCapitals", [](json& d) { level(d, 18)["world"] = "Ice"; },
     "levels.json: level 18: field \"world\" must be \"garden\", \"sandstone\", \"ice\", \"night\" or "
     "\"volcanic\""},
    {"PortalsNotAList", [](json& d) { level(d, 14)["portals"] = 2; },
     "levels.json: level 14: field \"portals\" must be a list"},
    {"PortalNotAnObject", [](json& d) { level(d, 14)["portals"] = json::array({5}); },
     "levels.json: level 14: field \"portals[0]\" must be an object with \"from\" and \"to\" cells"},
    {"PortalOutsideTheMaze",
     [](json& d) {
       // Level 14 has 18 * 17 = 306 cells, numbered 0 to 305, so 306 is the first number outside.
       // Cell 0 in "from" is within the range and draws no complaint.
       level(d, 14)["portals"] = {{{"from", 0}, {"to", 306}}};
     },
     "levels.json: level 14: field \"portals[0].to\" must be at most 305, found 306"},
    {"PortalToItself",
     [](json& d) {
       // Both cells lie within the maze, so the one fault left is that they are the same.
       level(d, 14)["portals"] = {{{"from", 7}, {"to", 7}}};
     },
     "levels.json: level 14: field \"portals[0].to\" must be another cell than \"from\""},
    {"FacingUnknown",
     [](json& d) {
       // The facing is optional, as the portal in the first test shows, but once given it must be
       // one of the four compass words.
       level(d, 14)["portals"] = {{{"from", 20}, {"to", 40}, {"facing", "up"}}};
     },
     "levels.json: level 14: field \"portals[0].facing\" must be \"north\", \"east\", \"south\" or \"west\""},
    {"FacingNotAText",
     [](json& d) {
       // A value of the wrong type gets the same message as an unknown word.
       level(d, 14)["portals"] = {{{"from", 20}, {"to", 40}, {"facing", 90}}};
     },
     "levels.json: level 14: field \"portals[0].facing\" must be \"north\", \"east\", \"south\" or \"west\""},
    // Cell 0 is the south-west corner: south and west of it lies the outer wall.
    {"PortalFacingTheOuterWall",
     [](json& d) {
       // The receiver in cell 40 is well inside the maze, which leaves the "from" side as the
       // fault.
       level(d, 14)["portals"] = {{{"from", 0}, {"to", 40}, {"facing", "south"}}};
     },
     "levels.json: level 14: field \"portals[0].from\" faces the maze's outer wall from cell 0"},
    {"ReceiverOpeningOntoTheOuterWall",
     [](json& d) {
       // The receiver opens opposite to the facing: a portal facing east has its receiver open to
       // the west, and west of cell 0 is the outer wall. The entry in cell 40 has a neighbour to
       // the east and is fine.
       level(d, 14)["portals"] = {{{"from", 40}, {"to", 0}, {"facing", "east"}}};
     },
     "levels.json: level 14: field \"portals[0].to\" opens onto the maze's outer wall from cell 0"},
    {"SecondPortalBad",
     [](json& d) {
       // The first portal is good, so the error must carry index 1. The second faces north, its
       // receiver in cell 0 opens to the south, and there lies the outer wall.
       level(d, 14)["portals"] = {{{"from", 20}, {"to", 40}}, {{"from", 40}, {"to", 0}, {"facing", "north"}}};
     },
     "levels.json: level 14: field \"portals[1].to\" opens onto the maze's outer wall from cell 0"},
};

// The cases come straight from the array, so a new entry runs without further registration. Its
// name must be unique and hold just letters and digits to be a valid test name.
INSTANTIATE_TEST_SUITE_P(Table, BadLevelFiles, ::testing::ValuesIn(kBadInputs),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LevelSettings, BrokenJsonSaysWhere) {
  const LevelTableResult result = parseLevelTable("{\"levels\": [\n  {\"level\": 1,,}\n]}", "assets/levels.json");
  EXPECT_FALSE(result.table);
  // rfind from position 0 matches only at the very start. The rest of the text comes from the JSON
  // library, so no more than the line number is looked for there.
  EXPECT_EQ(result.error.rfind("assets/levels.json: is not valid JSON: ", 0), 0u) << result.error;
  EXPECT_NE(result.error.find("line 2"), std::string::npos) << result.error;
}

// Numbers beyond a double make the reader throw its own kind of error, not a parse error.
TEST(LevelSettings, AnyFailureOfTheReaderIsABadTable) {
  // A double ends near 1.8e308, so 1e400 has no value to be stored as. It is tried alone, negative
  // and deep inside a level, where the table's own checks might otherwise have answered.
  const std::string_view texts[] = {"1e400", "-1e400", "{\"levels\": [{\"level\": 1, \"xSize\": 1e400}]}"};
  for (std::string_view text : texts) {
    const LevelTableResult result = parseLevelTable(text, "assets/levels.json");
    EXPECT_FALSE(result.table) << text;
    EXPECT_EQ(result.error.rfind("assets/levels.json: is not valid JSON: ", 0), 0u) << result.error;
  }
}

TEST(LevelSettings, UnreadableFileIsNamed) {
  // The directory is missing as well as the file, and the error has to give the full path.
  const std::filesystem::path missing = std::filesystem::temp_directory_path() / "no-such-dir" / "levels.json";
  const LevelTableResult result = loadLevelTable(missing);
  EXPECT_FALSE(result.table);
  EXPECT_EQ(result.error, missing.string() + ": cannot be read");
}

TEST(LevelSettings, AWorldIsReadByNameAndTheGardenWhenLeftOut) {
  json document = goodDocument();
  // Name i goes to level i + 2, so the five names fill levels 2 to 6. Level 1 keeps no world field
  // and so shows the default, apart from level 2, which names the garden outright.
  for (size_t i = 0; i < kWorldNames.size(); ++i) level(document, static_cast<int>(i) + 2)["world"] = kWorldNames[i];
  const LevelTableResult result = parseLevelTable(document.dump());
  ASSERT_TRUE(result.table) << result.error;
  EXPECT_EQ(result.table->level(1).world, World::Garden);
  // Must stand in the order of kWorldNames, as both are walked with the same index.
  const World expected[] = {World::Garden, World::Sandstone, World::Ice, World::Night, World::Volcanic};
  for (size_t i = 0; i < std::size(expected); ++i)
    EXPECT_EQ(result.table->level(static_cast<int>(i) + 2).world, expected[i]) << kWorldNames[i];
}

// Five levels to a world, in the order a player meets them.
TEST(LevelSettings, ShippedLevelsChangeWorldEveryFiveLevels) {
  const LevelTableResult result = loadLevelTable(shippedLevels());
  ASSERT_TRUE(result.table) << result.error;
  // Both ends are inclusive, and the five ranges together cover levels 1 to 25 without a gap.
  const struct {
    int first, last;
    World world;
  } kWorlds[] = {{1, 5, World::Garden},
                 {6, 10, World::Sandstone},
                 {11, 15, World::Ice},
                 {16, 20, World::Night},
                 {21, 25, World::Volcanic}};
  for (const auto& range : kWorlds) {
    for (int n = range.first; n <= range.last; ++n)
      EXPECT_EQ(result.table->level(n).world, range.world) << "level " << n;
  }
}

TEST(LevelSettings, ShippedLevelsGrowFromSmallToLarge) {
  const LevelTableResult result = loadLevelTable(shippedLevels());
  ASSERT_TRUE(result.table) << result.error;
  const LevelTable& table = *result.table;
  EXPECT_EQ(table.level(1).xSize * table.level(1).ySize, 16);
  EXPECT_EQ(table.level(25).xSize, 30);
  EXPECT_EQ(table.level(25).ySize, 30);
  // A level's portals shorten its routes on purpose: limits and coins grow along the levels
  // without portals, each level's against the last such level before it.
  const LevelSettings* plain = &table.level(1);
  // The area must grow strictly at each step, portals or not, while limits and coins may stay
  // level but not fall.
  for (int n = 2; n <= kLevelCount; ++n) {
    const LevelSettings& before = table.level(n - 1);
    const LevelSettings& level = table.level(n);
    EXPECT_GT(level.xSize * level.ySize, before.xSize * before.ySize) << "level " << n;
    // Skipping here also leaves plain where it was: if level n has portals, level n + 1 is
    // measured against the last level before n without them.
    if (!level.portals.empty()) continue;
    EXPECT_GE(level.SecondsForOneStar, plain->SecondsForOneStar) << "level " << n;
    EXPECT_GE(level.CoinsForThreeStar, plain->CoinsForThreeStar) << "level " << n;
    plain = &level;
  }
  // Wall sizes are checked for each level, those with portals included.
  for (const LevelSettings& level : table.levels) {
    // Low enough for the camera above and behind the character to see over the walls.
    EXPECT_GE(level.sizeWall, 4) << "level " << level.level;
    EXPECT_LE(level.sizeWall, 6) << "level " << level.level;
  }
}

}  // namespace
}  // namespace mz::maze
