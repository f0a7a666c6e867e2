/*
 * Turns the backend calls into HTTP requests with JSON bodies, over one httplib client kept for
 * the object's life. A call without a client ends as Offline; otherwise the request is sent,
 * replyOf() judges the status, and where data is expected its shape is checked before it is used.
 * Answers found to have the wrong shape are Refused as malformed. Only a first sign-in goes
 * without a token, since the answer to it brings one.
 */
#include "platform/gameservices/http_backend.h"

#include <httplib.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/gameservices/records/leaderboards.h"
#include "platform/gameservices/records/records_json.h"

namespace mz::gameservices {
namespace {

using nlohmann::json;

constexpr auto kConnectTimeout = std::chrono::seconds(3);
constexpr auto kAnswerTimeout = std::chrono::seconds(8);
// Limits both what readBoards() asks for and what readStanding() accepts for one board.
constexpr size_t kMaxBoardTop = 100;

bool usableAddress(const std::string& address) {
  return (address.starts_with("http://") || address.starts_with("https://")) &&
         address.find_first_of(" \t\r\n") == std::string::npos;
}

// Offline when nothing came back or the server could not serve now; Refused for its other no's.
BackendReply replyOf(const httplib::Result& result, int expected) {
  if (!result)
    return {BackendStatus::Offline, "no answer from the game-services server: " + httplib::to_string(result.error())};
  if (result->status == expected) return {};
  // With exceptions off, a body that is not JSON becomes a discarded value, and the message falls
  // back to the status, as in "status 404".
  const json body = json::parse(result->body, nullptr, false);
  const std::string message = body.is_object() && body.value("error", json()).is_string()
                                  ? body["error"].get<std::string>().substr(0, 200)
                                  : "status " + std::to_string(result->status);
  // These may pass with time, so a 503 is Offline while a 401 is Refused. A 200 where 201 was
  // expected is Refused as well.
  const bool later = result->status == 429 || result->status >= 500;
  return {later ? BackendStatus::Offline : BackendStatus::Refused, "game-services server: " + message};
}

BackendReply malformed(std::string_view what) {
  return {BackendStatus::Refused, "the game-services server's answer is malformed: " + std::string(what)};
}

httplib::Headers bearer(const PlayerAccount& account) { return {{"Authorization", "Bearer " + account.token}}; }

bool readEntry(const json& in, BoardEntry& out) {
  // A missing key yields the null default, which fails the type test, so absent and mistyped
  // fields are caught alike.
  if (!in.is_object() || !in.value("rank", json()).is_number_integer() ||
      !in.value("displayName", json()).is_string() || !in.value("seconds", json()).is_number_integer())
    return false;
  // Numbers out of range are pulled in, not turned down: a rank of -3 becomes 0, and the upper
  // bound still fits an int.
  out = BoardEntry{static_cast<int>(std::clamp<int64_t>(in["rank"].get<int64_t>(), 0, 1 << 30)),
                   in["displayName"].get<std::string>().substr(0, 64),
                   std::clamp<int64_t>(in["seconds"].get<int64_t>(), 0, kMaxBoardSeconds)};
  return true;
}

bool readStanding(const json& in, BoardStanding& out) {
  // `own` must be present even when the player has no time on the board; null says so.
  if (!in.is_object() || !in.value("board", json()).is_string() || !boardLevel(in["board"].get<std::string>()) ||
      !in.value("entries", json()).is_array() || !in.contains("own"))
    return false;
  out = BoardStanding{in["board"].get<std::string>(), {}, std::nullopt};
  for (const json& entry : in["entries"]) {
    // The count is tested before an entry is added, so 100 entries pass and a 101st turns the
    // whole board down.
    if (out.best.size() >= kMaxBoardTop || !readEntry(entry, out.best.emplace_back())) return false;
  }
  if (in["own"].is_null()) return true;
  return readEntry(in["own"], out.own.emplace());
}

}  // namespace

// client_ stays null for an unusable address. Nothing is reported here; the calls test it first
// and answer Offline.
HttpBackend::HttpBackend(std::string address) : address_(std::move(address)) {
  if (!usableAddress(address_)) return;
  client_ = std::make_unique<httplib::Client>(address_);
  if (!client_->is_valid()) {
    client_.reset();
    return;
  }
  client_->set_connection_timeout(kConnectTimeout);
  client_->set_read_timeout(kAnswerTimeout);
  client_->set_write_timeout(kAnswerTimeout);
}

HttpBackend::~HttpBackend() = default;

BackendReply HttpBackend::signIn(PlayerAccount& account) {
  if (!client_) return {BackendStatus::Offline, "\"" + address_ + "\" is not an http:// or https:// address"};
  // An id without a token, or a token without an id, cannot be checked, so a new player is
  // created. The server answers 201 to that and 200 to a check.
  const bool fresh = account.playerId.empty() || account.token.empty();
  const auto result =
      fresh ? client_->Post("/v1/players", "", "application/json") : client_->Get("/v1/players/me", bearer(account));
  if (BackendReply reply = replyOf(result, fresh ? 201 : 200); !reply.ok()) return reply;
  const json body = json::parse(result->body, nullptr, false);
  // Checked in full before the account is touched, so a malformed answer leaves it as it was. A
  // token is required only for a new player; a known one keeps theirs.
  if (!body.is_object() || !body.value("playerId", json()).is_string() ||
      !body.value("displayName", json()).is_string() || (fresh && !body.value("token", json()).is_string()))
    return malformed("no player in the sign-in answer");
  account.playerId = body["playerId"].get<std::string>();
  account.displayName = body["displayName"].get<std::string>().substr(0, 64);
  if (fresh) account.token = body["token"].get<std::string>();
  return {};
}

BackendReply HttpBackend::upload(const PlayerAccount& account, const CloudRecords& records) {
  if (!client_) return {BackendStatus::Offline, "no usable game-services address"};
  const json body = {{"variables", recordsToJson(records)}};
  return replyOf(client_->Post("/v1/cloud", bearer(account), body.dump(), "application/json"), 200);
}

BackendReply HttpBackend::download(const PlayerAccount& account, CloudRecords& records) {
  if (!client_) return {BackendStatus::Offline, "no usable game-services address"};
  const auto result = client_->Get("/v1/cloud", bearer(account));
  if (BackendReply reply = replyOf(result, 200); !reply.ok()) return reply;
  const json body = json::parse(result->body, nullptr, false);
  if (!body.is_object() || !body.contains("variables")) return malformed("no variables");
  std::string problem;
  if (!recordsFromJson(body["variables"], records, problem)) return malformed(problem);
  return {};
}

BackendReply HttpBackend::submitScore(const PlayerAccount& account, std::string_view board, int64_t seconds) {
  if (!client_) return {BackendStatus::Offline, "no usable game-services address"};
  // Only known board names may become part of the request path below.
  if (!boardLevel(board))
    return {BackendStatus::Refused, "\"" + std::string(board.substr(0, 64)) + "\" is not a board"};
  const std::string path = "/v1/boards/" + std::string(board) + "/scores";
  const json body = {{"seconds", seconds}};
  return replyOf(client_->Post(path.c_str(), bearer(account), body.dump(), "application/json"), 200);
}

BackendReply HttpBackend::readBoards(const PlayerAccount& account, std::string_view board, size_t top,
                                     std::vector<BoardStanding>& boards) {
  if (!client_) return {BackendStatus::Offline, "no usable game-services address"};
  if (!board.empty() && !boardLevel(board))
    return {BackendStatus::Refused, "\"" + std::string(board.substr(0, 64)) + "\" is not a board"};
  // A `top` of 0 asks for 1, 10 for 10 and 500 for 100.
  const std::string limit = "?limit=" + std::to_string(std::clamp<size_t>(top, 1, kMaxBoardTop));
  const std::string path = (board.empty() ? std::string("/v1/boards") : "/v1/boards/" + std::string(board)) + limit;
  const auto result = client_->Get(path.c_str(), bearer(account));
  if (BackendReply reply = replyOf(result, 200); !reply.ok()) return reply;
  const json body = json::parse(result->body, nullptr, false);
  const json pages = board.empty() ? body.value("boards", json()) : json::array({body});
  if (!pages.is_array() || pages.size() > static_cast<size_t>(kBoardCount)) return malformed("no boards");
  // Filled aside and moved over at the end, so a malformed board leaves the caller's list
  // unchanged.
  std::vector<BoardStanding> read;
  for (const json& page : pages) {
    if (!readStanding(page, read.emplace_back())) return malformed("a board");
  }
  boards = std::move(read);
  return {};
}

}  // namespace mz::gameservices
