// The program's options, one row each: the command-line parser, --help and the manual page
// (--manual, installed as mazeline.6) are all made from this table.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace mz::app {

struct CommandLine;

struct OptionRow {
  std::string_view name;      // "--data-dir"
  std::string_view alias;     // another spelling ("-h"), or empty
  std::string_view argument;  // what follows the option in --help ("DIR"); empty for a switch
  std::string_view doc;       // the --help text; '\n' starts a continuation line
  std::string_view error;     // why an option that takes an argument got none, or a bad one
  // Sets the option in `line`; false when `argument` does not do. A switch gets an empty argument.
  bool (*apply)(CommandLine& line, const std::string& argument);
};

std::span<const OptionRow> optionTable();

}  // namespace mz::app
