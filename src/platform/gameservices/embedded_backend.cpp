/*
 * Keeps accounts, cloud records and board times in one SQLite database and answers the backend
 * calls from it. The database is opened on first need: the public calls pass through
 * authenticate() or open() before they query, and the private readers rely on db_ being set by
 * then. Statements finalise themselves at the end of their scope, so none outlives the call that
 * made it. Database errors come back as Offline through failure(), while a wrong token, board name
 * or score is Refused.
 */
#include "platform/gameservices/embedded_backend.h"

#include <sqlite3.h>

#include <random>

#include "platform/gameservices/records/leaderboards.h"
#include "platform/gameservices/records/records_json.h"
#include "platform/gameservices/sha256.h"

namespace mz::gameservices {

namespace {

// Run at each open; tables that exist keep their data. The key on (board, player) allows one score
// per player and board, and the ON CONFLICT clause in submitScore() depends on it.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS players(id TEXT PRIMARY KEY, token_hash TEXT NOT NULL, name TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS records(player TEXT PRIMARY KEY, body TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS scores(board TEXT, player TEXT, seconds INTEGER NOT NULL,"
    " PRIMARY KEY(board, player));";

// A prepared statement that finalises itself.
class Statement {
 public:
  // When the SQL cannot be prepared, statement_ stays null and step() reports SQLITE_ERROR, so
  // callers need only test the step result.
  Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr); }
  ~Statement() { sqlite3_finalize(statement_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool ok() const { return statement_ != nullptr; }
  Statement& bind(int at, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite take its own copy, so the viewed text need not live until
    // step(). Parameters count from 1, columns from 0.
    sqlite3_bind_text(statement_, at, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return *this;
  }
  Statement& bind(int at, int64_t value) {
    sqlite3_bind_int64(statement_, at, value);
    return *this;
  }
  // SQLITE_ROW, SQLITE_DONE or an error code.
  int step() { return ok() ? sqlite3_step(statement_) : SQLITE_ERROR; }
  std::string text(int column) const {
    const auto* text = sqlite3_column_text(statement_, column);
    return text ? reinterpret_cast<const char*>(text) : "";
  }
  int64_t integer(int column) const { return sqlite3_column_int64(statement_, column); }

 private:
  sqlite3_stmt* statement_ = nullptr;
};

BackendReply refused(std::string message) { return {BackendStatus::Refused, std::move(message)}; }

}  // namespace

// Each byte gives two digits, high half first: 0xa7 becomes "a7". authenticate() compares this
// text with the stored one, so another format would lock out the players already on file.
std::string tokenHash(std::string_view token) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  for (const uint8_t byte : sha256(token)) {
    hex += kHex[byte >> 4];
    hex += kHex[byte & 15];
  }
  return hex;
}

std::string randomHex(size_t bytes) {
  std::random_device source;  // the system's source (/dev/urandom here)
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  for (size_t i = 0; i < bytes; ++i) {
    const unsigned byte = source() & 255u;
    hex += kHex[byte >> 4];
    hex += kHex[byte & 15];
  }
  return hex;
}

EmbeddedBackend::EmbeddedBackend(std::filesystem::path file) : file_(std::move(file)) {}

EmbeddedBackend::~EmbeddedBackend() { sqlite3_close(db_); }

// Call it before any further SQLite call on db_, because sqlite3_errmsg describes the latest one.
BackendReply EmbeddedBackend::failure(std::string_view what) {
  return {BackendStatus::Offline, std::string(what) + ": " + (db_ ? sqlite3_errmsg(db_) : "no database")};
}

BackendReply EmbeddedBackend::open() {
  if (db_) return {};
  if (sqlite3_open(file_.string().c_str(), &db_) != SQLITE_OK) {
    // sqlite3_open usually leaves a handle even when it fails. Its message is taken first, then it
    // is closed and db_ cleared, so the next call tries again.
    BackendReply reply = failure("cannot open the local profile " + file_.string());
    sqlite3_close(db_);
    db_ = nullptr;
    return reply;
  }
  sqlite3_busy_timeout(db_, 2000);
  if (sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) {
    BackendReply reply = failure("cannot set up the local profile " + file_.string());
    // Left set, db_ would make the next open() report success without the tables.
    sqlite3_close(db_);
    db_ = nullptr;
    return reply;
  }
  return {};
}

BackendReply EmbeddedBackend::authenticate(const PlayerAccount& account) {
  if (BackendReply opened = open(); !opened.ok()) return opened;
  Statement query(db_, "SELECT token_hash FROM players WHERE id = ?");
  const int step = query.bind(1, account.playerId).step();
  // An unknown id and a wrong token get the same answer. Any step result other than a row or the
  // end is a database error, hence Offline.
  if (step == SQLITE_ROW && query.text(0) == tokenHash(account.token)) return {};
  if (step == SQLITE_ROW || step == SQLITE_DONE) return refused("unknown player or wrong token");
  return failure("cannot read the local profile");
}

BackendReply EmbeddedBackend::signIn(PlayerAccount& account) {
  if (!account.playerId.empty()) {
    if (BackendReply checked = authenticate(account); !checked.ok()) return checked;
    account.displayName = std::string(kDisplayName);
    return {};
  }
  if (BackendReply opened = open(); !opened.ok()) return opened;
  // 16 and 32 random bytes give an id of 32 and a token of 64 characters. Only the token's hash is
  // stored, and the caller gets the account once the row is written.
  PlayerAccount issued{randomHex(16), randomHex(32), std::string(kDisplayName)};
  Statement insert(db_, "INSERT INTO players(id, token_hash, name) VALUES(?, ?, ?)");
  if (insert.bind(1, issued.playerId).bind(2, tokenHash(issued.token)).bind(3, issued.displayName).step() !=
      SQLITE_DONE) {
    return failure("cannot write the local profile");
  }
  account = std::move(issued);
  return {};
}

BackendReply EmbeddedBackend::readRecords(const std::string& playerId, CloudRecords& records) {
  Statement query(db_, "SELECT body FROM records WHERE player = ?");
  const int step = query.bind(1, playerId).step();
  // A player who has not uploaded yet has no row. That is a success with default records, which a
  // first upload then merges with.
  if (step == SQLITE_DONE) {
    records = CloudRecords{};
    return {};
  }
  if (step != SQLITE_ROW) return failure("cannot read the cloud variables");
  std::string problem;
  const auto body = nlohmann::json::parse(query.text(0), nullptr, false);
  if (!recordsFromJson(body, records, problem)) {
    return {BackendStatus::Offline, "the stored cloud variables are damaged: " + problem};
  }
  return {};
}

BackendReply EmbeddedBackend::upload(const PlayerAccount& account, const CloudRecords& records) {
  if (BackendReply checked = authenticate(account); !checked.ok()) return checked;
  // One write transaction, so two devices uploading at once both land in the merge.
  if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
    return failure("cannot start the upload");
  }
  CloudRecords stored;
  BackendReply reply = readRecords(account.playerId, stored);
  if (reply.ok()) {
    // This statement's scope ends before the COMMIT below, so it is finalised by then.
    Statement write(db_, "INSERT OR REPLACE INTO records(player, body) VALUES(?, ?)");
    const std::string body = recordsToJson(mergeRecords(records, stored)).dump();
    if (write.bind(1, account.playerId).bind(2, body).step() != SQLITE_DONE) reply = failure("cannot write");
  }
  const char* end = reply.ok() ? "COMMIT" : "ROLLBACK";
  if (sqlite3_exec(db_, end, nullptr, nullptr, nullptr) != SQLITE_OK && reply.ok()) {
    reply = failure("cannot finish the upload");
    // A failed COMMIT can leave the transaction open, and the next BEGIN would then fail. The
    // message is taken first, since this call would replace it.
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  return reply;
}

BackendReply EmbeddedBackend::download(const PlayerAccount& account, CloudRecords& records) {
  if (BackendReply checked = authenticate(account); !checked.ok()) return checked;
  return readRecords(account.playerId, records);
}

BackendReply EmbeddedBackend::submitScore(const PlayerAccount& account, std::string_view board, int64_t seconds) {
  if (!boardLevel(board)) return refused("\"" + std::string(board.substr(0, 64)) + "\" is not a board");
  if (seconds < 0 || seconds > kMaxBoardSeconds) return refused("a score is 0 to 3600 seconds");
  if (BackendReply checked = authenticate(account); !checked.ok()) return checked;
  // The lower time stays: with 50 stored, a 42 replaces it and a later 60 changes nothing.
  Statement write(db_,
                  "INSERT INTO scores(board, player, seconds) VALUES(?, ?, ?)"
                  " ON CONFLICT(board, player) DO UPDATE SET seconds = MIN(seconds, excluded.seconds)");
  if (write.bind(1, board).bind(2, account.playerId).bind(3, seconds).step() != SQLITE_DONE) {
    return failure("cannot write the score");
  }
  return {};
}

// Walks all the rows instead of stopping at `top`, as the player's own place may lie further down:
// with a top of 10 and the player in 14th place, `best` holds ten entries and `own` has place 14.
// Equal times get different places, in order of player id. A score without a matching players row
// is dropped by the join and takes no place.
BackendReply EmbeddedBackend::readBoard(const PlayerAccount& account, const std::string& board, size_t top,
                                        BoardStanding& standing) {
  standing = BoardStanding{board, {}, std::nullopt};
  Statement query(db_,
                  "SELECT scores.player, players.name, scores.seconds FROM scores JOIN players"
                  " ON players.id = scores.player WHERE board = ? ORDER BY seconds, scores.player");
  query.bind(1, board);
  int place = 0;
  int step = SQLITE_ROW;
  while ((step = query.step()) == SQLITE_ROW) {
    const BoardEntry entry{++place, query.text(1), query.integer(2)};
    if (standing.best.size() < top) standing.best.push_back(entry);
    if (query.text(0) == account.playerId) standing.own = entry;
  }
  return step == SQLITE_DONE ? BackendReply{} : failure("cannot read the board");
}

BackendReply EmbeddedBackend::readBoards(const PlayerAccount& account, std::string_view board, size_t top,
                                         std::vector<BoardStanding>& boards) {
  if (!board.empty() && !boardLevel(board))
    return refused("\"" + std::string(board.substr(0, 64)) + "\" is not a board");
  if (BackendReply checked = authenticate(account); !checked.ok()) return checked;
  boards.clear();
  for (int level = 1; level <= kBoardCount; ++level) {
    const std::string name = boardName(level);
    if (!board.empty() && name != board) continue;
    boards.emplace_back();
    if (BackendReply read = readBoard(account, name, top, boards.back()); !read.ok()) return read;
  }
  return {};
}

}  // namespace mz::gameservices
