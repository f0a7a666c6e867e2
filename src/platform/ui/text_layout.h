// Breaking text into lines and fitting its size, from a font's metrics.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/render/font.h"

namespace mz::platform {

// One line: a byte range of the text and its width in pixels.
struct TextLine {
  uint32_t begin = 0;
  uint32_t end = 0;
  float width = 0.0f;
};

// Lines of `text` at `pixelSize`. Newlines always break. With `maxWidth` > 0 lines also break at
// spaces so that none is wider, and a word wider on its own is broken between characters; the
// spaces at a break are dropped. `out` is cleared and refilled (its capacity is kept).
void breakLines(std::string_view text, const Font& font, float pixelSize, float maxWidth, std::vector<TextLine>& out);

// The largest size from `pixelSize` down to `minPixelSize`, in whole-pixel steps, at which the
// lines fit in `width` x `height` (with wrapping when `wrap`); `minPixelSize` if none does.
// Leaves the lines of the chosen size in `lines`.
float fitPixelSize(std::string_view text, const Font& font, float pixelSize, float minPixelSize, float width,
                   float height, bool wrap, std::vector<TextLine>& lines);

}  // namespace mz::platform
