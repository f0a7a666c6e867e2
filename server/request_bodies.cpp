/*
 * Turns request bodies and the limit parameter into checked values, without throwing on malformed
 * JSON. The two body parsers share objectWithField, which settles the shape, and then check the
 * type and range of the one field themselves. A refusal travels up as Parsed::bad with text meant
 * for the client.
 */
#include "server/request_bodies.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>

#include "platform/gameservices/records/leaderboards.h"

namespace mz::services {
namespace {

using nlohmann::json;

constexpr size_t kMaxDisplayName = 24;

// The body as a JSON object holding exactly `field`, or why not.
Parsed<json> objectWithField(std::string_view body, std::string_view field) {
  // The false turns exceptions off, so broken JSON comes back as a discarded value.
  const json parsed = json::parse(body, nullptr, false);
  if (parsed.is_discarded()) return Parsed<json>::bad("the body is not JSON");
  if (!parsed.is_object()) return Parsed<json>::bad("the body must be a JSON object");
  // Looks for strangers before looking for the field itself, so a misspelt name is reported as
  // unknown and not as missing. The echoed key is cut to 40 bytes.
  for (const auto& [key, value] : parsed.items())
    if (key != field) return Parsed<json>::bad("unknown field \"" + key.substr(0, 40) + "\"");
  if (!parsed.contains(field)) return Parsed<json>::bad("the body needs \"" + std::string(field) + "\"");
  return Parsed<json>::ok(parsed.at(std::string(field)));
}

bool isNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '-' ||
         c == '_' || c == '.';
}

// Refuses blanks, trailing text and overflow alike, so "10x" is no number.
std::optional<int> parseWhole(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

Parsed<std::string> parseDisplayName(std::string_view body, const std::string& fallback) {
  if (body.empty()) return Parsed<std::string>::ok(fallback);
  const Parsed<json> field = objectWithField(body, "displayName");
  if (!field.value) return Parsed<std::string>::bad(field.problem);
  if (!field.value->is_string()) return Parsed<std::string>::bad("\"displayName\" must be text");
  const auto name = field.value->get<std::string>();
  // The allowed characters are all single bytes, so size() counts characters.
  if (name.empty() || name.size() > kMaxDisplayName || !std::all_of(name.begin(), name.end(), isNameCharacter))
    return Parsed<std::string>::bad("\"displayName\" must be 1 to 24 letters, digits, blanks, '-', '_' or '.'");
  return Parsed<std::string>::ok(name);
}

Parsed<int64_t> parseScore(std::string_view body) {
  const Parsed<json> field = objectWithField(body, "seconds");
  if (!field.value) return Parsed<int64_t>::bad(field.problem);
  const json& seconds = *field.value;
  // 60.0 and 6e1 parse as floating point and are refused here.
  if (!seconds.is_number_integer()) return Parsed<int64_t>::bad("\"seconds\" must be a whole number");
  // A literal without a minus sign is held as unsigned and may exceed int64_t, so it is compared
  // before any conversion. -5 takes the signed branch and is refused.
  const bool inRange = seconds.is_number_unsigned()
                           ? seconds.get<uint64_t>() <= static_cast<uint64_t>(gameservices::kMaxBoardSeconds)
                           : seconds.get<int64_t>() >= 0 && seconds.get<int64_t>() <= gameservices::kMaxBoardSeconds;
  if (!inRange) return Parsed<int64_t>::bad("\"seconds\" must be from 0 to 3600");
  return Parsed<int64_t>::ok(seconds.get<int64_t>());
}

Parsed<int> parseBoardLimit(const std::string* text) {
  // Null means the parameter was absent; an empty one is refused below.
  if (!text) return Parsed<int>::ok(kDefaultBoardLimit);
  const auto limit = parseWhole(*text);
  if (!limit || *limit < 1 || *limit > kMaxBoardLimit) return Parsed<int>::bad("\"limit\" must be from 1 to 100");
  return Parsed<int>::ok(*limit);
}

}  // namespace mz::services
