// The HTTP backend against a stand-in server that answers what each case says: every answer
// that is not the server's own shape is refused, a server that cannot serve now is offline, and
// nothing it sends reaches the records.
#include "platform/gameservices/http_backend.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <thread>

namespace mz::gameservices {
namespace {

// Answers every request with one status and body.
class StandInServer {
 public:
  // The port is bound on the constructing thread and only the accept loop runs on the new one, so
  // port_ is already set when the first address() is asked for.
  StandInServer(int status, std::string body) {
    // The handler keeps its own copies of status and body: it runs on the server's thread long
    // after the constructor's parameters are gone.
    auto answer = [status, body](const httplib::Request&, httplib::Response& response) {
      response.status = status;
      response.set_content(body, "application/json");
    };
    server_.Get(".*", answer);
    server_.Post(".*", answer);
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();  // so that stop() reaches it
  }
  // The order matters: stop() makes listen_after_bind() return, and only then can join() finish.
  // Destroying thread_ while it is still joinable would end the program.
  ~StandInServer() {
    server_.stop();
    thread_.join();
  }
  std::string address() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

enum class Call { SignIn, Upload, Download, Submit, ReadBoards };

// Runs one backend call with fixed arguments, so a case has to name only the call. The records are
// handed to Upload and Download alone; what a sign-in or a board reading fills in is dropped, as
// only the reply is judged.
BackendReply make(Call call, HttpBackend& backend, CloudRecords& records) {
  PlayerAccount account{"p", "p.s", ""};
  std::vector<BoardStanding> boards;
  switch (call) {
    case Call::SignIn: {
      PlayerAccount fresh;
      return backend.signIn(fresh);
    }
    case Call::Upload:
      return backend.upload(account, records);
    case Call::Download:
      return backend.download(account, records);
    case Call::Submit:
      return backend.submitScore(account, "Level3BestSeconds", 67);
    case Call::ReadBoards:
      return backend.readBoards(account, "", 10, boards);
  }
  // Each enumerator returns inside the switch, so this is reached only by a value outside the
  // enum.
  return {};
}

// The status and body are what the server will answer, whatever is asked; the first field only
// labels a failure.
struct Case {
  const char* what;
  Call call;
  int status;
  std::string body;
  BackendStatus expected;
};

TEST(HttpBackend, RefusesAnswersNotInTheServersShapeAndIsOfflineWhenItCannotServe) {
  // A success status with a body of the wrong shape is refused, and so are 400 and 401. Only 429
  // and 503 count as offline here.
  const std::vector<Case> cases = {
      {"a sign-in without a token", Call::SignIn, 201, R"({"playerId": "p", "displayName": "P"})",
       BackendStatus::Refused},
      {"a sign-in that is not JSON", Call::SignIn, 201, "<html>", BackendStatus::Refused},
      {"records that are not JSON", Call::Download, 200, "{variables", BackendStatus::Refused},
      {"records without variables", Call::Download, 200, R"({"vars": {}})", BackendStatus::Refused},
      {"an unknown variable", Call::Download, 200, R"({"variables": {"TotalGems": {"value": 1, "time": 1}}})",
       BackendStatus::Refused},
      {"a negative count", Call::Download, 200, R"({"variables": {"TotalLCHints": {"value": -4, "time": 1}}})",
       BackendStatus::Refused},
      {"boards that are not a list", Call::ReadBoards, 200, R"({"boards": "all"})", BackendStatus::Refused},
      {"a board of another name", Call::ReadBoards, 200,
       R"({"boards": [{"board": "Level99BestSeconds", "entries": [], "own": null}]})", BackendStatus::Refused},
      {"an entry with a rank in words", Call::ReadBoards, 200,
       R"({"boards": [{"board": "Level3BestSeconds", "own": null,
           "entries": [{"rank": "first", "displayName": "A", "seconds": 5}]}]})",
       BackendStatus::Refused},
      {"a wrong token", Call::Upload, 401, R"({"error": "a valid player token is needed"})", BackendStatus::Refused},
      {"a bad score", Call::Submit, 400, R"({"error": "\"seconds\" must be from 0 to 3600"})", BackendStatus::Refused},
      {"too many requests", Call::Upload, 429, R"({"error": "slow down"})", BackendStatus::Offline},
      {"storage out of reach", Call::Download, 503, "", BackendStatus::Offline},
  };
  for (const Case& c : cases) {
    // Each case gets a server of its own, which is stopped at the end of the iteration.
    StandInServer server(c.status, c.body);
    HttpBackend backend(server.address());
    CloudRecords records;
    // One entry holds value 7 written at time 7, so an answer that cleared the records or merged
    // into them would show in the comparison with the copy.
    records[2].latest = {7, 7};
    const CloudRecords before = records;
    const BackendReply reply = make(c.call, backend, records);
    EXPECT_EQ(reply.status, c.expected) << c.what << ": " << reply.message;
    // This holds for the 503 case too, whose body is empty, so the text cannot come from the
    // server's body alone.
    EXPECT_FALSE(reply.message.empty()) << c.what;
    EXPECT_EQ(records, before) << c.what << ": a refused answer reached the records";
  }
}

TEST(HttpBackend, IsOfflineWithoutAServerOrAUsableAddress) {
  int closedPort = 0;
  {
    // The server lives only in this block. It is given a free port, and once it is destroyed that
    // number is a port on which it no longer listens.
    StandInServer gone(200, "{}");
    // The last colon is the one before the port; the first belongs to "http:". An address ending
    // in ":54321" gives 54321.
    closedPort = std::stoi(gone.address().substr(gone.address().rfind(':') + 1));
  }
  // One address where nothing listens, one with another scheme and one whose host contains a
  // space: all five calls must report offline for each, not fail in some other way.
  for (const std::string& address :
       {"http://127.0.0.1:" + std::to_string(closedPort), std::string("ftp://x"), std::string("http://host name")}) {
    HttpBackend backend(address);
    CloudRecords records;
    for (Call call : {Call::SignIn, Call::Upload, Call::Download, Call::Submit, Call::ReadBoards})
      EXPECT_EQ(make(call, backend, records).status, BackendStatus::Offline) << address;
  }
}

}  // namespace
}  // namespace mz::gameservices
