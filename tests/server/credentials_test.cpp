// Player tokens: fresh ones differ and match only their own hash; a header of any other shape
// is no token.
#include "server/credentials.h"

#include <gtest/gtest.h>

namespace mz::services {
namespace {

TEST(Credentials, AnIssuedTokenMatchesOnlyItsOwnHash) {
  const auto first = issueCredentials(), second = issueCredentials();
  ASSERT_TRUE(first && second);
  EXPECT_NE(first->token, second->token);
  const auto presented = parseBearer("Bearer " + first->token);
  ASSERT_TRUE(presented);
  EXPECT_EQ(presented->playerId, first->playerId);
  EXPECT_TRUE(secretMatches(presented->secret, first->secretHash));
  EXPECT_FALSE(secretMatches(presented->secret, second->secretHash));
  EXPECT_EQ(first->token.find(first->secretHash), std::string::npos) << "the token carries its own hash";
}

TEST(Credentials, OnlyBearerIdDotSecretInLowerHexIsAToken) {
  const std::string id(32, 'a'), secret(64, 'b');
  const std::string refused[] = {
      "",
      "Bearer",
      "Bearer " + id,
      "Basic " + id + "." + secret,
      "bearer " + id + "." + secret,
      "Bearer " + id + "." + secret + "0",
      "Bearer " + id.substr(1) + "." + secret,
      "Bearer " + id + "." + std::string(64, 'B'),
      "Bearer " + id + "." + std::string(63, 'b') + "g",
      "Bearer " + id + ".." + secret.substr(1),
      "Bearer  " + id + "." + secret,
  };
  for (const std::string& header : refused) EXPECT_FALSE(parseBearer(header)) << "\"" << header << "\"";
  EXPECT_TRUE(parseBearer("Bearer " + id + "." + secret));
}

}  // namespace
}  // namespace mz::services
