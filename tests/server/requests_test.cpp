// What the server refuses: requests without a valid token, and bodies or queries that are
// malformed, oversized or out of range. Each answer is a 4xx with a message saying why.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "server_process.h"

namespace mz::services::testing {
namespace {

using nlohmann::json;

class ServerRequests : public ::testing::Test {
 protected:
  void SetUp() override {
    server_ = std::make_unique<ServerProcess>(testFolder(name()) + "/services.db",
                                              std::vector<std::string>{"--burst", "1000"});
    ASSERT_TRUE(server_->listening());
    client_ = server_->client();
    token_ = signIn(*client_);
    ASSERT_FALSE(token_.empty());
  }

  static std::string name() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }

  std::unique_ptr<ServerProcess> server_;
  std::unique_ptr<httplib::Client> client_;
  std::string token_;
};

TEST_F(ServerRequests, HealthAnswersWithoutAToken) {
  const auto answer = client_->Get("/health");
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->status, 200);
}

TEST_F(ServerRequests, EveryPlayerEndpointRefusesAMissingOrWrongToken) {
  const std::string otherToken = signIn(*client_);
  const std::string id = token_.substr(0, token_.find('.'));
  const std::string otherSecret = otherToken.substr(otherToken.find('.') + 1);
  std::string wrongSecret = token_;
  wrongSecret.back() = wrongSecret.back() == '0' ? '1' : '0';
  const std::vector<std::pair<std::string, httplib::Headers>> refused = {
      {"no header", {}},
      {"another scheme", {{"Authorization", "Basic " + token_}}},
      {"no scheme", {{"Authorization", token_}}},
      {"one wrong digit", bearer(wrongSecret)},
      {"another player's secret", bearer(id + "." + otherSecret)},
      {"an unknown player", bearer(std::string(32, 'a') + "." + std::string(64, 'b'))},
      {"no player id", bearer(token_.substr(token_.find('.') + 1))},
      {"capital digits", bearer(id + "." + std::string(64, 'B'))},
  };
  const std::vector<std::pair<std::string, std::string>> endpoints = {{"GET", "/v1/players/me"},
                                                                      {"GET", "/v1/cloud"},
                                                                      {"POST", "/v1/cloud"},
                                                                      {"GET", "/v1/boards"},
                                                                      {"GET", "/v1/boards/Level3BestSeconds"},
                                                                      {"POST", "/v1/boards/Level3BestSeconds/scores"}};
  for (const auto& [method, path] : endpoints) {
    for (const auto& [what, headers] : refused) {
      const auto answer = method == "GET"
                              ? client_->Get(path.c_str(), headers)
                              : client_->Post(path.c_str(), headers, R"({"seconds": 5})", "application/json");
      ASSERT_TRUE(answer) << method << " " << path;
      EXPECT_EQ(answer->status, 401) << method << " " << path << " with " << what;
      EXPECT_EQ(answer->get_header_value("WWW-Authenticate"), "Bearer");
    }
    const auto accepted = method == "GET" ? get(*client_, path, token_)
                                          : post(*client_, path, token_,
                                                 path == "/v1/cloud" ? R"({"variables": {}})" : R"({"seconds": 5})");
    ASSERT_TRUE(accepted);
    EXPECT_EQ(accepted->status, 200) << method << " " << path << " with the right token";
  }
  EXPECT_EQ(server_->log().find(token_.substr(33)), std::string::npos) << "a secret reached the log";
}

struct BadRequest {
  const char* what;
  const char* method;
  std::string path;
  std::string body;
  int status;
  const char* message;  // part of the error answer
};

std::string deviceRecords(int count) {
  json devices;
  for (int i = 0; i < count; ++i) devices["d" + std::to_string(i)] = {{"gains", 1}, {"losses", 0}};
  return json{{"variables", {{"TotalCoins", {{"resets", 0}, {"devices", devices}}}}}}.dump();
}

std::string oneVariable(const std::string& name, const std::string& state) {
  return R"({"variables": {")" + name + R"(": )" + state + "}}";
}

TEST_F(ServerRequests, RefusesMalformedOversizedAndOutOfRangeBodies) {
  const std::string score = "/v1/boards/Level3BestSeconds/scores";
  const std::vector<BadRequest> cases = {
      {"not JSON", "POST", "/v1/cloud", "{variables", 400, "not JSON"},
      {"an array", "POST", "/v1/cloud", "[]", 400, "must be"},
      {"no variables", "POST", "/v1/cloud", "{}", 400, "must be"},
      {"variables beside another field", "POST", "/v1/cloud", R"({"variables": {}, "x": 1})", 400, "must be"},
      {"an unknown variable", "POST", "/v1/cloud", oneVariable("TotalGems", R"({"value": 1, "time": 1})"), 400,
       "not a cloud variable"},
      {"a device-only key", "POST", "/v1/cloud", oneVariable("Level_3BestStars", R"({"value": 1, "time": 1})"), 400,
       "not a cloud variable"},
      {"a name in other case", "POST", "/v1/cloud", oneVariable("totalcoins", R"({"resets": 0, "devices": {}})"), 400,
       "not a cloud variable"},
      {"a negative count", "POST", "/v1/cloud", oneVariable("TotalLCHints", R"({"value": -1, "time": 1})"), 400,
       "out of range"},
      {"a count past 32 bits", "POST", "/v1/cloud", oneVariable("TotalLCHints", R"({"value": 2147483648, "time": 1})"),
       400, "out of range"},
      {"a fraction", "POST", "/v1/cloud", oneVariable("TotalOneUseHints", R"({"value": 1.5, "time": 1})"), 400,
       "not an integer"},
      {"a value in text", "POST", "/v1/cloud", oneVariable("TotalOneUseHints", R"({"value": "3", "time": 1})"), 400,
       "not an integer"},
      {"no time", "POST", "/v1/cloud", oneVariable("TotalOneUseHints", R"({"value": 3})"), 400, "missing \"time\""},
      {"a negative time", "POST", "/v1/cloud", oneVariable("TotalOneUseHints", R"({"value": 3, "time": -1})"), 400,
       "out of range"},
      {"coins shaped as a count", "POST", "/v1/cloud", oneVariable("TotalCoins", R"({"value": 3, "time": 1})"), 400,
       "missing \"resets\""},
      {"a negative gain", "POST", "/v1/cloud",
       oneVariable("TotalCoins", R"({"resets": 0, "devices": {"a": {"gains": -5, "losses": 0}}})"), 400,
       "out of range"},
      {"a gain past the bound", "POST", "/v1/cloud",
       oneVariable("TotalCoins", R"({"resets": 0, "devices": {"a": {"gains": 1099511627777, "losses": 0}}})"), 400,
       "out of range"},
      {"an empty device id", "POST", "/v1/cloud",
       oneVariable("TotalCoins", R"({"resets": 0, "devices": {"": {"gains": 5, "losses": 0}}})"), 400,
       "not a device tally"},
      {"65 devices", "POST", "/v1/cloud", deviceRecords(65), 400, "more than 64 devices"},
      {"nesting 15000 deep", "POST", "/v1/cloud", std::string(15000, '[') + std::string(15000, ']'), 400, "must be"},
      {"a body over 32 KiB", "POST", "/v1/cloud", std::string(33 * 1024, ' '), 413, "32 KiB"},
      {"a score of 3601", "POST", score, R"({"seconds": 3601})", 400, "from 0 to 3600"},
      {"a negative score", "POST", score, R"({"seconds": -1})", 400, "from 0 to 3600"},
      {"a huge score", "POST", score, R"({"seconds": 18446744073709551615})", 400, "from 0 to 3600"},
      {"a score with a fraction", "POST", score, R"({"seconds": 67.9})", 400, "whole number"},
      {"a score in text", "POST", score, R"({"seconds": "67"})", 400, "whole number"},
      {"no seconds", "POST", score, R"({})", 400, "needs \"seconds\""},
      {"a score with another field", "POST", score, R"({"seconds": 5, "level": 3})", 400, "unknown field"},
      {"board 26", "POST", "/v1/boards/Level26BestSeconds/scores", R"({"seconds": 5})", 404, "no board"},
      {"board 0", "GET", "/v1/boards/Level0BestSeconds", "", 404, "no board"},
      {"a leading zero", "GET", "/v1/boards/Level03BestSeconds", "", 404, "no board"},
      {"a limit of 0", "GET", "/v1/boards/Level3BestSeconds?limit=0", "", 400, "limit"},
      {"a limit of 101", "GET", "/v1/boards?limit=101", "", 400, "limit"},
      {"a limit in words", "GET", "/v1/boards?limit=ten", "", 400, "limit"},
      {"an unknown endpoint", "GET", "/v1/saves", "", 404, "no such endpoint"},
  };
  for (const BadRequest& c : cases) {
    const auto answer =
        std::string(c.method) == "GET" ? get(*client_, c.path, token_) : post(*client_, c.path, token_, c.body);
    ASSERT_TRUE(answer) << c.what;
    EXPECT_EQ(answer->status, c.status) << c.what;
    const json error = json::parse(answer->body, nullptr, false);
    ASSERT_TRUE(error.is_object() && error.contains("error")) << c.what << ": " << answer->body;
    EXPECT_NE(error["error"].get<std::string>().find(c.message), std::string::npos) << c.what << ": " << error["error"];
  }
  const auto plainText = client_->Post("/v1/cloud", bearer(token_), R"({"variables": {}})", "text/plain");
  ASSERT_TRUE(plainText);
  EXPECT_EQ(plainText->status, 415);
  const auto cloud = get(*client_, "/v1/cloud", token_);
  ASSERT_TRUE(cloud);
  EXPECT_EQ(json::parse(cloud->body)["variables"]["TotalLCHints"]["time"], 0) << "a refused upload changed the save";
}

TEST_F(ServerRequests, RefusesDisplayNamesThatAreNotPlainText) {
  for (const char* body :
       {R"({"displayName": ""})", R"({"displayName": "<script>"})",
        R"({"displayName": "a name of more than 24 letters"})", R"({"displayName": 5})", R"({"name": "Ann"})", "Ann"}) {
    const auto answer = client_->Post("/v1/players", body, "application/json");
    ASSERT_TRUE(answer) << body;
    EXPECT_EQ(answer->status, 400) << body;
  }
}

TEST(ServerRateLimit, RefusesATokenPastItsBurstWhileOthersGoOn) {
  ServerProcess server(testFolder("rate_limit") + "/services.db", {"--rate-limit", "1", "--burst", "3"});
  ASSERT_TRUE(server.listening());
  const auto client = server.client();
  const std::string busy = signIn(*client), quiet = signIn(*client);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(get(*client, "/v1/cloud", busy)->status, 200) << "request " << i;
  const auto refused = get(*client, "/v1/cloud", busy);
  EXPECT_EQ(refused->status, 429);
  EXPECT_FALSE(refused->get_header_value("Retry-After").empty());
  EXPECT_EQ(get(*client, "/v1/cloud", quiet)->status, 200);
}

TEST(ServerRateLimit, RefusesFirstSignInsPastTenAMinuteFromOneAddress) {
  ServerProcess server(testFolder("sign_in_limit") + "/services.db");
  ASSERT_TRUE(server.listening());
  const auto client = server.client();
  for (int i = 0; i < 10; ++i) EXPECT_FALSE(signIn(*client).empty()) << "sign-in " << i;
  const auto refused = client->Post("/v1/players", "", "application/json");
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->status, 429);
}

// Behind a balancer every sign-in comes from its address: the client it forwards counts, but
// only when the balancer is the trusted one, so nobody else escapes the limit by naming another.
TEST(ServerRateLimit, CountsSignInsByTheClientATrustedBalancerForwards) {
  const std::vector<std::tuple<std::vector<std::string>, std::vector<std::string>, int>> cases = {
      {{"--sign-in-limit", "2", "--trusted-proxy", "127.0.0.1"}, {"10.0.0.1", "10.0.0.1", "10.0.0.1"}, 429},
      {{"--sign-in-limit", "2", "--trusted-proxy", "127.0.0.1"}, {"10.0.0.1", "10.0.0.1", "10.0.0.9, 10.0.0.2"}, 201},
      {{"--sign-in-limit", "2"}, {"10.0.0.1", "10.0.0.2", "10.0.0.3"}, 429},
      {{"--sign-in-limit", "2", "--trusted-proxy", "10.9.9.9"}, {"10.0.0.1", "10.0.0.2", "10.0.0.3"}, 429},
  };
  for (const auto& [options, forwarded, lastStatus] : cases) {
    ServerProcess server(testFolder("forwarded") + "/services.db", options);
    ASSERT_TRUE(server.listening());
    const auto client = server.client();
    int status = 0;
    for (const std::string& address : forwarded) {
      const auto answer = client->Post("/v1/players", {{"X-Forwarded-For", address}}, "", "application/json");
      ASSERT_TRUE(answer);
      status = answer->status;
    }
    EXPECT_EQ(status, lastStatus) << options.size() << " options, last forwarded " << forwarded.back();
  }
}

}  // namespace
}  // namespace mz::services::testing
