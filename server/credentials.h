// Player ids and tokens. A token is "<player id>.<secret>": the id finds the player, and the
// secret, 256 random bits, is kept on the server only as its SHA-256.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace mz::services {

struct IssuedCredentials {
  std::string playerId;    // 32 hex digits, public
  std::string token;       // handed to the player once, never stored or logged
  std::string secretHash;  // what the server keeps
};

struct PresentedToken {
  std::string playerId;
  std::string secret;
};

// Fresh random credentials from OpenSSL's generator; nullopt if it cannot give enough entropy.
std::optional<IssuedCredentials> issueCredentials();
// The token of an "Authorization: Bearer <token>" header, or nullopt when it has not that shape.
std::optional<PresentedToken> parseBearer(std::string_view header);
// Whether `secret` hashes to `storedHash`, compared in constant time.
bool secretMatches(std::string_view secret, std::string_view storedHash);
std::string sha256Hex(std::string_view text);

}  // namespace mz::services
