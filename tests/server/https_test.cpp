// Given a certificate and key the server speaks only HTTPS, and a client that does not trust the
// certificate is turned away.
#include <gtest/gtest.h>

#include <cstdlib>

#include "server_process.h"

namespace mz::services::testing {
namespace {

TEST(ServerHttps, ServesHttpsWithTheGivenCertificate) {
  const std::string folder = testFolder("https");
  const std::string cert = folder + "/cert.pem", key = folder + "/key.pem";
  const std::string make =
      "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
      "-addext subjectAltName=IP:127.0.0.1 -keyout " +
      key + " -out " + cert + " >/dev/null 2>&1";
  if (std::system(make.c_str()) != 0) GTEST_SKIP() << "the openssl tool cannot make a test certificate";
  ServerProcess server(folder + "/services.db", {"--cert", cert, "--key", key});
  ASSERT_TRUE(server.listening());

  httplib::SSLClient trusting("127.0.0.1", server.port());
  trusting.set_ca_cert_path(cert.c_str());
  const auto health = trusting.Get("/health");
  ASSERT_TRUE(health) << httplib::to_string(health.error());
  EXPECT_EQ(health->status, 200);

  httplib::SSLClient doubting("127.0.0.1", server.port());
  EXPECT_FALSE(doubting.Get("/health")) << "a certificate no authority signed was accepted";
  EXPECT_FALSE(server.client()->Get("/health")) << "plain HTTP was answered";
}

}  // namespace
}  // namespace mz::services::testing
