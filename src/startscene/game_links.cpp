/*
 * Builds the game's links in layers: the built-in defaults, then the shipped file, then the
 * override, each replacing only the entries it holds in valid form. A file that cannot be used, or
 * a bad entry, leaves the earlier value standing, so the result has a value for each link.
 */
#include "startscene/game_links.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/outside/web_pages.h"

namespace mz::startscene {
namespace {

constexpr std::streamsize kMaxFileBytes = 64 * 1024;

// The parsed object, or nothing (logged) when the file is not one.
std::optional<nlohmann::json> readObject(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  // Silent because an absent override is an ordinary case; loadGameLinks itself reports an absent
  // shipped file.
  if (!in) return std::nullopt;
  std::string text(static_cast<size_t>(kMaxFileBytes) + 1, '\0');
  // Asks for one byte more than the limit: a file of exactly 65,536 bytes passes, while a longer
  // one fills the extra byte and is refused below.
  in.read(text.data(), kMaxFileBytes + 1);
  text.resize(static_cast<size_t>(in.gcount()));
  // With exceptions turned off by the last argument, malformed text gives a discarded value, which
  // the next test catches.
  nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (text.size() > static_cast<size_t>(kMaxFileBytes) || json.is_discarded() || !json.is_object()) {
    platform::logWarning("Ignoring " + file.string() + ": not a JSON object of addresses");
    return std::nullopt;
  }
  return json;
}

void take(const nlohmann::json& json, const char* key, const std::filesystem::path& file, std::string& value) {
  const auto entry = json.find(key);
  if (entry == json.end()) return;
  // The type is tested first because get<std::string>() throws on a value that is not a string.
  if (entry->is_string() && platform::isWebAddress(entry->get<std::string>())) {
    value = entry->get<std::string>();
    return;
  }
  platform::logWarning(std::string("Ignoring ") + key + " in " + file.string() + ": not an http or https address");
}

void apply(const std::filesystem::path& file, GameLinks& links) {
  const std::optional<nlohmann::json> json = readObject(file);
  if (!json) return;
  take(*json, "DeveloperPageUrl", file, links.DeveloperPageUrl);
  take(*json, "PrivacyPolicyUrl", file, links.PrivacyPolicyUrl);
  take(*json, "StoreLink", file, links.StoreLink);
}

}  // namespace

GameLinks loadGameLinks(const std::filesystem::path& shipped, const std::filesystem::path& override) {
  GameLinks links;
  if (!std::filesystem::exists(shipped)) platform::logWarning("Missing " + shipped.string() + "; using placeholders");
  apply(shipped, links);
  apply(override, links);
  return links;
}

}  // namespace mz::startscene
