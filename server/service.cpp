/*
 * Serves the game's HTTP API by tying routes to storage calls and JSON answers. mount registers
 * the routes; apart from the health check and the sign-in, they go through authenticated, which
 * finds the player by token, applies the rate limit and only then runs the handler with the
 * player's record. Handlers check their input first, answer 4xx and return at the first problem,
 * and touch storage last. Storage failures are not caught in the handlers: they reach the
 * exception handler, which logs the detail and sends the client a general message.
 */
#include "server/service.h"

#include <chrono>

#include "platform/gameservices/records/leaderboards.h"
#include "server/cloud_document.h"
#include "server/credentials.h"
#include "server/http_answers.h"
#include "server/log.h"
#include "server/request_bodies.h"

namespace mz::services {
namespace {

using nlohmann::json;

constexpr time_t kSocketTimeoutSeconds = 10;

// A request's text for the log: printable ASCII only, cut short.
std::string printable(std::string_view text) {
  std::string out;
  // Replacing control characters keeps a newline in a request from starting a log line of its own.
  // Bytes from 0x80 up fail one of the two tests whether char is signed or not.
  for (char c : text.substr(0, 120)) out += (c >= 0x20 && c < 0x7f) ? c : '?';
  return out;
}

// Wording for refusals that httplib makes itself, before or instead of a handler. The text for 413
// has to agree with kMaxBodyBytes.
std::string_view defaultError(int status) {
  switch (status) {
    case 400:
      return "the request is malformed";
    case 404:
      return "no such endpoint";
    case 405:
      return "this endpoint does not take that method";
    case 413:
      return "the body is larger than 32 KiB";
    default:
      return "the request was refused";
  }
}

json entryJson(const BoardEntry& entry) {
  return {{"rank", entry.rank}, {"displayName", entry.displayName}, {"seconds", entry.seconds}, {"own", entry.own}};
}

// "own" is present in the answer even when the player has no time on the board; it is then null.
json pageJson(const std::string& board, const BoardPage& page) {
  json entries = json::array();
  for (const BoardEntry& entry : page.top) entries.push_back(entryJson(entry));
  return {{"board", board}, {"entries", entries}, {"own", page.own ? entryJson(*page.own) : json(nullptr)}};
}

Parsed<int> boardLimit(const httplib::Request& request) {
  // An absent parameter also reads as empty text, so has_param is what separates no limit, which
  // gets the default, from "?limit=", which is refused. The pointer is to a local and is good only
  // during the call.
  const std::string text = request.get_param_value("limit");
  return parseBoardLimit(request.has_param("limit") ? &text : nullptr);
}

// Rethrows to sort the failure by its type. The client gets 503 for storage trouble, which may
// pass, and 500 for the rest.
void answerException(httplib::Response& response, std::exception_ptr failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const StorageError& error) {
    log(LogLevel::Error, std::string("storage: ") + error.what());
    answerError(response, 503, "the server cannot reach its storage; try again later");
  } catch (const std::exception& error) {
    log(LogLevel::Error, std::string("unexpected failure: ") + error.what());
    answerError(response, 500, "the server failed; try again later");
  }
}

}  // namespace

// The sign-in limit serves as both rate and burst: with 10, an address may sign in ten times at
// once and then once every 6 seconds.
Service::Service(Storage& storage, const ServiceLimits& limits)
    : storage_(storage),
      trustedProxy_(limits.trustedProxy),
      perToken_(limits.requestsPerMinute, limits.burst),
      signIns_(limits.signInsPerMinute, limits.signInsPerMinute) {}

// The handlers keep `this`, so the Service has to outlive the server's use of them.
void Service::mount(httplib::Server& server) {
  // httplib refuses a larger body with 413 by itself, so the handlers see at most 32 KiB.
  server.set_payload_max_length(kMaxBodyBytes);
  // An answer's header and body leave in one go, not 40 ms apart behind the client's delayed ACK.
  server.set_tcp_nodelay(true);
  // Without a limit, a client that falls silent in the middle of a request would hold a server
  // thread.
  server.set_read_timeout(kSocketTimeoutSeconds);
  server.set_write_timeout(kSocketTimeoutSeconds);
  server.set_exception_handler([](const httplib::Request&, httplib::Response& response, std::exception_ptr failure) {
    answerException(response, failure);
  });
  server.set_error_handler(
      httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& response) {
        // A body means that a handler has already explained the error, and that text must stay.
        // Only bare statuses, such as the 404 for an unknown path, get the default wording.
        if (!response.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
        answerError(response, response.status, defaultError(response.status));
        return httplib::Server::HandlerResponse::Handled;
      }));
  server.set_logger([](const httplib::Request& request, const httplib::Response& response) {
    // Nothing from the headers is logged, which keeps bearer tokens out of the log.
    log(LogLevel::Info, request.remote_addr + " " + request.method + " " + printable(request.path) + " " +
                            std::to_string(response.status));
  });

  // Needs no token and spends no allowance, so a monitor can ask as often as it likes.
  server.Get("/health", [this](const httplib::Request&, httplib::Response& response) {
    if (storage_.answers()) return answerJson(response, 200, {{"status", "ok"}, {"database", "ok"}});
    answerJson(response, 503, {{"status", "unavailable"}, {"database", "does not answer"}});
  });
  server.Post("/v1/players", [this](const httplib::Request& q, httplib::Response& r) { signIn(q, r); });
  server.Get("/v1/players/me",
             authenticated([this](const httplib::Request&, httplib::Response& r, const PlayerRecord& p) { me(r, p); }));
  server.Get("/v1/cloud", authenticated([this](const httplib::Request&, httplib::Response& r, const PlayerRecord& p) {
               download(r, p);
             }));
  server.Post("/v1/cloud", authenticated([this](const httplib::Request& q, httplib::Response& r,
                                                const PlayerRecord& p) { upload(q, r, p); }));
  server.Get("/v1/boards", authenticated([this](const httplib::Request& q, httplib::Response& r,
                                                const PlayerRecord& p) { showAllBoards(q, r, p); }));
  // The group takes no slash, so this pattern cannot swallow the longer path that ends in /scores.
  // Handlers read the board's name from matches[1].
  server.Get(R"(/v1/boards/([^/]+))", authenticated([this](const httplib::Request& q, httplib::Response& r,
                                                           const PlayerRecord& p) { showBoard(q, r, p); }));
  server.Post(R"(/v1/boards/([^/]+)/scores)", authenticated([this](const httplib::Request& q, httplib::Response& r,
                                                                   const PlayerRecord& p) { submitScore(q, r, p); }));
}

// Wraps a handler so that it runs only with the record of a player whose secret matched. The
// limiter comes after that check and is keyed by the stored id, so requests with a wrong secret
// neither use up a player's allowance nor create buckets.
httplib::Server::Handler Service::authenticated(PlayerHandler handler) {
  return [this, handler = std::move(handler)](const httplib::Request& request, httplib::Response& response) {
    const auto token = parseBearer(request.get_header_value("Authorization"));
    const auto player = token ? storage_.findPlayer(token->playerId) : std::nullopt;
    // A missing token, an unknown player and a wrong secret get the same answer, so it does not
    // reveal which ids exist.
    if (!player || !secretMatches(token->secret, player->secretHash)) {
      response.set_header("WWW-Authenticate", "Bearer");
      return answerError(response, 401, "a valid player token is needed: Authorization: Bearer TOKEN");
    }
    if (!perToken_.allow(player->id, RateLimiter::Clock::now())) {
      response.set_header("Retry-After", "30");
      return answerError(response, 429, "too many requests for this player; slow down");
    }
    handler(request, response, *player);
  };
}

// The header counts only when the connection comes from the configured proxy, since any client can
// send one. Sign-ins are limited by the result.
std::string Service::clientAddress(const httplib::Request& request) const {
  const std::string forwarded = request.get_header_value("X-Forwarded-For");
  if (trustedProxy_.empty() || request.remote_addr != trustedProxy_ || forwarded.empty()) return request.remote_addr;
  // A proxy appends the address it saw, so only the last entry is its own word: "a, b" gives "b".
  // Without a comma rfind returns npos, and adding 1 wraps to 0, which takes the whole text.
  const std::string last = forwarded.substr(forwarded.rfind(',') + 1);
  const size_t first = last.find_first_not_of(' ');
  return first == std::string::npos ? request.remote_addr : last.substr(first);
}

void Service::signIn(const httplib::Request& request, httplib::Response& response) {
  // Comes first, so that malformed sign-ins use up the address's allowance too.
  if (!signIns_.allow(clientAddress(request), RateLimiter::Clock::now())) {
    response.set_header("Retry-After", "60");
    return answerError(response, 429, "too many sign-ins from this address; slow down");
  }
  // An empty body is a valid sign-in and needs no content type.
  if (!request.body.empty() && !requireJson(request, response)) return;
  // Made before the name is read, because the fallback name uses the first six characters of the
  // new id.
  const auto credentials = issueCredentials();
  if (!credentials) return answerError(response, 503, "the server cannot make a token now; try again later");
  const auto name = parseDisplayName(request.body, "Player " + credentials->playerId.substr(0, 6));
  if (!name.value) return answerError(response, 400, name.problem);
  // False means the id was already taken, so no player was made and the client has to ask again.
  if (!storage_.addPlayer({credentials->playerId, *name.value, credentials->secretHash}))
    return answerError(response, 503, "the server could not make a new player; try again");
  log(LogLevel::Info, "new player " + credentials->playerId);
  // The token goes out in this answer, while storage was given only secretHash.
  answerJson(response, 201,
             {{"playerId", credentials->playerId}, {"token", credentials->token}, {"displayName", *name.value}});
}

// Needs no storage call, as authenticated has already loaded the record.
void Service::me(httplib::Response& response, const PlayerRecord& player) {
  answerJson(response, 200, {{"playerId", player.id}, {"displayName", player.displayName}});
}

void Service::download(httplib::Response& response, const PlayerRecord& player) {
  answerJson(response, 200, cloudJson(storage_.loadCloud(player.id)));
}

// The upload is parsed in full before storage is touched, so a refused body changes nothing. The
// answer is the merged save, not the uploaded one, so the client also receives what was stored
// before.
void Service::upload(const httplib::Request& request, httplib::Response& response, const PlayerRecord& player) {
  if (!requireJson(request, response)) return;
  const auto incoming = parseUpload(request.body);
  if (!incoming.value) return answerError(response, 400, incoming.problem);
  const CloudSave merged =
      storage_.mergeCloud(player.id, [&](const CloudSave& stored) { return mergeUpload(stored, *incoming.value); });
  answerJson(response, 200, cloudJson(merged));
}

void Service::submitScore(const httplib::Request& request, httplib::Response& response, const PlayerRecord& player) {
  const std::string board = request.matches[1];
  // The board's name is checked before the body, so an unknown board gives 404 whatever was sent.
  if (!gameservices::boardLevel(board))
    return answerError(response, 404, "no board named \"" + printable(board) + "\"");
  if (!requireJson(request, response)) return;
  const Parsed<int64_t> seconds = parseScore(request.body);
  if (!seconds.value) return answerError(response, 400, seconds.problem);
  storage_.submitScore(board, player.id, *seconds.value);
  // Echoes the submitted time, which is not necessarily the player's best: a slower one is
  // answered with 200 as well.
  answerJson(response, 200, {{"board", board}, {"seconds", *seconds.value}});
}

void Service::showBoard(const httplib::Request& request, httplib::Response& response, const PlayerRecord& player) {
  const std::string board = request.matches[1];
  if (!gameservices::boardLevel(board))
    return answerError(response, 404, "no board named \"" + printable(board) + "\"");
  const Parsed<int> limit = boardLimit(request);
  // Refused before the storage call, so the query only gets a limit from 1 to 100.
  if (!limit.value) return answerError(response, 400, limit.problem);
  answerJson(response, 200, pageJson(board, storage_.board(board, player.id, *limit.value)));
}

// One limit applies to each board separately, and it is checked once before the loop. Levels count
// from 1, and each costs a storage call of its own, so a failure at any of them fails the whole
// answer.
void Service::showAllBoards(const httplib::Request& request, httplib::Response& response, const PlayerRecord& player) {
  const Parsed<int> limit = boardLimit(request);
  if (!limit.value) return answerError(response, 400, limit.problem);
  json boards = json::array();
  for (int level = 1; level <= gameservices::kBoardCount; ++level)
    boards.push_back(pageJson(gameservices::boardName(level),
                              storage_.board(gameservices::boardName(level), player.id, *limit.value)));
  answerJson(response, 200, {{"boards", boards}});
}

}  // namespace mz::services
