/*
 * Runs the server and the game as child processes for the tests, with small helpers for their HTTP
 * and JSON. A server's stderr flows through a pipe to a reader thread, which appends it to a log
 * under a mutex and wakes waiters. The constructor finds the port in that log, and stop() takes
 * the pipe's end as the sign that the server is gone. Both stop() and kill() reap the child and
 * forget its pid; the destructor joins the reader only after that.
 */
#include "server_process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>

namespace mz::services::testing {
namespace {

constexpr auto kStartLimit = std::chrono::seconds(20);
constexpr auto kStopLimit = std::chrono::seconds(20);

std::vector<std::string> cloudFlagNames() {
  std::vector<std::string> names = {"GamePlayedBefore"};
  for (int i = 1; i <= 4; ++i) names.push_back("Cloth_" + std::to_string(i) + "_Bought");
  for (int i = 1; i <= 2; ++i) names.push_back("Specks_" + std::to_string(i) + "_Bought");
  for (int i = 1; i <= 25; ++i) names.push_back("Level_" + std::to_string(i) + "_PlayedBefore");
  return names;
}

}  // namespace

std::string testFolder(const std::string& name) {
  const char* root = std::getenv("MZ_TEST_BINARY_DIR");
  const std::filesystem::path folder = std::filesystem::path(root ? root : "/tmp") / "serverdata" / name;
  // Wipes what an earlier run left, so a second call with the same name also deletes the files of
  // the first.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder.string();
}

ServerProcess::ServerProcess(std::string database, std::vector<std::string> extra) {
  int fds[2];
  // Close-on-exec keeps both pipe ends out of other programs started later; the copy that dup2
  // makes on stderr lacks the flag and survives execv.
  if (pipe2(fds, O_CLOEXEC) != 0) return;
  std::vector<std::string> arguments = {MZ_SERVICES_BINARY, "--port", "0", "--db", std::move(database)};
  arguments.insert(arguments.end(), extra.begin(), extra.end());
  pid_ = fork();
  if (pid_ == 0) {
    dup2(fds[1], STDERR_FILENO);
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  // If the parent kept this write end, the reader would never see end of file and stop() would
  // wait out its whole limit.
  close(fds[1]);
  reader_ = std::thread([this, fd = fds[0]] { readLog(fd); });
  const std::regex listening(R"(listening on https?://127\.0\.0\.1:(\d+))");
  std::unique_lock lock(mutex_);
  std::smatch match;
  // The whole log is searched each time because the line may arrive in pieces. An early exit ends
  // the wait through closed_ without a search, hence the second one below, still under the lock
  // because match points into log_.
  changed_.wait_for(lock, kStartLimit, [&] { return closed_ || std::regex_search(log_, match, listening); });
  if (std::regex_search(log_, match, listening)) port_ = std::stoi(match[1]);
  EXPECT_GT(port_, 0) << "the server did not start:\n" << log_;
}

ServerProcess::~ServerProcess() {
  if (pid_ > 0) stop();
  if (reader_.joinable()) reader_.join();
}

void ServerProcess::readLog(int fd) {
  char buffer[4096];
  for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) > 0;) {
    std::lock_guard lock(mutex_);
    log_.append(buffer, static_cast<size_t>(got));
    changed_.notify_all();
  }
  close(fd);
  std::lock_guard lock(mutex_);
  closed_ = true;
  changed_.notify_all();
}

std::string ServerProcess::log() {
  std::lock_guard lock(mutex_);
  return log_;
}

int ServerProcess::stop() {
  if (pid_ <= 0) return -1;
  ::kill(pid_, SIGTERM);
  {
    std::unique_lock lock(mutex_);
    // The log's end stands in for the exit because waitpid has no time limit. A server that
    // outlasts the limit is killed, and its status then gives -1.
    if (!changed_.wait_for(lock, kStopLimit, [&] { return closed_; })) ::kill(pid_, SIGKILL);
  }
  int status = 0;
  waitpid(pid_, &status, 0);
  // The system may reuse a reaped pid, so a later stop() or kill() must not signal it.
  pid_ = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void ServerProcess::kill() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

std::unique_ptr<httplib::Client> ServerProcess::client() const {
  auto client = std::make_unique<httplib::Client>("127.0.0.1", port_);
  client->set_connection_timeout(std::chrono::seconds(10));
  client->set_read_timeout(std::chrono::seconds(10));
  return client;
}

std::string signIn(httplib::Client& client, const std::string& displayName) {
  const std::string body = displayName.empty() ? "" : nlohmann::json{{"displayName", displayName}}.dump();
  const auto answer = client.Post("/v1/players", body, "application/json");
  if (!answer || answer->status != 201) return "";
  return nlohmann::json::parse(answer->body).value("token", "");
}

httplib::Headers bearer(const std::string& token) { return {{"Authorization", "Bearer " + token}}; }

httplib::Result post(httplib::Client& client, const std::string& path, const std::string& token,
                     const std::string& body) {
  return client.Post(path.c_str(), bearer(token), body, "application/json");
}

httplib::Result get(httplib::Client& client, const std::string& path, const std::string& token) {
  return client.Get(path.c_str(), bearer(token));
}

int playFlow(const std::string& dataDir, int port, const std::string& script) {
  const std::string services = "http://127.0.0.1:" + std::to_string(port);
  const std::string flow = std::string(MZ_FLOWS_DIR) + "/" + script;
  const pid_t child = fork();
  if (child == 0) {
    execl(MZ_GAME_BINARY, MZ_GAME_BINARY, "--headless", "--data-dir", dataDir.c_str(), "--services", services.c_str(),
          "--script", flow.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string tokenIn(const std::string& accountFile) {
  std::ifstream in(accountFile);
  // With exceptions off, a missing or malformed file gives a discarded value, which is not an
  // object, and so an empty token.
  const auto account = nlohmann::json::parse(in, nullptr, false);
  return account.is_object() ? account.value("token", "") : "";
}

// The names add up to 32 flags, 3 counts and the coins. With time 7 and coinGain 70, each flag
// holds 1, each count 7, and the device's gains are 70.
nlohmann::json uploadOf(int64_t time, const std::string& device, int64_t coinGain) {
  nlohmann::json variables;
  for (const std::string& name : cloudFlagNames()) variables[name] = {{"value", time % 2}, {"time", time}};
  for (const char* name : {"TotalEnergyStars", "TotalLCHints", "TotalOneUseHints"})
    variables[name] = {{"value", time}, {"time", time}};
  variables["TotalCoins"] = {{"resets", 0}, {"devices", {{device, {{"gains", coinGain}, {"losses", 0}}}}}};
  return {{"variables", variables}};
}

}  // namespace mz::services::testing
