// A pool of PostgreSQL connections shared by the server's request threads. Each call runs on one
// connection; a lost connection is dropped and made again, and failures the database calls
// passing (connection lost or refused, serialisation conflicts, a restart under way) are retried
// after waits that double, up to a patience, before the call fails with StorageError.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <pqxx/connection>
#include <string>
#include <vector>

namespace mz::services {

class PostgresPool {
 public:
  using Prepare = std::function<void(pqxx::connection&)>;
  using Work = std::function<void(pqxx::connection&)>;

  // `connection`: a libpq connection string, never logged; `prepare` readies a new connection
  // (its prepared statements). Connects nothing yet.
  PostgresPool(std::string connection, size_t size, Prepare prepare);

  // Runs `work` on a connection, retrying passing failures for up to `patience`.
  void run(const Work& work, std::chrono::milliseconds patience);

 private:
  std::unique_ptr<pqxx::connection> acquire();
  void release(std::unique_ptr<pqxx::connection> connection);
  void runOnce(const Work& work);

  std::string connection_;
  size_t size_;
  Prepare prepare_;
  std::mutex mutex_;
  std::condition_variable freed_;
  std::vector<std::unique_ptr<pqxx::connection>> idle_;
  size_t open_ = 0;  // idle and lent out
};

}  // namespace mz::services
