// A mazeline-services process for a test: started on 127.0.0.1 with a free port and its own
// database, its log collected, stopped by SIGTERM (or killed) when the test says or ends.
#pragma once

#include <httplib.h>
#include <sys/types.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

namespace mz::services::testing {

// A fresh folder for one test's files under the build tree.
std::string testFolder(const std::string& name);

class ServerProcess {
 public:
  // Starts the server on `database` with `extra` options; fails the test if it does not listen.
  explicit ServerProcess(std::string database, std::vector<std::string> extra = {});
  ~ServerProcess();
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  int port() const { return port_; }
  bool listening() const { return port_ > 0; }
  std::string log();
  // SIGTERM, then the exit status (or -1 when it did not exit by itself).
  int stop();
  void kill();
  std::unique_ptr<httplib::Client> client() const;

 private:
  void readLog(int fd);

  pid_t pid_ = -1;
  int port_ = 0;
  std::thread reader_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::string log_;
  bool closed_ = false;
};

// A signed-in player's token, or empty when the sign-in failed.
std::string signIn(httplib::Client& client, const std::string& displayName = "");
httplib::Headers bearer(const std::string& token);
// POSTs `body` as JSON with `token`; the answer, or nullptr when the connection failed.
httplib::Result post(httplib::Client& client, const std::string& path, const std::string& token,
                     const std::string& body);
httplib::Result get(httplib::Client& client, const std::string& path, const std::string& token);

// Runs the game headless on `dataDir` against the server on `port` with the flow `script` from
// tests/flows/services; its exit status.
int playFlow(const std::string& dataDir, int port, const std::string& script);
// The token in a game's services_account.json, or empty.
std::string tokenIn(const std::string& accountFile);

// The 36 cloud variables of one device's upload, stamped `time`: every latest variable holds
// `time` in range (counts `time`, flags `time % 2`) and the coins record `coinGain` for `device`.
nlohmann::json uploadOf(int64_t time, const std::string& device, int64_t coinGain);

}  // namespace mz::services::testing
