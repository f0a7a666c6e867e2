// The outside addresses of the game, in one place (docs/startscene.md lists them). They are
// placeholders until the game has its store listing and privacy page: replace them before release.
#pragma once

#include <string_view>

namespace mz::startscene {

// The application store's page that lists the developer's games (the information panel).
inline constexpr std::string_view kDeveloperPageUrl = "https://play.google.com/store/apps/developer?id=Mazeline";
// The game's privacy policy (the information panel).
inline constexpr std::string_view kPrivacyPolicyUrl = "https://mazeline.example.org/privacy.html";
// The game's store page, appended to the share text.
inline constexpr std::string_view kStoreLink = "https://play.google.com/store/apps/details?id=org.mazeline.game";

}  // namespace mz::startscene
