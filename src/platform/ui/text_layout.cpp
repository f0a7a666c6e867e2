#include "platform/ui/text_layout.h"

#include <algorithm>

namespace mz::platform {
namespace {

bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

size_t nextCodePoint(std::string_view text, size_t at) {
  ++at;
  while (at < text.size() && isContinuationByte(text[at])) ++at;
  return at;
}

class LineBreaker {
 public:
  LineBreaker(std::string_view text, const Font& font, float px, float maxWidth, std::vector<TextLine>& out)
      : text_(text), font_(font), px_(px), maxWidth_(maxWidth), out_(out) {}

  // Lines as few as the greedy break gives, but as even as that count allows, and never a lone
  // last word where the word before it fits beside it.
  void paragraph(size_t begin, size_t end) {
    if (maxWidth_ <= 0.0f) {
      push(begin, end);
      return;
    }
    const size_t first = out_.size();
    const int count = greedy(begin, end, maxWidth_, false);
    greedy(begin, end, count > 1 ? balancedWidth(begin, end, count) : maxWidth_, true);
    keepLastWordCompany(first);
  }

 private:
  // The lines of [begin, end) no wider than `limit`, filled word by word; pushed only when `emit`.
  int greedy(size_t begin, size_t end, float limit, bool emit) {
    int count = 0;
    size_t lineBegin = begin;
    size_t lineEnd = begin;  // end of the last word that fits on the current line
    size_t at = begin;
    while (true) {
      const size_t wordEnd = std::min(end, text_.find(' ', skipSpaces(at, end)));
      if (width(lineBegin, wordEnd) <= limit) {
        lineEnd = wordEnd;
        at = wordEnd;
        if (wordEnd >= end) break;
        continue;
      }
      // The word moves to a new line, or a word too wide on its own breaks between characters.
      if (lineEnd <= lineBegin) lineEnd = longestFittingPrefix(lineBegin, wordEnd, limit);
      ++count;
      if (emit) push(lineBegin, lineEnd);
      lineBegin = skipSpaces(lineEnd, end);
      lineEnd = lineBegin;
      at = lineBegin;
      if (lineBegin >= end) return count;
    }
    if (emit) push(lineBegin, lineEnd);
    return count + 1;
  }

  // The narrowest width, to half a pixel, at which the greedy break still needs only `count` lines;
  // never narrower than a word the full width keeps whole, which evening the lines must not split.
  float balancedWidth(size_t begin, size_t end, int count) {
    float fits = maxWidth_;
    float tooNarrow = maxWidth_ / static_cast<float>(count) - 1.0f;
    while (fits - tooNarrow > 0.5f) {
      const float middle = (fits + tooNarrow) * 0.5f;
      (greedy(begin, end, middle, false) <= count ? fits : tooNarrow) = middle;
    }
    return std::max(fits, std::min(widestWord(begin, end), maxWidth_));
  }

  float widestWord(size_t begin, size_t end) const {
    float widest = 0.0f;
    for (size_t at = skipSpaces(begin, end); at < end; at = skipSpaces(at, end)) {
      const size_t wordEnd = std::min(end, text_.find(' ', at));
      widest = std::max(widest, width(at, wordEnd));
      at = wordEnd;
    }
    return widest;
  }

  // A last line of one word takes the previous line's last word when both fit in the width; the
  // previous line then still holds a word, since fewer lines would not have fitted.
  void keepLastWordCompany(size_t first) {
    if (out_.size() < first + 2) return;
    TextLine& last = out_.back();
    TextLine& previous = out_[out_.size() - 2];
    const std::string_view lastText = text_.substr(last.begin, last.end - last.begin);
    if (lastText.find(' ') != std::string_view::npos || text_[previous.end] != ' ') return;
    const size_t space = text_.rfind(' ', previous.end - 1);
    if (space == std::string_view::npos || space < previous.begin) return;
    const size_t wordBegin = space + 1;
    if (wordBegin >= previous.end || width(wordBegin, last.end) > maxWidth_) return;
    size_t previousEnd = space;
    while (previousEnd > previous.begin && text_[previousEnd - 1] == ' ') --previousEnd;
    previous = {previous.begin, static_cast<uint32_t>(previousEnd), width(previous.begin, previousEnd)};
    last = {static_cast<uint32_t>(wordBegin), last.end, width(wordBegin, last.end)};
  }

  float width(size_t begin, size_t end) const { return font_.advance(text_.substr(begin, end - begin), px_); }

  size_t skipSpaces(size_t at, size_t end) const {
    while (at < end && text_[at] == ' ') ++at;
    return at;
  }

  // At least one character, so that a line always makes progress.
  size_t longestFittingPrefix(size_t begin, size_t end, float limit) const {
    size_t fits = nextCodePoint(text_, begin);
    for (size_t next = nextCodePoint(text_, fits); fits < end && next <= end; next = nextCodePoint(text_, next)) {
      if (width(begin, next) > limit) break;
      fits = next;
    }
    return std::min(fits, end);
  }

  void push(size_t begin, size_t end) {
    out_.push_back({static_cast<uint32_t>(begin), static_cast<uint32_t>(end), width(begin, end)});
  }

  std::string_view text_;
  const Font& font_;
  float px_;
  float maxWidth_;
  std::vector<TextLine>& out_;
};

}  // namespace

void breakLines(std::string_view text, const Font& font, float pixelSize, float maxWidth, std::vector<TextLine>& out) {
  out.clear();
  LineBreaker breaker(text, font, pixelSize, maxWidth, out);
  size_t begin = 0;
  while (true) {
    const size_t newline = text.find('\n', begin);
    const size_t end = newline == std::string_view::npos ? text.size() : newline;
    breaker.paragraph(begin, end);
    if (newline == std::string_view::npos) return;
    begin = newline + 1;
  }
}

namespace {

// A line that ends where neither a space nor a newline follows split a word too wide for it.
bool splitsAWord(std::string_view text, const std::vector<TextLine>& lines) {
  return std::any_of(lines.begin(), lines.end(), [&](const TextLine& l) {
    return l.end < text.size() && text[l.end] != ' ' && text[l.end] != '\n';
  });
}

}  // namespace

float fitPixelSize(std::string_view text, const Font& font, float pixelSize, float minPixelSize, float width,
                   float height, bool wrap, std::vector<TextLine>& lines) {
  const float smallest = std::max(1.0f, std::min(minPixelSize, pixelSize));
  for (float px = pixelSize; px > smallest; px -= 1.0f) {
    breakLines(text, font, px, wrap ? width : 0.0f, lines);
    const bool fitsHeight = static_cast<float>(lines.size()) * font.lineHeight(px) <= height + 0.01f;
    const bool fitsWidth =
        std::all_of(lines.begin(), lines.end(), [&](const TextLine& l) { return l.width <= width + 0.01f; });
    // A word shrinks rather than breaks: "Mazeline Shop" must not read "Mazelin / e Shop".
    if (fitsHeight && fitsWidth && !splitsAWord(text, lines)) return px;
  }
  breakLines(text, font, smallest, wrap ? width : 0.0f, lines);
  return smallest;
}

}  // namespace mz::platform
