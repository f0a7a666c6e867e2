// The scenario script reader on arbitrary text: lines, words, comparisons and globs come out
// well-formed, whatever the bytes.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "app/script_parser.h"
#include "fuzz/fuzz_target.h"

namespace {

using mz::fuzz::require;

// Checks what must hold for any word. The word that follows serves only as a second text for the
// glob matcher.
void checkWord(const std::string& word, const std::string& next) {
  require(word.find('\n') == std::string::npos, "a word stays on its line");
  const mz::app::Comparison comparison = mz::app::parseComparison(word);
  require(std::string_view(word).ends_with(comparison.operand), "the operand is the word's tail");
  if (const auto number = mz::app::parseNumber(comparison.operand)) {
    require(std::isfinite(*number), "numbers are finite");
    // Only Equal can be promised to hold for its own operand; a strict comparison such as
    // less-than is false for it.
    require(comparison.op != mz::app::Comparison::Op::Equal || comparison.holdsFor(*number, 0.0),
            "a number equals itself");
  }
  require(comparison.op != mz::app::Comparison::Op::Equal || comparison.holdsFor(word), "a text equals itself");
  require(mz::app::globMatch(word, word), "a pattern matches its own text");
  require(mz::app::globMatch("*", word), "a star matches anything");
  // No result is known in advance for two arbitrary words, so the answer is dropped and only the
  // matching itself is exercised.
  mz::app::globMatch(word, next);
}

}  // namespace

MZ_FUZZ_TARGET(script) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const mz::app::ParsedScript script = mz::app::parseScript(text);
  if (script.error) require(script.error->starts_with("line "), "an error names its line");

  // Starting at 0 makes the first line number at least 1.
  int lastLine = 0;
  for (const mz::app::ScriptLine& line : script.lines) {
    require(line.number > lastLine, "lines in order");
    require(!line.words.empty(), "no empty lines");
    lastLine = line.number;
    for (size_t i = 0; i < line.words.size(); ++i) {
      // The index wraps, so three words are paired 0-1, 1-2 and 2-0, and a single word is paired
      // with itself.
      checkWord(line.words[i], line.words[(i + 1) % line.words.size()]);
    }
  }
  // Text with one newline has two lines, and empty text counts as one.
  const auto lineCount = static_cast<long>(std::count(text.begin(), text.end(), '\n')) + 1;
  require(lastLine <= lineCount, "line numbers within the text");
}
