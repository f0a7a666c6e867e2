// The game-services endpoints (docs/services.md) mounted on an HTTP or HTTPS server.
#pragma once

#include <httplib.h>

#include <functional>
#include <string>

#include "server/rate_limiter.h"
#include "server/storage.h"

namespace mz::services {

struct ServiceLimits {
  int requestsPerMinute = 120;  // per token
  int burst = 30;               // per token, at once
  int signInsPerMinute = 10;    // first sign-ins per remote address
  // A balancer's address: its requests are counted against the client that its
  // X-Forwarded-For names last. Nobody else's X-Forwarded-For is believed.
  std::string trustedProxy;
};

class Service {
 public:
  Service(Storage& storage, const ServiceLimits& limits);

  // Routes, body limits, timeouts, error answers and the request log.
  void mount(httplib::Server& server);

 private:
  using PlayerHandler = std::function<void(const httplib::Request&, httplib::Response&, const PlayerRecord&)>;

  // Wraps `handler` with the token check and the token's rate limit.
  httplib::Server::Handler authenticated(PlayerHandler handler);
  void signIn(const httplib::Request& request, httplib::Response& response);
  void me(httplib::Response& response, const PlayerRecord& player);
  void download(httplib::Response& response, const PlayerRecord& player);
  void upload(const httplib::Request& request, httplib::Response& response, const PlayerRecord& player);
  void submitScore(const httplib::Request& request, httplib::Response& response, const PlayerRecord& player);
  void showBoard(const httplib::Request& request, httplib::Response& response, const PlayerRecord& player);
  void showAllBoards(const httplib::Request& request, httplib::Response& response, const PlayerRecord& player);

  // The remote address, or the client a trusted balancer forwarded.
  std::string clientAddress(const httplib::Request& request) const;

  Storage& storage_;
  std::string trustedProxy_;
  RateLimiter perToken_;
  RateLimiter signIns_;
};

}  // namespace mz::services
