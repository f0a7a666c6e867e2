/*
 * Sets up and drives a private PostgreSQL server by running its command-line tools as child
 * processes. The first call of shared() makes a temporary folder, runs initdb in it and starts the
 * server; later calls return the same result, even a failure. Tests then take databases from
 * freshDatabase(), and may stop and start the server between requests, since its folder and port
 * stay the same.
 */
#include "postgres_server.h"

#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

namespace mz::services::testing {
namespace {

const std::string kBin = "/usr/lib/postgresql/15/bin/";
const char* const kUser = "mazeline";
std::string gWhyNot;

// A loopback port nobody listens on now.
int freePort() {
  // Binding to port 0 lets the kernel choose a free port, which getsockname then reads back; 0 is
  // returned if either call fails.
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  int port = 0;
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
    port = ntohs(address.sin_port);
  close(fd);
  return port;
}

// Runs `arguments` (as "postgres" when we are root), its output out of sight; true on exit 0.
bool runTool(std::vector<std::string> arguments) {
  const pid_t child = fork();
  if (child == 0) {
    if (getuid() == 0) {
      const passwd* postgres = getpwnam("postgres");
      // The group has to change first: once setuid has given up root, setgid would be refused.
      if (!postgres || setgid(postgres->pw_gid) != 0 || setuid(postgres->pw_uid) != 0) _exit(126);
    }
    if (!freopen("/dev/null", "w", stdout)) _exit(125);
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    // A plain exit would run the static destructors copied by fork, and the one for the shared
    // server stops the database.
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

PostgresServer* PostgresServer::shared() {
  static const std::unique_ptr<PostgresServer> server = [] {
    std::unique_ptr<PostgresServer> made(new PostgresServer);
    if (!made->initialise()) made.reset();
    return made;
  }();
  return server.get();
}

std::string PostgresServer::whyNot() { return gWhyNot; }

bool PostgresServer::initialise() {
  if (access((kBin + "initdb").c_str(), X_OK) != 0 || access((kBin + "pg_ctl").c_str(), X_OK) != 0) {
    gWhyNot = "PostgreSQL's initdb and pg_ctl are not in " + kBin + " (scripts/install-deps installs postgresql)";
    return false;
  }
  char folder[] = "/tmp/mazeline-test-postgres-XXXXXX";
  if (!mkdtemp(folder)) return false;
  folder_ = folder;
  if (getuid() == 0) {
    const passwd* postgres = getpwnam("postgres");
    // mkdtemp opens the folder to its owner alone, so initdb, run as "postgres", could not write
    // there without this.
    if (!postgres || chown(folder, postgres->pw_uid, postgres->pw_gid) != 0) {
      gWhyNot = "running as root, and there is no \"postgres\" user to run PostgreSQL as";
      return false;
    }
  }
  if (!runTool({kBin + "initdb", "-D", folder_ + "/data", "-U", kUser, "--auth=trust", "-E", "UTF8", "--no-sync"})) {
    gWhyNot = "initdb failed in " + folder_;
    return false;
  }
  if (!start()) {
    gWhyNot = "pg_ctl could not start the server in " + folder_ + " (see " + folder_ + "/log)";
    return false;
  }
  return true;
}

bool PostgresServer::start() {
  // The port is chosen once and kept, so addresses handed out before a stop() still work after the
  // next start().
  if (port_ == 0) port_ = freePort();
  const std::string settings = "-p " + std::to_string(port_) + " -k " + folder_ +
                               " -c listen_addresses=127.0.0.1 -c fsync=off -c max_connections=200";
  // With -w, pg_ctl returns once the server accepts connections, so true means it is ready for
  // use.
  return runTool({kBin + "pg_ctl", "-D", folder_ + "/data", "-l", folder_ + "/log", "-o", settings, "-w", "start"});
}

// Fast mode disconnects clients instead of waiting for them to leave, so this also returns while a
// tested server holds connections.
void PostgresServer::stop() { runTool({kBin + "pg_ctl", "-D", folder_ + "/data", "-m", "fast", "-w", "stop"}); }

PostgresServer::~PostgresServer() {
  stop();
  std::filesystem::remove_all(folder_);
}

bool PostgresServer::execute(const std::string& database, const std::string& sql) {
  return runTool({kBin + "psql", "-X", "-q", "-v", "ON_ERROR_STOP=1", "-h", "127.0.0.1", "-p", std::to_string(port_),
                  "-U", kUser, "-d", database, "-c", sql});
}

std::string PostgresServer::freshDatabase(const std::string& name) {
  // The counter runs over all names, so repeated calls with one name get separate databases, such
  // as storage_sigkill_1 and storage_sigkill_2. The name must be a plain lower-case identifier:
  // unquoted in SQL it is folded to lower case, while the address keeps its case.
  const std::string database = name + "_" + std::to_string(++databases_);
  execute("postgres", "CREATE DATABASE " + database);
  return "postgresql://" + std::string(kUser) + "@127.0.0.1:" + std::to_string(port_) + "/" + database;
}

}  // namespace mz::services::testing
