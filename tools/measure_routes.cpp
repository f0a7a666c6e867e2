// measure_routes: measures the shortest start-to-exit routes of many generated mazes per level and
// derives each level's star limits and coin amounts from them (docs/levels.md).
//
//   measure_routes [--mazes N] [--write] [LEVELS_JSON]
//
// Prints the table; with --write it also stores the limits (source "measured") and the coins in
// LEVELS_JSON (default: the project's assets/levels.json), keeping every other field.
#include <cstdio>
#include <exception>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <string_view>

#include "maze/level_settings.h"
#include "maze/route_measure.h"
#include "platform/anim/locomotion.h"

namespace {

using mz::maze::LevelSettings;
using json = nlohmann::ordered_json;  // keeps the file's field order

constexpr int kDefaultMazes = 500;
constexpr int kMaxMazes = 100000;

struct Options {
  int mazes = kDefaultMazes;
  bool write = false;
  std::string file = MZ_ASSET_DIR "/levels.json";
};

bool parse(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--write") {
      options.write = true;
    } else if (arg == "--mazes" && i + 1 < argc) {
      options.mazes = std::atoi(argv[++i]);
      if (options.mazes < 1 || options.mazes > kMaxMazes) return false;
    } else if (!arg.starts_with("--")) {
      options.file = arg;
    } else {
      return false;
    }
  }
  return true;
}

// A value on one line, with a blank after every colon and comma.
std::string inlineText(const json& value) {
  if (!value.is_structured()) return value.dump();
  std::string out = value.is_object() ? "{" : "[";
  bool first = true;
  for (const auto& [key, item] : value.items()) {
    if (!first) out += ", ";
    first = false;
    if (value.is_object()) out += json(key).dump() + ": ";
    out += inlineText(item);
  }
  return out + (value.is_object() ? "}" : "]");
}

// The file's layout: a level's plain fields on its first line, then one line per group, so that a
// change of one level's limits or coins shows as that one line.
std::string levelText(const json& level) {
  std::string head;
  std::string groups;
  for (const auto& [key, item] : level.items()) {
    const std::string field = json(key).dump() + ": " + inlineText(item);
    if (item.is_structured()) {
      groups += ",\n     " + field;
    } else {
      head += (head.empty() ? "" : ", ") + field;
    }
  }
  return "    {" + head + groups + "}";
}

std::string layout(const json& document) {
  std::string out = "{\n";
  if (document.contains("about")) out += "  \"about\": " + document["about"].dump() + ",\n";
  out += "  \"levels\": [\n";
  const json& levels = document["levels"];
  for (size_t i = 0; i < levels.size(); ++i) out += levelText(levels[i]) + (i + 1 < levels.size() ? ",\n" : "\n");
  return out + "  ]\n}\n";
}

}  // namespace

// What the JSON library or the allocator throws ends the run with a message, not std::terminate.
int main(int argc, char** argv) try {
  Options options;
  if (!parse(argc, argv, options)) {
    std::fprintf(stderr, "usage: measure_routes [--mazes N (1..%d)] [--write] [LEVELS_JSON]\n", kMaxMazes);
    return 2;
  }
  const mz::maze::LevelTableResult loaded = mz::maze::loadLevelTable(options.file);
  if (!loaded.table) {
    std::fprintf(stderr, "%s\n", loaded.error.c_str());
    return 1;
  }
  const float speed = mz::platform::LocomotionSettings{}.runSpeed;
  std::printf("%d mazes per level, walking speed %.1f units/s\n\n", options.mazes, speed);
  std::printf(
      "| Level | Maze | Cell | Route steps min / median / p75 / p90 / max | p90 route s | Limits bonus / 3 / 2 / 1 s | "
      "Coins 0 / 1 / 2 / 3 / bonus |\n");
  std::printf("|---|---|---|---|---|---|---|\n");

  std::ifstream in(options.file);
  std::stringstream text;
  text << in.rdbuf();
  json document = json::parse(text.str(), nullptr, false);
  for (const LevelSettings& level : loaded.table->levels) {
    const mz::maze::RouteStats stats = mz::maze::measureRoutes(level, options.mazes);
    const mz::maze::DerivedLimits limits = mz::maze::deriveTimeLimits(stats, speed);
    const mz::maze::DerivedCoins coins = mz::maze::deriveCoins(stats, speed);
    std::printf("| %d | %d x %d | %d | %d / %d / %d / %d / %d | %.1f | %d / %d / %d / %d | %d / %d / %d / %d / %d |\n",
                level.level, level.xSize, level.ySize, level.sizeWall, stats.shortestSteps, stats.medianSteps,
                stats.p75Steps, stats.p90Steps, stats.longestSteps,
                mz::maze::routeSeconds(stats, stats.p90Steps, speed), limits.bonus, limits.three, limits.two,
                limits.one, coins.zero, coins.one, coins.two, coins.three, coins.bonus);
    json& entry = document["levels"][static_cast<size_t>(level.level - 1)];
    entry["timeLimits"] = {{"source", "measured"},
                           {"SecondsForBonusStar", limits.bonus},
                           {"SecondsForThreeStar", limits.three},
                           {"SecondsForTwoStar", limits.two},
                           {"SecondsForOneStar", limits.one}};
    entry["coins"] = {{"CoinsForZeroStar", coins.zero},
                      {"CoinsForOneStar", coins.one},
                      {"CoinsForTwoStar", coins.two},
                      {"CoinsForThreeStar", coins.three},
                      {"CoinsForBonusStar", coins.bonus}};
  }
  if (!options.write) return 0;
  const std::string written = layout(document);
  const mz::maze::LevelTableResult check = mz::maze::parseLevelTable(written, options.file);
  if (!check.table) {
    std::fprintf(stderr, "not written: %s\n", check.error.c_str());
    return 1;
  }
  std::ofstream(options.file, std::ios::trunc) << written;
  std::printf("\nwritten to %s\n", options.file.c_str());
  return 0;
} catch (const std::exception& error) {
  std::fprintf(stderr, "measure_routes: %s\n", error.what());
  return 1;
}
