// The storages the storage tests run on: SQLite, and PostgreSQL on the binary's throw-away server.
#pragma once

#include <string>

namespace mz::services::testing {

struct StorageBackend {
  const char* name;
  // A new, empty store's address (a file or a postgresql:// address) for the test `test`.
  std::string (*freshAddress)(const std::string& test);
  // Marks the store at `address` as being at schema `version`.
  bool (*setSchemaVersion)(const std::string& address, int version);
  // Takes the store at `address` back to the first schema, as the first release left it.
  bool (*backToFirstSchema)(const std::string& address);
  // Why this backend cannot run here; empty when it can.
  std::string (*unavailable)();
};

extern const StorageBackend kSqliteBackend;
extern const StorageBackend kPostgresBackend;

}  // namespace mz::services::testing
