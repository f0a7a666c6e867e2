/*
 * Turns the argument list into a CommandLine and builds the --help text, both from the rows of the
 * option table. Parsing looks up each argument's row and lets that row's apply function change the
 * options, stopping at the first failure.
 */
#include "app/command_line.h"

#include <algorithm>

#include "app/option_table.h"

namespace mz::app {
namespace {

constexpr size_t kDocColumn = 25;  // where the --help text of every option starts

const OptionRow* findOption(const std::string& arg) {
  const auto rows = optionTable();
  const auto row = std::find_if(rows.begin(), rows.end(), [&](const OptionRow& r) {
    // Without the empty check, an empty argument would match the first row that has no alias.
    return arg == r.name || (!r.alias.empty() && arg == r.alias);
  });
  return row == rows.end() ? nullptr : &*row;
}

// The option's lines of --help: its name and argument, then its text from kDocColumn on.
std::string usageLines(const OptionRow& row) {
  std::string head = "  " + std::string(row.name);
  if (!row.argument.empty()) head += " " + std::string(row.argument);
  std::string text;
  std::string_view doc = row.doc;
  while (true) {
    const size_t end = doc.find('\n');
    // A 10-character head is padded to column 25, while a 30-character one grows to 31, so at
    // least one space precedes the text. Later lines start from an empty head and are indented by
    // the full 25.
    head.resize(std::max(head.size() + 1, kDocColumn), ' ');
    text += head + std::string(doc.substr(0, end)) + '\n';
    if (end == std::string_view::npos) return text;
    doc.remove_prefix(end + 1);
    head.clear();
  }
}

}  // namespace

std::string usageText() {
  std::string text =
      "Usage: mazeline [OPTIONS]\n"
      "A 3D maze game: steer through 25 generated mazes against the clock.\n\n";
  for (const OptionRow& row : optionTable()) text += usageLines(row);
  return text;
}

void printUsage(std::FILE* out) { std::fputs(usageText().c_str(), out); }

ParsedCommandLine parseCommandLine(const std::vector<std::string>& args) {
  CommandLine options;
  options.engine.headless = false;  // a window unless asked otherwise
  for (size_t i = 0; i < args.size(); ++i) {
    const OptionRow* row = findOption(args[i]);
    if (!row) return {std::nullopt, "unknown option " + args[i]};
    const bool takesArgument = !row->argument.empty();
    if (takesArgument && i + 1 >= args.size()) return {std::nullopt, std::string(row->error)};
    // The increment consumes the argument, so the loop does not read it as an option. A refused
    // value reports the same row error as a missing one.
    if (!row->apply(options, takesArgument ? args[++i] : std::string())) return {std::nullopt, std::string(row->error)};
  }
  return {options, {}};
}

}  // namespace mz::app
