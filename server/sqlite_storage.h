// Storage in one SQLite file: WAL, full sync, one connection shared under a lock, prepared
// statements only, and the schema brought up to date by numbered migrations when it opens.
#pragma once

#include <mutex>
#include <string>

#include "server/storage.h"

struct sqlite3;

namespace mz::services {

class SqliteStorage final : public Storage {
 public:
  // Opens or creates `path` and migrates it; throws StorageError saying why when it cannot.
  explicit SqliteStorage(const std::string& path);
  ~SqliteStorage() override;
  SqliteStorage(const SqliteStorage&) = delete;
  SqliteStorage& operator=(const SqliteStorage&) = delete;

  bool addPlayer(const PlayerRecord& player) override;
  std::optional<PlayerRecord> findPlayer(const std::string& id) override;
  CloudSave loadCloud(const std::string& playerId) override;
  CloudSave mergeCloud(const std::string& playerId, const CloudMerge& merge) override;
  void submitScore(const std::string& board, const std::string& playerId, int64_t seconds) override;
  BoardPage board(const std::string& board, const std::string& playerId, int limit) override;
  bool answers() override;

  int schemaVersion() override;

 private:
  void migrate();
  CloudSave readCloud(const std::string& playerId);
  void writeCloud(const std::string& playerId, const CloudSave& save);
  std::optional<BoardEntry> ownEntry(const std::string& board, const std::string& playerId);

  sqlite3* db_ = nullptr;
  std::mutex mutex_;
};

}  // namespace mz::services
