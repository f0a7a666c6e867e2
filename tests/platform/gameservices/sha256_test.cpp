/*
 * Checks sha256() in two ways: against digests known in advance, compared as hex text, and against
 * OpenSSL's digest for messages of each length from 0 to 192 bytes.
 */
#include "platform/gameservices/sha256.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <string>

namespace mz::gameservices {
namespace {

std::string hex(const std::array<uint8_t, 32>& digest) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  // The high four bits come first, so the byte 0xe3 gives "e3".
  for (const uint8_t byte : digest) out += {kHex[byte >> 4], kHex[byte & 15]};
  return out;
}

TEST(Sha256Test, PublishedVectors) {
  // The 56-byte message leaves no room for the padding and length in its block, so it needs a
  // second one. The million bytes fill exactly 15625 blocks, so their padding takes a block of its
  // own.
  const struct {
    std::string message, digest;
  } cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  // Only the size is printed, since one of the messages is a million characters long.
  for (const auto& c : cases) EXPECT_EQ(hex(sha256(c.message)), c.digest) << c.message.size() << " bytes";
}

// Every length round the block and padding boundaries, against OpenSSL's.
TEST(Sha256Test, AgreesWithOpenSslAtEveryLengthUpToThreeBlocks) {
  std::string message;
  for (int length = 0; length <= 192; ++length) {
    std::array<uint8_t, 32> expected{};
    unsigned int size = 0;
    EVP_Digest(message.data(), message.size(), expected.data(), &size, EVP_sha256(), nullptr);
    ASSERT_EQ(sha256(message), expected) << length << " bytes";
    // The byte is added after the comparison, so the message has exactly length bytes when hashed.
    // The characters run from '0' to 'z' and then repeat, so neighbouring blocks differ.
    message += static_cast<char>('0' + length % 75);
  }
}

}  // namespace
}  // namespace mz::gameservices
