#include "server/postgres_pool.h"

#include <cstdlib>
#include <pqxx/except>
#include <thread>

#include "server/log.h"
#include "server/storage.h"

namespace mz::services {
namespace {

constexpr std::chrono::milliseconds kFirstWait{50};
constexpr std::chrono::milliseconds kLongestWait{2000};

// SQLSTATE classes worth another try: 08 connection, 40 rollback (serialisation, deadlock),
// 57P operator intervention (the server shutting down or starting), 53300 too many connections.
bool passing(const std::string& state) {
  return state.rfind("08", 0) == 0 || state.rfind("40", 0) == 0 || state.rfind("57P", 0) == 0 || state == "53300";
}

// libpq's messages run over several lines; the log takes one line an event.
std::string oneLine(const std::string& text) {
  std::string line;
  for (char c : text) {
    const bool blank = c == '\n' || c == '\t' || c == ' ';
    if (!blank || (!line.empty() && line.back() != ' ')) line += blank ? ' ' : c;
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

}  // namespace

PostgresPool::PostgresPool(std::string connection, size_t size, Prepare prepare)
    : connection_(std::move(connection)), size_(std::max<size_t>(size, 1)), prepare_(std::move(prepare)) {
  // libpq waits for ever on a database host that drops packets; a connection string's own
  // connect_timeout still wins. Set before any request thread runs.
  setenv("PGCONNECT_TIMEOUT", "5", 0);
}

std::unique_ptr<pqxx::connection> PostgresPool::acquire() {
  {
    std::unique_lock lock(mutex_);
    freed_.wait(lock, [&] { return !idle_.empty() || open_ < size_; });
    if (!idle_.empty()) {
      auto connection = std::move(idle_.back());
      idle_.pop_back();
      return connection;
    }
    ++open_;
  }
  try {
    auto connection = std::make_unique<pqxx::connection>(connection_);
    prepare_(*connection);
    return connection;
  } catch (...) {
    release(nullptr);
    throw;
  }
}

void PostgresPool::release(std::unique_ptr<pqxx::connection> connection) {
  std::lock_guard lock(mutex_);
  if (connection && connection->is_open())
    idle_.push_back(std::move(connection));
  else
    --open_;
  freed_.notify_one();
}

void PostgresPool::runOnce(const Work& work) {
  auto connection = acquire();
  try {
    work(*connection);
  } catch (const pqxx::broken_connection&) {
    release(nullptr);
    throw;
  } catch (...) {
    release(std::move(connection));
    throw;
  }
  release(std::move(connection));
}

void PostgresPool::run(const Work& work, std::chrono::milliseconds patience) {
  const auto giveUp = std::chrono::steady_clock::now() + patience;
  for (auto wait = kFirstWait;; wait = std::min(wait * 2, kLongestWait)) {
    std::string problem;
    try {
      return runOnce(work);
    } catch (const pqxx::broken_connection& error) {
      problem = std::string("the database does not answer: ") + error.what();
    } catch (const pqxx::in_doubt_error& error) {
      // Every call here may run twice: merges, best times and ids are unchanged by a repeat.
      problem = std::string("a commit's outcome is unknown: ") + error.what();
    } catch (const pqxx::transaction_rollback& error) {
      problem = std::string("the database rolled back a conflict: ") + error.what();
    } catch (const pqxx::sql_error& error) {
      if (!passing(error.sqlstate())) throw StorageError(oneLine(error.what()));
      problem = "the database asks to try again (" + error.sqlstate() + "): " + error.what();
    } catch (const pqxx::failure& error) {
      throw StorageError(oneLine(error.what()));
    }
    problem = oneLine(problem);
    if (std::chrono::steady_clock::now() + wait > giveUp) throw StorageError(problem);
    log(LogLevel::Warning, problem + "; trying again in " + std::to_string(wait.count()) + " ms");
    std::this_thread::sleep_for(wait);
  }
}

}  // namespace mz::services
