// The backend that needs no server: a local profile in its own SQLite file in the data folder.
// Sign-in, cloud save and leaderboards all work; the boards hold this profile's times.
#pragma once

#include <filesystem>
#include <string>

#include "platform/gameservices/backend.h"

struct sqlite3;

namespace mz::gameservices {

class EmbeddedBackend final : public GameServicesBackend {
 public:
  static constexpr std::string_view kFileName = "services.sqlite3";
  static constexpr std::string_view kDisplayName = "Local Player";

  // The file is opened at the first call, on the worker thread; ":memory:" for tests.
  explicit EmbeddedBackend(std::filesystem::path file);
  ~EmbeddedBackend() override;

  BackendReply signIn(PlayerAccount& account) override;
  BackendReply upload(const PlayerAccount& account, const CloudRecords& records) override;
  BackendReply download(const PlayerAccount& account, CloudRecords& records) override;
  BackendReply submitScore(const PlayerAccount& account, std::string_view board, int64_t seconds) override;
  BackendReply readBoards(const PlayerAccount& account, std::string_view board, size_t top,
                          std::vector<BoardStanding>& boards) override;

 private:
  // Opens the file and its tables when not yet open; a reply that is not ok says why.
  BackendReply open();
  // Opens and checks the account's token.
  BackendReply authenticate(const PlayerAccount& account);
  BackendReply readRecords(const std::string& playerId, CloudRecords& records);
  BackendReply readBoard(const PlayerAccount& account, const std::string& board, size_t top, BoardStanding& standing);
  BackendReply failure(std::string_view what);

  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
};

// Lower-case hex of SHA-256: a token is kept only so.
std::string tokenHash(std::string_view token);
// `bytes` random bytes from the system's source, as lower-case hex.
std::string randomHex(size_t bytes);

}  // namespace mz::gameservices
