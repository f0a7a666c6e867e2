/*
 * Turns levels into board names and back; the way back compares against freshly built names, so
 * both share one format.
 */
#include "platform/gameservices/records/leaderboards.h"

namespace mz::gameservices {

std::string boardName(int level) { return "Level" + std::to_string(level) + "BestSeconds"; }

std::optional<int> boardLevel(std::string_view name) {
  for (int level = 1; level <= kBoardCount; ++level) {
    if (name == boardName(level)) return level;
  }
  return std::nullopt;
}

}  // namespace mz::gameservices
