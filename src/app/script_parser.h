// Reads scenario scripts: one command a line, `#` starts a comment, words separated by blanks,
// texts with blanks in double quotes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mz::app {

struct ScriptLine {
  int number = 0;                  // 1-based line in the file
  std::vector<std::string> words;  // quotes removed
};

struct ParsedScript {
  std::vector<ScriptLine> lines;
  std::optional<std::string> error;  // "line N: ..." for an unclosed quote
};

ParsedScript parseScript(std::string_view text);

// A VALUE of an expectation with an optional comparison in front: ">5", ">=5", "<5", "<=5", "!=5".
struct Comparison {
  enum class Op { Equal, Less, LessEqual, Greater, GreaterEqual, NotEqual } op = Op::Equal;
  std::string operand;

  // Numbers compare within `tolerance`; other texts only for equality and inequality.
  bool holdsFor(double actual, double tolerance) const;
  bool holdsFor(std::string_view actual) const;
};
Comparison parseComparison(std::string_view text);
std::optional<double> parseNumber(std::string_view text);
// Six significant digits, no trailing zeros: how failures quote the numbers they found.
std::string formatNumber(double value);

// `*` stands for any run of characters.
bool globMatch(std::string_view pattern, std::string_view text);

}  // namespace mz::app
