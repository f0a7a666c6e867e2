// Storage on a PostgreSQL server, for any number of server instances at once: a pool of
// connections, prepared statements only, the schema brought up to date by numbered migrations
// when it opens (one instance at a time), and every call retried with back-off while the
// database is briefly away.
#pragma once

#include <chrono>
#include <string>

#include "server/postgres_pool.h"
#include "server/storage.h"

namespace mz::services {

struct PostgresSettings {
  std::string connection;                          // a libpq connection string or postgresql:// address; a secret
  size_t connections = 8;                          // the pool's size
  std::chrono::milliseconds startPatience{20000};  // how long to wait for the database at start
  std::chrono::milliseconds callPatience{3000};    // and for each call before answering 503
};

class PostgresStorage final : public Storage {
 public:
  // Connects and migrates; throws StorageError saying why when it cannot.
  explicit PostgresStorage(const PostgresSettings& settings);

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
  void run(const PostgresPool::Work& work);

  PostgresSettings settings_;
  PostgresPool pool_;
};

}  // namespace mz::services
