/*
 * Splits script text into numbered lines of words and supplies the helpers with which commands
 * read those words. parseScript comes first; handlers then pass single words to parseNumber,
 * parseComparison or globMatch. A Comparison keeps its operand as text, and the holdsFor overload
 * called decides whether that is read as a number. Bad input comes back as an empty optional, a
 * false result or the script's error field, and nothing is kept between calls.
 */
#include "app/script_parser.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace mz::app {

ParsedScript parseScript(std::string_view text) {
  ParsedScript script;
  int number = 0;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    ++number;
    ScriptLine parsed{number, {}};
    size_t i = 0;
    while (i < line.size()) {
      const char c = line[i];
      if (c == ' ' || c == '\t' || c == '\r') {
        ++i;
      } else if (c == '#') {
        // A # starts a comment only where a word could start: a#b stays one word.
        break;
      } else if (c == '"') {
        const size_t close = line.find('"', i + 1);
        if (close == std::string_view::npos) {
          script.error = "line " + std::to_string(number) + ": a text in double quotes is not closed";
          return script;
        }
        // Blanks and # inside quotes are kept, and "" gives an empty word that still counts as an
        // argument.
        parsed.words.emplace_back(line.substr(i + 1, close - i - 1));
        i = close + 1;
      } else {
        size_t stop = i;
        while (stop < line.size() && line[stop] != ' ' && line[stop] != '\t' && line[stop] != '\r') ++stop;
        parsed.words.emplace_back(line.substr(i, stop - i));
        i = stop;
      }
    }
    // Lines without words are dropped but still numbered, so a line's words[0] exists and messages
    // give the right line.
    if (!parsed.words.empty()) script.lines.push_back(std::move(parsed));
    pos = end + 1;
  }
  return script;
}

std::optional<double> parseNumber(std::string_view text) {
  if (text.empty() || text.size() > 64) return std::nullopt;
  const std::string copy(text);
  char* end = nullptr;
  const double value = std::strtod(copy.c_str(), &end);
  // The whole word must be used up, so "5s" is refused; isfinite turns away "inf", "nan" and
  // "1e999".
  if (end != copy.c_str() + copy.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

Comparison parseComparison(std::string_view text) {
  using Op = Comparison::Op;
  // The two-character signs must come first: were ">" tried before ">=", ">=5" would leave the
  // operand "=5".
  static constexpr std::pair<std::string_view, Op> kPrefixes[] = {
      {">=", Op::GreaterEqual}, {"<=", Op::LessEqual}, {"!=", Op::NotEqual}, {">", Op::Greater}, {"<", Op::Less}};
  for (const auto& [prefix, op] : kPrefixes) {
    if (text.starts_with(prefix)) return Comparison{op, std::string(text.substr(prefix.size()))};
  }
  return Comparison{Op::Equal, std::string(text)};
}

bool Comparison::holdsFor(double actual, double tolerance) const {
  const std::optional<double> expected = parseNumber(operand);
  if (!expected) return false;
  const double e = *expected;
  switch (op) {
    case Op::Equal:
      return std::fabs(actual - e) <= tolerance;
    case Op::NotEqual:
      return std::fabs(actual - e) > tolerance;
    case Op::Less:
      return actual < e;
    case Op::LessEqual:
      return actual <= e + tolerance;
    case Op::Greater:
      return actual > e;
    case Op::GreaterEqual:
      return actual >= e - tolerance;
  }
  return false;
}

bool Comparison::holdsFor(std::string_view actual) const {
  if (op == Op::Equal) return actual == operand;
  if (op == Op::NotEqual) return actual != operand;
  return false;
}

bool globMatch(std::string_view pattern, std::string_view text) {
  // Iterative matcher with one backtrack point: linear for the patterns scripts use.
  size_t p = 0, t = 0, star = std::string_view::npos, mark = 0;
  while (t < text.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = t;
    } else if (p < pattern.size() && pattern[p] == text[t]) {
      ++p;
      ++t;
    } else if (star != std::string_view::npos) {
      // On a mismatch the last * takes one more character and matching resumes after it: for a*c
      // on abcc it grows from nothing to "b" and then "bc", where the final c fits.
      p = star + 1;
      t = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::string formatNumber(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

}  // namespace mz::app
