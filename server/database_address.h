// Where the server keeps its data: an SQLite file, or a PostgreSQL server named by a libpq
// connection string. The string may hold a password, so it is shown only redacted.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "server/storage.h"

namespace mz::services {

// Whether `address` names a PostgreSQL server ("postgresql://…" or "postgres://…").
bool isPostgresAddress(std::string_view address);
// `address` with any password replaced by "***" (in "user:PASSWORD@" and in "password=…").
std::string redactAddress(std::string_view address);

// The storage `address` names, connected and migrated; throws StorageError when it cannot be.
std::unique_ptr<Storage> openStorage(const std::string& address, size_t connections);

}  // namespace mz::services
