// The server's command line.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "server/log.h"
#include "server/service.h"

namespace mz::services {

struct Options {
  std::string host = "127.0.0.1";
  int port = 8417;  // 0: any free port, printed when listening
  // An SQLite file or a postgresql:// address (a secret: see database_address.h).
  std::string database = "mazeline-services.db";
  int databaseConnections = 8;  // a PostgreSQL pool's size
  std::string certificate;      // with `key`: HTTPS
  std::string key;
  LogLevel logLevel = LogLevel::Info;
  ServiceLimits limits;
  bool showHelp = false;
};

// The options, or nullopt with the reason in `problem`. Without --db or --db-file the database
// is `environmentDatabase` when not empty.
std::optional<Options> parseOptions(const std::vector<std::string>& arguments, std::string& problem,
                                    const std::string& environmentDatabase = "");
std::string helpText();

}  // namespace mz::services
