/*
 * Issues player credentials and checks the ones presented later. Both sides share the two byte
 * counts and the lower-case hex form, so a secret that parseBearer accepts can be hashed by
 * secretMatches and compared with the hash made at issue.
 */
#include "server/credentials.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <array>
#include <vector>

namespace mz::services {
namespace {

constexpr size_t kPlayerIdBytes = 16;
constexpr size_t kSecretBytes = 32;

std::string hex(const unsigned char* bytes, size_t count) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(count * 2);
  for (size_t i = 0; i < count; ++i) {
    // The high half comes first: byte 0x3f gives "3f".
    out += kDigits[bytes[i] >> 4];
    out += kDigits[bytes[i] & 0xf];
  }
  return out;
}

std::optional<std::string> randomHex(size_t count) {
  std::vector<unsigned char> bytes(count);
  // RAND_bytes returns 1 only on success; otherwise the buffer must not become an id or a secret.
  if (RAND_bytes(bytes.data(), static_cast<int>(count)) != 1) return std::nullopt;
  return hex(bytes.data(), count);
}

bool isLowerHex(std::string_view text, size_t length) {
  return text.size() == length &&
         std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

}  // namespace

std::string sha256Hex(std::string_view text) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  EVP_Digest(text.data(), text.size(), digest.data(), &length, EVP_sha256(), nullptr);
  return hex(digest.data(), length);
}

std::optional<IssuedCredentials> issueCredentials() {
  auto id = randomHex(kPlayerIdBytes);
  auto secret = randomHex(kSecretBytes);
  if (!id || !secret) return std::nullopt;
  // The hash covers the secret's 64 hex characters, not its 32 raw bytes, and secretMatches must
  // hash the same text.
  IssuedCredentials out{*id, *id + "." + *secret, sha256Hex(*secret)};
  // Wiping comes after the token and the hash are built from the secret.
  OPENSSL_cleanse(secret->data(), secret->size());
  return out;
}

std::optional<PresentedToken> parseBearer(std::string_view header) {
  constexpr std::string_view kScheme = "Bearer ";
  if (!header.starts_with(kScheme)) return std::nullopt;
  const std::string_view token = header.substr(kScheme.size());
  const size_t dot = token.find('.');
  if (dot == std::string_view::npos) return std::nullopt;
  const std::string_view id = token.substr(0, dot);
  const std::string_view secret = token.substr(dot + 1);
  // Lengths count hex digits, 32 and 64. A second dot would fall within the secret and be refused
  // here.
  if (!isLowerHex(id, kPlayerIdBytes * 2) || !isLowerHex(secret, kSecretBytes * 2)) return std::nullopt;
  return PresentedToken{std::string(id), std::string(secret)};
}

bool secretMatches(std::string_view secret, std::string_view storedHash) {
  const std::string hash = sha256Hex(secret);
  // CRYPTO_memcmp reads the same count from both buffers, so the sizes must agree first.
  return hash.size() == storedHash.size() && CRYPTO_memcmp(hash.data(), storedHash.data(), hash.size()) == 0;
}

}  // namespace mz::services
