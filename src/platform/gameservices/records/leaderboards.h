// The 25 per-level boards, ranked by the time a finish took, in whole seconds.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mz::gameservices {

inline constexpr int kBoardCount = 25;
// Scores a board accepts: 0 to an hour.
inline constexpr int64_t kMaxBoardSeconds = 3600;

// "Level3BestSeconds" for level 3; the boards' names and also their identifiers.
std::string boardName(int level);
// The level of a board name, if it is one of the 25.
std::optional<int> boardLevel(std::string_view name);

}  // namespace mz::gameservices
