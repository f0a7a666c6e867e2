// A throw-away PostgreSQL server for the tests: initdb and pg_ctl from Debian's PostgreSQL 15 in
// a temporary folder, listening on a free loopback port with no password (trust), started once
// for the whole test binary and stopped when it ends. Run as root, the server runs as the
// "postgres" user, since PostgreSQL refuses root.
#pragma once

#include <string>

namespace mz::services::testing {

class PostgresServer {
 public:
  // The binary's one server, started on first use; nullptr when PostgreSQL is not installed or
  // would not start (`whyNot` says which).
  static PostgresServer* shared();
  static std::string whyNot();

  // A new, empty database's postgresql:// address.
  std::string freshDatabase(const std::string& name);
  // Runs one SQL statement as the superuser in `database`; false when it fails.
  bool execute(const std::string& database, const std::string& sql);
  void stop();
  bool start();
  ~PostgresServer();

 private:
  PostgresServer() = default;
  bool initialise();

  std::string folder_;
  int port_ = 0;
  int databases_ = 0;
};

}  // namespace mz::services::testing
