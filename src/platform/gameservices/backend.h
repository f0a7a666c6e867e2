// What the game-services layer asks of a backend: the embedded local profile, or the project's
// server over HTTP. Every call blocks and is made from the layer's worker thread only, one at a
// time, never from the main thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gameservices/records/cloud_records.h"

namespace mz::gameservices {

// Who the player is to the backend. The id and token are issued at the first sign-in; the token
// goes with every later call.
struct PlayerAccount {
  std::string playerId;
  std::string token;
  std::string displayName;
};

enum class BackendStatus {
  Ok,
  Offline,  // not reachable: no answer, a timeout, a server gone
  Refused,  // reachable, but the call was turned down (an unknown player, a wrong token, bad input)
};

struct BackendReply {
  BackendStatus status = BackendStatus::Ok;
  std::string message;  // for the log; empty when all went well
  bool ok() const { return status == BackendStatus::Ok; }
};

struct BoardEntry {
  int place = 0;  // 1 for the best time
  std::string displayName;
  int64_t seconds = 0;
};

// One board as the overlay shows it: its best times and the player's own place, if any.
struct BoardStanding {
  std::string board;
  std::vector<BoardEntry> best;
  std::optional<BoardEntry> own;
};

class GameServicesBackend {
 public:
  virtual ~GameServicesBackend() = default;

  // With an empty id and token, issues new ones (the first sign-in); else checks them. Fills the
  // display name.
  virtual BackendReply signIn(PlayerAccount& account) = 0;
  // Merges this device's records into the player's cloud records (in one transaction).
  virtual BackendReply upload(const PlayerAccount& account, const CloudRecords& records) = 0;
  // The player's merged cloud records.
  virtual BackendReply download(const PlayerAccount& account, CloudRecords& records) = 0;
  // One finish of `seconds` (0 … kMaxBoardSeconds) on the board named `board`; a board keeps
  // each player's best.
  virtual BackendReply submitScore(const PlayerAccount& account, std::string_view board, int64_t seconds) = 0;
  // The `top` best of the board named `board`, or of every board when `board` is empty, with the
  // player's own place.
  virtual BackendReply readBoards(const PlayerAccount& account, std::string_view board, size_t top,
                                  std::vector<BoardStanding>& boards) = 0;
};

}  // namespace mz::gameservices
