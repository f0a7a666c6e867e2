/*
 * Picks the storage backend from the address prefix and masks passwords for display.
 */
#include "server/database_address.h"

#include <regex>

#include "server/postgres_storage.h"
#include "server/sqlite_storage.h"

namespace mz::services {

bool isPostgresAddress(std::string_view address) {
  return address.rfind("postgresql://", 0) == 0 || address.rfind("postgres://", 0) == 0;
}

std::string redactAddress(std::string_view address) {
  static const std::regex userPassword(R"(^(postgres(?:ql)?://[^:@/?]*):[^@/?]*@)");
  // A value is either quoted, with backslash escapes, or runs to the next space or "&".
  static const std::regex keyword(R"((password\s*=\s*)('(?:[^'\\]|\\.)*'|[^\s&]*))", std::regex::icase);
  std::string redacted = std::regex_replace(std::string(address), userPassword, "$1:***@");
  return std::regex_replace(redacted, keyword, "$1***");
}

std::unique_ptr<Storage> openStorage(const std::string& address, size_t connections) {
  // Any other address goes to SQLite whole, and the connection count is unused.
  if (!isPostgresAddress(address)) return std::make_unique<SqliteStorage>(address);
  PostgresSettings settings;
  settings.connection = address;
  settings.connections = connections;
  return std::make_unique<PostgresStorage>(settings);
}

}  // namespace mz::services
