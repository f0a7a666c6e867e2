// The outside addresses of the game: the developer's store page and the privacy page of the
// information panel, and the store link appended to the share text. They come from
// assets/game_links.json, and a game_links.json in the data folder overrides any of them, so a
// distribution or a player can point them elsewhere without a rebuild (docs/startscene.md).
#pragma once

#include <filesystem>
#include <string>

namespace mz::startscene {

struct GameLinks {
  // Placeholders on a reserved example domain until the game has its own pages.
  std::string DeveloperPageUrl = "https://mazeline.example.org/games.html";
  std::string PrivacyPolicyUrl = "https://mazeline.example.org/privacy.html";
  std::string StoreLink = "https://mazeline.example.org/";
};

inline constexpr std::string_view kGameLinksFile = "game_links.json";

// The shipped file, then the override where it exists. A missing, unreadable or malformed file,
// or an entry that is not an http(s) address, is logged and leaves the value before it.
GameLinks loadGameLinks(const std::filesystem::path& shipped, const std::filesystem::path& override);

}  // namespace mz::startscene
