// mazeline-services: the game-services server. Listens until SIGTERM or SIGINT, then finishes
// the requests under way, closes its storage and exits 0.
#include <httplib.h>
#include <pthread.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>

#include "server/database_address.h"
#include "server/log.h"
#include "server/options.h"
#include "server/service.h"

namespace {

using namespace mz::services;

// Without a certificate the server speaks plain HTTP. A certificate or key that cannot be used
// gives null, never a fall back to HTTP.
std::unique_ptr<httplib::Server> makeServer(const Options& options) {
  if (options.certificate.empty()) return std::make_unique<httplib::Server>();
  auto server = std::make_unique<httplib::SSLServer>(options.certificate.c_str(), options.key.c_str());
  if (!server->is_valid()) return nullptr;
  return server;
}

// Blocks the stop signals in every thread made from here on; one thread waits for them.
sigset_t blockStopSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  return signals;
}

int serve(const Options& options) {
  // Must come before anything that may start a thread, since new threads inherit the mask. A
  // signal reaching a thread that had not blocked it would end the process by default, skipping
  // the orderly stop.
  const sigset_t stopSignals = blockStopSignals();
  // Declared before the server and the service, so it is destroyed after both.
  std::unique_ptr<Storage> storage;
  try {
    storage = openStorage(options.database, static_cast<size_t>(options.databaseConnections));
  } catch (const StorageError& error) {
    log(LogLevel::Error, "cannot open the storage " + redactAddress(options.database) + ": " + error.what());
    return 1;
  }
  const auto server = makeServer(options);
  if (!server) {
    log(LogLevel::Error, "cannot use the certificate " + options.certificate + " with the key " + options.key);
    return 1;
  }
  Service service(*storage, options.limits);
  service.mount(*server);
  // For port 0 the system picks a free port and bind_to_any_port returns it. bind_to_port only
  // reports success, so its failure is mapped to -1 to share the check below.
  const int port = options.port == 0 ? server->bind_to_any_port(options.host)
                                     : (server->bind_to_port(options.host, options.port) ? options.port : -1);
  if (port < 0) {
    log(LogLevel::Error, "cannot listen on " + options.host + ":" + std::to_string(options.port));
    return 1;
  }
  std::thread stopper([&] {
    int signal = 0;
    sigwait(&stopSignals, &signal);
    log(LogLevel::Info, signal == SIGTERM ? "SIGTERM: stopping" : "SIGINT: stopping");
    server->stop();
  });
  log(LogLevel::Info, std::string("listening on ") + (options.certificate.empty() ? "http://" : "https://") +
                          options.host + ":" + std::to_string(port) + " with " + redactAddress(options.database));
  // Blocks until the stopper calls stop.
  const bool listened = server->listen_after_bind();
  // When listening fails, no stop signal may ever come, and the join below would wait forever on
  // sigwait.
  if (!listened) kill(getpid(), SIGTERM);  // wakes the stopper
  stopper.join();
  log(LogLevel::Info, "stopped");
  return listened ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::string problem;
  const char* environmentDatabase = std::getenv("MAZELINE_SERVICES_DB");
  // An unset variable is passed as an empty string, because a std::string cannot be built from a
  // null pointer.
  const auto options = parseOptions(std::vector<std::string>(argv + 1, argv + argc), problem,
                                    environmentDatabase ? environmentDatabase : "");
  if (!options) {
    std::fprintf(stderr, "mazeline-services: %s\n", problem.c_str());
    // A bad command line exits with 2, apart from the 1 that serve returns for failures.
    return 2;
  }
  if (options->showHelp) {
    std::fputs(helpText().c_str(), stdout);
    return 0;
  }
  setLogLevel(options->logLevel);
  return serve(*options);
}
