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

  void paragraph(size_t begin, size_t end) {
    if (maxWidth_ <= 0.0f) {
      push(begin, end);
      return;
    }
    size_t lineBegin = begin;
    size_t lineEnd = begin;  // end of the last word that fits on the current line
    size_t at = begin;
    while (true) {
      const size_t wordEnd = std::min(end, text_.find(' ', skipSpaces(at, end)));
      if (width(lineBegin, wordEnd) <= maxWidth_) {
        lineEnd = wordEnd;
        at = wordEnd;
        if (wordEnd >= end) break;
        continue;
      }
      if (lineEnd > lineBegin) {  // the word moves to a new line
        push(lineBegin, lineEnd);
      } else {  // a word too wide on its own line breaks between characters
        lineEnd = longestFittingPrefix(lineBegin, wordEnd);
        push(lineBegin, lineEnd);
      }
      lineBegin = skipSpaces(lineEnd, end);
      lineEnd = lineBegin;
      at = lineBegin;
      if (lineBegin >= end) return;
    }
    push(lineBegin, lineEnd);
  }

 private:
  float width(size_t begin, size_t end) const { return font_.advance(text_.substr(begin, end - begin), px_); }

  size_t skipSpaces(size_t at, size_t end) const {
    while (at < end && text_[at] == ' ') ++at;
    return at;
  }

  // At least one character, so that a line always makes progress.
  size_t longestFittingPrefix(size_t begin, size_t end) const {
    size_t fits = nextCodePoint(text_, begin);
    for (size_t next = nextCodePoint(text_, fits); fits < end && next <= end; next = nextCodePoint(text_, next)) {
      if (width(begin, next) > maxWidth_) break;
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

float fitPixelSize(std::string_view text, const Font& font, float pixelSize, float minPixelSize, float width,
                   float height, bool wrap, std::vector<TextLine>& lines) {
  const float smallest = std::max(1.0f, std::min(minPixelSize, pixelSize));
  for (float px = pixelSize; px > smallest; px -= 1.0f) {
    breakLines(text, font, px, wrap ? width : 0.0f, lines);
    const bool fitsHeight = static_cast<float>(lines.size()) * font.lineHeight(px) <= height + 0.01f;
    const bool fitsWidth =
        std::all_of(lines.begin(), lines.end(), [&](const TextLine& l) { return l.width <= width + 0.01f; });
    if (fitsHeight && fitsWidth) return px;
  }
  breakLines(text, font, smallest, wrap ? width : 0.0f, lines);
  return smallest;
}

}  // namespace mz::platform
