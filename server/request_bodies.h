// Reading what a request carries: every body and query value is checked here, and anything
// else is refused with a message that says what was wrong.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mz::services {

// A value read from a request, or why it could not be.
template <class T>
struct Parsed {
  std::optional<T> value;
  std::string problem;

  static Parsed ok(T v) { return {std::move(v), {}}; }
  static Parsed bad(std::string why) { return {std::nullopt, std::move(why)}; }
};

constexpr size_t kMaxBodyBytes = 32 * 1024;
constexpr int kDefaultBoardLimit = 10;
constexpr int kMaxBoardLimit = 100;

// The sign-in body: empty, or {"displayName": NAME} with 1 to 24 letters, digits, blanks, '-',
// '_' or '.'. An empty body gets `fallback`.
Parsed<std::string> parseDisplayName(std::string_view body, const std::string& fallback);
// {"seconds": N} with N a whole number from 0 to gameservices::kMaxBoardSeconds.
Parsed<int64_t> parseScore(std::string_view body);
// The "limit" query value: absent gives kDefaultBoardLimit, else 1 … kMaxBoardLimit.
Parsed<int> parseBoardLimit(const std::string* text);

}  // namespace mz::services
