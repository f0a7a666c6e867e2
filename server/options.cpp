/*
 * Turns the command line into an Options value, driven by one table whose rows pair an option's
 * name and help text with the function that stores its value. parseOptions walks the arguments
 * from left to right, looks up the row and lets it write into the Options being built. helpText
 * prints the same rows, so an option added to the table is both accepted and documented. The walk
 * stops at the first bad argument, with the reason in `problem`.
 */
#include "server/options.h"

#include <charconv>
#include <fstream>
#include <functional>
#include <sstream>

#include "server/database_address.h"

namespace mz::services {
namespace {

// `value` has two uses: it is the placeholder shown in the help and in the "needs" message, and
// being empty marks a switch that consumes no argument. `apply` returns false to refuse the value
// it was given.
struct OptionRow {
  const char* name;
  const char* value;  // empty for a switch
  const char* help;
  std::function<bool(Options&, const std::string&)> apply;
};

// The whole text must be the number. from_chars skips no blanks and takes no plus sign, so "80x",
// " 80" and "" are refused, and "70000" fails the port's upper bound of 65535. `out` changes only
// on success.
bool parseNumber(const std::string& text, int low, int high, int& out) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) return false;
  out = value;
  return true;
}

// The field is overwritten even when empty text is refused; parseOptions then returns nullopt, so
// the blank never reaches its caller.
bool setText(std::string& field, const std::string& text) {
  field = text;
  return !text.empty();
}

// The first line of `path`, so that a connection string with its password need not be on the
// command line, where every user of the machine can read it.
bool readDatabase(Options& options, const std::string& path) {
  std::ifstream file(path);
  std::string line;
  // getline fails on an empty file. A file whose first line is blank gets past this and is refused
  // by setText instead.
  if (!file || !std::getline(file, line)) return false;
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
  return setText(options.database, line);
}

// The table is built on the first call and lives until the program ends, so the row pointers from
// findRow stay valid. Row order is the order of the help.
const std::vector<OptionRow>& optionRows() {
  static const std::vector<OptionRow> rows = {
      {"--help", "", "show this help and exit", [](Options& o, const std::string&) { return o.showHelp = true; }},
      {"--host", "ADDRESS", "listen on ADDRESS (default 127.0.0.1; 0.0.0.0 for every interface)",
       [](Options& o, const std::string& v) { return setText(o.host, v); }},
      {"--port", "N", "listen on port N (default 8417; 0 picks a free one and prints it)",
       [](Options& o, const std::string& v) { return parseNumber(v, 0, 65535, o.port); }},
      {"--db", "FILE|URL",
       "keep players, cloud saves and boards in the SQLite file FILE (default\n"
       "mazeline-services.db, or $MAZELINE_SERVICES_DB) or on the PostgreSQL server\n"
       "postgresql://USER@HOST:PORT/DATABASE",
       [](Options& o, const std::string& v) { return setText(o.database, v); }},
      {"--db-file", "FILE", "read --db from the first line of FILE (keeps a password off the command line)",
       [](Options& o, const std::string& v) { return readDatabase(o, v); }},
      {"--db-connections", "N", "connections to PostgreSQL in the pool (default 8)",
       [](Options& o, const std::string& v) { return parseNumber(v, 1, 1000, o.databaseConnections); }},
      {"--cert", "FILE", "serve HTTPS with this PEM certificate (needs --key)",
       [](Options& o, const std::string& v) { return setText(o.certificate, v); }},
      {"--key", "FILE", "the PEM private key of --cert",
       [](Options& o, const std::string& v) { return setText(o.key, v); }},
      {"--rate-limit", "N", "requests a minute per player token (default 120, bursts of 30)",
       [](Options& o, const std::string& v) { return parseNumber(v, 1, 1000000, o.limits.requestsPerMinute); }},
      {"--burst", "N", "requests a player token may make at once (default 30)",
       [](Options& o, const std::string& v) { return parseNumber(v, 1, 1000000, o.limits.burst); }},
      {"--sign-in-limit", "N", "first sign-ins a minute per client address (default 10)",
       [](Options& o, const std::string& v) { return parseNumber(v, 1, 1000000, o.limits.signInsPerMinute); }},
      {"--trusted-proxy", "ADDRESS",
       "count the sign-ins coming from the balancer at ADDRESS against the client\n"
       "its X-Forwarded-For names",
       [](Options& o, const std::string& v) { return setText(o.limits.trustedProxy, v); }},
      {"--log-level", "LEVEL", "debug, info, warning or error (default info)",
       [](Options& o, const std::string& v) { return parseLogLevel(v, o.logLevel); }},
  };
  return rows;
}

// Names must match exactly, so "--port=80" is unknown; the value has to be the next argument.
const OptionRow* findRow(const std::string& name) {
  for (const OptionRow& row : optionRows())
    if (name == row.name) return &row;
  return nullptr;
}

}  // namespace

std::optional<Options> parseOptions(const std::vector<std::string>& arguments, std::string& problem,
                                    const std::string& environmentDatabase) {
  Options options;
  // Set before the walk, so that --db or --db-file replaces it.
  if (!environmentDatabase.empty()) options.database = environmentDatabase;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const OptionRow* row = findRow(arguments[i]);
    if (!row) {
      problem = "unknown option " + arguments[i] + " (see --help)";
      return std::nullopt;
    }
    const bool takesValue = *row->value != '\0';
    // Only the presence of a next argument is checked. Whatever stands there becomes the value,
    // even when it starts with dashes.
    if (takesValue && i + 1 >= arguments.size()) {
      problem = std::string(row->name) + " needs " + row->value;
      return std::nullopt;
    }
    // The increment steps over the value, so the loop goes on with the next option name.
    const std::string value = takesValue ? arguments[++i] : std::string();
    if (!row->apply(options, value)) {
      // A database address can hold a password, so the value goes through redactAddress before it
      // enters a message.
      problem = std::string(row->name) + " does not take \"" + redactAddress(value) + "\"";
      return std::nullopt;
    }
  }
  // True when exactly one of the two is set. It waits until after the loop because the options may
  // come in either order.
  if (options.certificate.empty() != options.key.empty()) {
    problem = "--cert and --key go together";
    return std::nullopt;
  }
  return options;
}

std::string helpText() {
  std::string text =
      "Usage: mazeline-services [OPTIONS]\n"
      "The game-services server of Mazeline: sign-in, cloud saves and leaderboards as JSON over\n"
      "HTTP, or HTTPS with --cert and --key. SIGTERM or Ctrl+C stops it cleanly.\n\n";
  for (const OptionRow& row : optionRows()) {
    std::string left = std::string("  ") + row.name + (*row.value ? std::string(" ") + row.value : "");
    // Help starts at column 22, or two blanks after a longer left side: "--host ADDRESS" takes 16
    // columns with its indent and is padded to 22, while "--trusted-proxy ADDRESS" takes 25 and
    // grows to 27.
    left.resize(std::max<size_t>(left.size() + 2, 22), ' ');
    std::string help = row.help;
    // Later lines of a help text are indented by 22. The search resumes after the newline just
    // handled, and the blanks put in hold no newline, so the loop ends.
    for (size_t at = help.find('\n'); at != std::string::npos; at = help.find('\n', at + 1))
      help.insert(at + 1, std::string(22, ' '));
    text += left + help + "\n";
  }
  return text;
}

}  // namespace mz::services
