// The store's row loader on rows of any SQLite type and content, as a damaged file or another
// program could leave them: every row is either handed over as a value that is exactly the row's
// content, or skipped with a reason.
#include <sqlite3.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/fuzz_target.h"
#include "platform/store/pref_database.h"

namespace {

using mz::fuzz::require;
using mz::platform::PrefKind;
using mz::platform::PrefValue;

// Shared between the connection that writes the rows and the store's own.
constexpr const char* kDatabase = "file:fuzz_prefs?mode=memory&cache=shared";

// One column's content as bound; NaN is bound as a float but SQLite keeps it as NULL.
struct Cell {
  int type = SQLITE_NULL;
  sqlite3_int64 integer = 0;
  double real = 0.0;
  std::string bytes;
};

// Reads the input front to back; past its end every read yields zeros.
class Input {
 public:
  Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool empty() const { return pos_ >= size_; }
  uint8_t byte() { return pos_ < size_ ? data_[pos_++] : 0; }
  template <typename T>
  T raw() {
    uint8_t bytes[sizeof(T)] = {};
    for (uint8_t& b : bytes) b = byte();
    T value;
    std::memcpy(&value, bytes, sizeof(T));
    return value;
  }
  std::string text() {
    std::string out;
    for (size_t n = byte(); n > 0 && !empty(); --n) out.push_back(static_cast<char>(byte()));
    return out;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

Cell readCell(Input& in) {
  Cell cell;
  const uint8_t type = in.byte() % 7;
  if (type == 1) cell = {SQLITE_INTEGER, in.raw<int8_t>()};  // small: kinds and counters
  if (type == 2) cell = {SQLITE_INTEGER, in.raw<int64_t>()};
  if (type == 3) cell = {SQLITE_FLOAT, 0, static_cast<double>(in.raw<float>())};  // as the store writes floats
  if (type == 4) cell = {SQLITE_FLOAT, 0, in.raw<double>()};
  if (type == 5) cell = {SQLITE_TEXT, 0, 0.0, in.text()};
  if (type == 6) cell = {SQLITE_BLOB, 0, 0.0, in.text()};
  if (cell.type == SQLITE_FLOAT && std::isnan(cell.real)) cell = {};
  return cell;
}

void bind(sqlite3_stmt* insert, int column, const Cell& cell) {
  const int size = static_cast<int>(cell.bytes.size());
  switch (cell.type) {
    case SQLITE_INTEGER:
      sqlite3_bind_int64(insert, column, cell.integer);
      break;
    case SQLITE_FLOAT:
      sqlite3_bind_double(insert, column, cell.real);
      break;
    case SQLITE_TEXT:
      sqlite3_bind_text(insert, column, cell.bytes.data(), size, SQLITE_TRANSIENT);
      break;
    case SQLITE_BLOB:
      sqlite3_bind_blob(insert, column, cell.bytes.data(), size, SQLITE_TRANSIENT);
      break;
    default:
      sqlite3_bind_null(insert, column);
      break;
  }
}

struct Row {
  Cell key, kind, value;
};

// The loaded pair is exactly the content of one of the rows written.
bool cameFrom(const Row& row, const std::string& key, const PrefValue& value) {
  if (row.key.type != SQLITE_TEXT || row.key.bytes != key) return false;
  if (row.kind.type != SQLITE_INTEGER || row.kind.integer != static_cast<sqlite3_int64>(value.kind)) return false;
  switch (value.kind) {
    case PrefKind::Int:
      return row.value.type == SQLITE_INTEGER && row.value.integer == value.intValue;
    case PrefKind::Float:
      return row.value.type == SQLITE_FLOAT && row.value.real == static_cast<double>(value.floatValue);
    case PrefKind::Text:
      return row.value.type == SQLITE_TEXT && row.value.bytes == value.text;
  }
  return false;
}

struct Tables {
  sqlite3* writer = nullptr;
  sqlite3_stmt* insert = nullptr;
  mz::platform::PrefDatabase store;

  Tables() {
    // Before SQLite starts: the shared in-memory database has a URI for a name.
    sqlite3_config(SQLITE_CONFIG_URI, 1);
    require(sqlite3_open(kDatabase, &writer) == SQLITE_OK, "the writer opens");
    // No types: every column keeps whatever it is given. The store's upsert needs the key unique.
    require(
        sqlite3_exec(writer, "CREATE TABLE prefs (key UNIQUE, kind, value)", nullptr, nullptr, nullptr) == SQLITE_OK,
        "the table is made");
    require(sqlite3_prepare_v2(writer, "INSERT INTO prefs VALUES (?1, ?2, ?3)", -1, &insert, nullptr) == SQLITE_OK,
            "the insert is prepared");
    std::string problem;
    require(store.open(kDatabase, problem), "the store opens the shared table");
  }
};

}  // namespace

MZ_FUZZ_TARGET(pref_rows) {
  static Tables tables;
  require(sqlite3_exec(tables.writer, "DELETE FROM prefs", nullptr, nullptr, nullptr) == SQLITE_OK,
          "the table empties");
  std::vector<Row> rows;
  Input in(data, size);
  for (int attempts = 0; !in.empty() && attempts < 32; ++attempts) {
    Row row{readCell(in), readCell(in), readCell(in)};
    bind(tables.insert, 1, row.key);
    bind(tables.insert, 2, row.kind);
    bind(tables.insert, 3, row.value);
    const int written = sqlite3_step(tables.insert);
    sqlite3_reset(tables.insert);
    require(written == SQLITE_DONE || written == SQLITE_CONSTRAINT, "the row is written or its key taken");
    if (written == SQLITE_DONE) rows.push_back(std::move(row));
  }

  size_t visited = 0;
  size_t skipped = 0;
  std::string problem;
  const bool loaded = tables.store.load(
      [&](std::string key, PrefValue value) {
        ++visited;
        require(!key.empty(), "a loaded key is not empty");
        bool found = false;
        for (const Row& row : rows) found = found || cameFrom(row, key, value);
        require(found, "a loaded value is exactly a row's content");
      },
      [&](const std::string& rowProblem) {
        ++skipped;
        require(!rowProblem.empty(), "a skipped row has a reason");
      },
      problem);
  require(loaded, "a table of odd rows still loads");
  require(visited + skipped == rows.size(), "every row is loaded or skipped, once");
}
