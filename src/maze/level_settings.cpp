/*
 * Turns the level table's JSON text into a LevelTable, or into one message saying what is wrong.
 * loadLevelTable reads the file and hands its text to parseLevelTable, which goes down through
 * document, levels and fields. The read functions return false at the first problem and their
 * callers stop there, so the shared Checker keeps that first message. Order matters within a
 * level: the maze size is read before the portals, whose cell range and neighbours depend on it.
 */
#include "maze/level_settings.h"

#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <sstream>

namespace mz::maze {

namespace {

using nlohmann::json;

constexpr int kMaxSeconds = 3600;  // the level clock wraps after an hour
constexpr int kMaxCoins = 1000000;

// Reads fields of one level and keeps the first problem as a message that names the file, the
// level and the field.
class Checker {
 public:
  // Keeps a view of the name, so the caller's string must outlive the checker.
  explicit Checker(std::string_view source) : source_(source) {}

  void enterLevel(int number) { level_ = number; }
  const std::string& error() const { return error_; }

  // Returns false so that a check can report and give up in one statement. An xSize of 1 in level
  // 3 gives: levels.json: level 3: field "xSize" must be at least 2, found 1. An empty field name
  // leaves that part out.
  bool fail(std::string_view field, std::string_view problem) {
    error_ = std::string(source_) + ": ";
    if (level_ > 0) error_ += "level " + std::to_string(level_) + ": ";
    if (!field.empty()) error_ += "field \"" + std::string(field) + "\" ";
    error_ += problem;
    return false;
  }

  // On success `out` points into the parsed document itself, so it is good only while that
  // document lives unchanged; on failure it is not touched.
  bool readObject(const json& parent, std::string_view key, const json*& out) {
    const auto found = parent.find(key);
    if (found == parent.end()) return fail(key, "is missing");
    if (!found->is_object()) return fail(key, "must be an object");
    out = &*found;
    return true;
  }

  // Writes `out` only for a whole number from min to max, both included; 5.0 is refused, since the
  // parser stores it as a floating-point number. `group` serves the message alone: the key is
  // looked up directly in `parent`.
  bool readInt(const json& parent, std::string_view group, std::string_view key, int min, int max, int& out) {
    const std::string field = group.empty() ? std::string(key) : std::string(group) + "." + std::string(key);
    const auto found = parent.find(key);
    if (found == parent.end()) return fail(field, "is missing");
    if (!found->is_number_integer()) return fail(field, "must be a whole number");
    // The cast needs a max that is not negative. The portals' last cell meets this, because the
    // maze size has passed its own checks by then.
    if (found->is_number_unsigned() && found->get<uint64_t>() > static_cast<uint64_t>(max)) {
      // Checked apart: beyond int64 it would read as negative.
      return fail(field,
                  "must be at most " + std::to_string(max) + ", found " + std::to_string(found->get<uint64_t>()));
    }
    const auto value = found->get<int64_t>();
    if (value < min) return fail(field, "must be at least " + std::to_string(min) + ", found " + std::to_string(value));
    if (value > max) return fail(field, "must be at most " + std::to_string(max) + ", found " + std::to_string(value));
    // The range checks above make this narrowing exact.
    out = static_cast<int>(value);
    return true;
  }

  // Unknown names are typos more often than not.
  bool onlyKnownFields(const json& object, std::string_view group, std::initializer_list<std::string_view> known) {
    // One unlisted name fails the whole object. A listed name that is absent passes here; whether
    // it may be left out is for that field's reader to decide.
    for (const auto& [name, value] : object.items()) {
      bool isKnown = false;
      for (std::string_view k : known) isKnown = isKnown || k == name;
      if (!isKnown) return fail(group.empty() ? name : std::string(group) + "." + name, "is not a known field");
    }
    return true;
  }

 private:
  std::string_view source_;
  std::string error_;
  // Zero until the first enterLevel, which keeps the level number out of messages about the
  // document as a whole.
  int level_ = 0;
};

// Each limit must exceed the one before it: 30, 45, 45, 90 fails at SecondsForTwoStar, which must
// be greater than SecondsForThreeStar (45).
bool readTimeLimits(Checker& check, const json& level, LevelSettings& out) {
  const json* limits = nullptr;
  if (!check.readObject(level, "timeLimits", limits)) return false;
  if (!check.onlyKnownFields(
          *limits, "timeLimits",
          {"source", "SecondsForBonusStar", "SecondsForThreeStar", "SecondsForTwoStar", "SecondsForOneStar"})) {
    return false;
  }
  const auto source = limits->find("source");
  if (source == limits->end()) return check.fail("timeLimits.source", "is missing");
  if (!source->is_string() || (*source != "provisional" && *source != "measured")) {
    return check.fail("timeLimits.source", "must be \"provisional\" or \"measured\"");
  }
  out.timeLimitsMeasured = *source == "measured";

  // Rows stand in ascending order of time, and the comparison below relies on that. The pointers
  // let readInt write straight into the level's fields.
  const struct {
    std::string_view key;
    int* value;
  } ordered[] = {{"SecondsForBonusStar", &out.SecondsForBonusStar},
                 {"SecondsForThreeStar", &out.SecondsForThreeStar},
                 {"SecondsForTwoStar", &out.SecondsForTwoStar},
                 {"SecondsForOneStar", &out.SecondsForOneStar}};
  for (const auto& limit : ordered) {
    if (!check.readInt(*limits, "timeLimits", limit.key, 1, kMaxSeconds, *limit.value)) return false;
  }
  // Starts at the second row, as the bonus limit has none before it, and runs after all four
  // values are in place.
  for (size_t i = 1; i < std::size(ordered); ++i) {
    const auto& before = ordered[i - 1];
    const auto& limit = ordered[i];
    if (*limit.value <= *before.value) {
      return check.fail("timeLimits." + std::string(limit.key), "must be greater than " + std::string(before.key) +
                                                                    " (" + std::to_string(*before.value) + "), found " +
                                                                    std::to_string(*limit.value));
    }
  }
  return true;
}

// Unlike the time limits, the amounts are not compared with one another, and zero is accepted for
// each.
bool readCoins(Checker& check, const json& level, LevelSettings& out) {
  const json* coins = nullptr;
  if (!check.readObject(level, "coins", coins)) return false;
  if (!check.onlyKnownFields(
          *coins, "coins",
          {"CoinsForZeroStar", "CoinsForOneStar", "CoinsForTwoStar", "CoinsForThreeStar", "CoinsForBonusStar"})) {
    return false;
  }
  return check.readInt(*coins, "coins", "CoinsForZeroStar", 0, kMaxCoins, out.CoinsForZeroStar) &&
         check.readInt(*coins, "coins", "CoinsForOneStar", 0, kMaxCoins, out.CoinsForOneStar) &&
         check.readInt(*coins, "coins", "CoinsForTwoStar", 0, kMaxCoins, out.CoinsForTwoStar) &&
         check.readInt(*coins, "coins", "CoinsForThreeStar", 0, kMaxCoins, out.CoinsForThreeStar) &&
         check.readInt(*coins, "coins", "CoinsForBonusStar", 0, kMaxCoins, out.CoinsForBonusStar);
}

// A missing "facing" leaves `out` as the caller set it. Names must match exactly, so "North" is
// refused.
bool readFacing(Checker& check, const json& entry, const std::string& group, Facing& out) {
  const auto found = entry.find("facing");
  if (found == entry.end()) return true;  // north
  constexpr std::pair<std::string_view, Facing> kFacings[] = {
      {"north", Facing::North}, {"east", Facing::East}, {"south", Facing::South}, {"west", Facing::West}};
  for (const auto& [name, facing] : kFacings) {
    if (found->is_string() && *found == name) {
      out = facing;
      return true;
    }
  }
  return check.fail(group + ".facing", "must be \"north\", \"east\", \"south\" or \"west\"");
}

// The character comes into `from` through its front and leaves `to` through its back: neither
// side may be the maze's outer wall.
bool checkPortalSides(Checker& check, const LevelSettings& level, const std::string& group, const PortalPair& pair) {
  // In a 4 × 4 maze cell 13 lies in the last row, so a portal there facing north has no cell to be
  // entered from.
  if (neighbourCell(level, pair.from, pair.facing) < 0) {
    return check.fail(group + ".from", "faces the maze's outer wall from cell " + std::to_string(pair.from));
  }
  // The way out is on the back: a pair facing north with `to` at cell 2 would leave southwards,
  // and row 0 has nothing there.
  if (neighbourCell(level, pair.to, opposite(pair.facing)) < 0) {
    return check.fail(group + ".to", "opens onto the maze's outer wall from cell " + std::to_string(pair.to));
  }
  return true;
}

bool readPortals(Checker& check, const json& level, LevelSettings& out) {
  const auto portals = level.find("portals");
  if (portals == level.end()) return true;  // optional
  if (!portals->is_array()) return check.fail("portals", "must be a list");
  // The largest valid index: a 4 × 4 maze has cells 0 to 15.
  const int lastCell = out.xSize * out.ySize - 1;
  for (size_t i = 0; i < portals->size(); ++i) {
    const json& entry = (*portals)[i];
    const std::string group = "portals[" + std::to_string(i) + "]";
    if (!entry.is_object()) return check.fail(group, "must be an object with \"from\" and \"to\" cells");
    PortalPair pair;
    if (!check.onlyKnownFields(entry, group, {"from", "to", "facing"}) ||
        !check.readInt(entry, group, "from", 0, lastCell, pair.from) ||
        !check.readInt(entry, group, "to", 0, lastCell, pair.to) || !readFacing(check, entry, group, pair.facing)) {
      return false;
    }
    if (pair.from == pair.to) return check.fail(group + ".to", "must be another cell than \"from\"");
    if (!checkPortalSides(check, out, group, pair)) return false;
    // Appended only once the pair has passed every check. Earlier pairs stay in `out` when a later
    // one fails, but parseLevelTable then drops the whole table.
    out.portals.push_back(pair);
  }
  return true;
}

bool readWorld(Checker& check, const json& level, LevelSettings& out) {
  const auto found = level.find("world");
  if (found == level.end()) return true;  // the garden
  for (size_t i = 0; i < kWorldNames.size(); ++i) {
    if (found->is_string() && *found == kWorldNames[i]) {
      // The position in kWorldNames becomes the enum value, so both must keep the same order:
      // "ice" is at index 2, as is World::Ice.
      out.world = static_cast<World>(i);
      return true;
    }
  }
  // The names are spelled out here apart from kWorldNames, so a new world has to be added to this
  // message too.
  return check.fail("world", "must be \"garden\", \"sandstone\", \"ice\", \"night\" or \"volcanic\"");
}

bool readLevel(Checker& check, const json& level, int number, LevelSettings& out) {
  // Set before the first check, so that even an entry that is no object is reported with its
  // number.
  check.enterLevel(number);
  if (!level.is_object()) return check.fail("", "must be an object");
  if (!check.onlyKnownFields(level, "",
                             {"level", "xSize", "ySize", "sizeWall", "world", "timeLimits", "coins", "portals"})) {
    return false;
  }
  int listed = 0;
  if (!check.readInt(level, "", "level", 1, kLevelCount, listed)) return false;
  // Listed in order, so that position and number cannot disagree.
  if (listed != number) {
    return check.fail("level", "must be " + std::to_string(number) + " (levels are listed in order 1 to " +
                                   std::to_string(kLevelCount) + "), found " + std::to_string(listed));
  }
  out.level = listed;
  // At least 2 × 1 cells leaves room for a portal pair in two different cells; at most 200 × 200
  // gives 40000, so cell indices fit an int with ease.
  return check.readInt(level, "", "xSize", 2, kMaxMazeSide, out.xSize) &&
         check.readInt(level, "", "ySize", 1, kMaxMazeSide, out.ySize) &&
         check.readInt(level, "", "sizeWall", 1, kMaxSizeWall, out.sizeWall) && readTimeLimits(check, level, out) &&
         readCoins(check, level, out) && readPortals(check, level, out) && readWorld(check, level, out);
}

bool readLevels(Checker& check, const json& document, LevelTable& table) {
  if (!document.is_object()) return check.fail("", "must hold an object with a \"levels\" list");
  // "about" is accepted with a value of any kind and is not read.
  if (!check.onlyKnownFields(document, "", {"about", "levels"})) return false;
  const auto levels = document.find("levels");
  if (levels == document.end()) return check.fail("levels", "is missing");
  if (!levels->is_array()) return check.fail("levels", "must be a list");
  // The loop below indexes both this list and the fixed array up to kLevelCount, so the sizes must
  // agree exactly.
  if (levels->size() != kLevelCount) {
    return check.fail("levels",
                      "must list " + std::to_string(kLevelCount) + " levels, found " + std::to_string(levels->size()));
  }
  for (int i = 0; i < kLevelCount; ++i) {
    if (!readLevel(check, (*levels)[static_cast<size_t>(i)], i + 1, table.levels[static_cast<size_t>(i)])) {
      return false;
    }
  }
  return true;
}

}  // namespace

// Works on row and column, not on the bare index, so a step cannot wrap into the next row: with
// four columns, cell 3 is in column 3 and has no eastern neighbour, although cell 4 exists.
int neighbourCell(int xSize, int ySize, int cell, Facing facing) {
  // Keeps zero columns away from the division below. With no rows the product is zero and every
  // cell is refused.
  if (xSize < 1 || cell < 0 || cell >= xSize * ySize) return -1;
  const int column = cell % xSize;
  const int row = cell / xSize;
  switch (facing) {
    case Facing::North:
      return row + 1 < ySize ? cell + xSize : -1;
    case Facing::South:
      return row > 0 ? cell - xSize : -1;
    case Facing::East:
      return column + 1 < xSize ? cell + 1 : -1;
    case Facing::West:
      return column > 0 ? cell - 1 : -1;
  }
  // Reached only by a value outside the enum.
  return -1;
}

Facing opposite(Facing facing) {
  switch (facing) {
    case Facing::North:
      return Facing::South;
    case Facing::South:
      return Facing::North;
    case Facing::East:
      return Facing::West;
    case Facing::West:
      return Facing::East;
  }
  return Facing::South;
}

LevelTableResult parseLevelTable(std::string_view jsonText, std::string_view sourceName) {
  Checker check(sourceName);
  json document;
  try {
    // Only the parse needs the try: the readers test a value's type before they fetch it.
    document = json::parse(jsonText);
  } catch (const json::exception& error) {
    // The library's text says where: "parse error at line 3, column 7: ...". A number beyond a
    // double throws out_of_range instead, and that is just as much a bad table.
    check.fail("", std::string("is not valid JSON: ") + error.what());
    return {std::nullopt, check.error()};
  }
  LevelTable table;
  // A partly filled table is dropped here, so the caller gets a complete one or none.
  if (!readLevels(check, document, table)) return {std::nullopt, check.error()};
  return {std::move(table), {}};
}

LevelTableResult loadLevelTable(const std::filesystem::path& file) {
  // Binary mode hands the bytes to the parser without newline translation.
  std::ifstream in(file, std::ios::binary);
  if (!in) return {std::nullopt, file.string() + ": cannot be read"};
  std::ostringstream text;
  // An empty file leaves `text` empty, which the parser refuses as invalid JSON.
  text << in.rdbuf();
  // The temporary name lasts until the call returns, as long as the Checker's view of it is in
  // use.
  return parseLevelTable(text.str(), file.string());
}

}  // namespace mz::maze
