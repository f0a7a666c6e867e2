// What the server keeps: players, their cloud saves and the boards' scores. SQLite fills it in
// for one machine (sqlite_storage.h), PostgreSQL for many instances on one database server
// (postgres_storage.h).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace mz::services {

// A storage call that could not be carried out (disk full, file damaged). Nothing was changed.
class StorageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct PlayerRecord {
  std::string id;
  std::string displayName;
  std::string secretHash;
};

// A player's cloud save: each variable's merge state, encoded as JSON text, by variable name.
using CloudSave = std::map<std::string, std::string>;
// Turns the stored save into the one to store; it must not touch storage itself.
using CloudMerge = std::function<CloudSave(const CloudSave& stored)>;

struct BoardEntry {
  int64_t rank = 0;  // 1 for the best time; equal times rank by who got there first
  std::string displayName;
  int64_t seconds = 0;
  bool own = false;  // the asking player's entry
};

struct BoardPage {
  std::vector<BoardEntry> top;
  std::optional<BoardEntry> own;  // also when the player is outside the top
};

class Storage {
 public:
  virtual ~Storage() = default;

  // False when a player with this id exists already.
  virtual bool addPlayer(const PlayerRecord& player) = 0;
  virtual std::optional<PlayerRecord> findPlayer(const std::string& id) = 0;

  virtual CloudSave loadCloud(const std::string& playerId) = 0;
  // Reads the player's save, merges and writes the result in one transaction, so that uploads
  // from several devices at once each see the other's result. Returns what was stored.
  virtual CloudSave mergeCloud(const std::string& playerId, const CloudMerge& merge) = 0;

  // Keeps the player's best (lowest) time on `board`.
  virtual void submitScore(const std::string& board, const std::string& playerId, int64_t seconds) = 0;
  // The first `limit` entries and the player's own.
  virtual BoardPage board(const std::string& board, const std::string& playerId, int limit) = 0;

  // Whether the storage answers now, for the health check; never throws.
  virtual bool answers() = 0;
  // The schema version the store is at after opening: the number of migrations.
  virtual int schemaVersion() = 0;
};

}  // namespace mz::services
