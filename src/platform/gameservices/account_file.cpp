/*
 * Reads and writes the player's id and token as a small JSON file. Writing goes through a
 * temporary file and a rename, so a failed write leaves the previous account in place.
 */
#include "platform/gameservices/account_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace mz::gameservices {

PlayerAccount readAccountFile(const std::filesystem::path& file, std::string& problem) {
  std::ifstream in(file);
  // A file that cannot be opened gives an empty account and no problem text, as on a first run.
  if (!in) return {};
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions off, bad JSON gives a discarded value, which fails the is_object() test below.
  const auto json = nlohmann::json::parse(text.str(), nullptr, false);
  const bool wellFormed = json.is_object() && json.contains("player") && json["player"].is_string() &&
                          json.contains("token") && json["token"].is_string();
  if (!wellFormed) {
    problem = "the account file " + file.string() + " is damaged; signing in afresh";
    return {};
  }
  return PlayerAccount{json["player"].get<std::string>(), json["token"].get<std::string>(), ""};
}

bool writeAccountFile(const std::filesystem::path& file, const PlayerAccount& account, std::string& problem) {
  const std::filesystem::path temporary = file.string() + ".new";
  const std::string body = nlohmann::json{{"player", account.playerId}, {"token", account.token}}.dump();
  // Mode 0600 keeps the token readable by its owner only, and O_TRUNC clears leftovers of an
  // interrupted write.
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    problem = "cannot write the account file " + temporary.string();
    return false;
  }
  // A short write counts as failure. The fsync comes before the rename, so the new name does not
  // appear ahead of its contents after a crash.
  const bool written = ::write(fd, body.data(), body.size()) == static_cast<ssize_t>(body.size()) && ::fsync(fd) == 0;
  ::close(fd);
  std::error_code error;
  if (written) std::filesystem::rename(temporary, file, error);
  if (!written || error) {
    problem = "cannot write the account file " + file.string();
    std::filesystem::remove(temporary, error);
    return false;
  }
  return true;
}

}  // namespace mz::gameservices
