/*
 * Draws a block of text in its rect and keeps the broken lines between frames. A changed text
 * raises a version number; each visible draw then compares that version, the font, the rect's size
 * and the scaled pixel sizes with those the lines were made for, and breaks the text again only on
 * a difference. The lines are offsets into the text, so they must be renewed before they are used
 * on a new string.
 */
#include "platform/ui/ui_text.h"

#include <cmath>

namespace mz::platform {

void UiText::setText(std::string_view text) {
  if (text == text_) return;
  text_.assign(text);
  ++textVersion_;
}

void UiText::relayout(const UiDrawContext& context) {
  const float px = pixelSize * context.scale.y;
  // The rect's position, the alignment and the colour are left out because they do not affect line
  // breaks.
  const Key key{textVersion_, &context.font, context.rect.w, context.rect.h, px, minPixelSize * context.scale.y,
                wrap,         bestFit};
  if (key == laidOutFor_) return;
  laidOutFor_ = key;
  if (bestFit) {
    drawnPixelSize_ =
        fitPixelSize(text_, context.font, key.pixelSize, key.minPixelSize, key.width, key.height, wrap, lines_);
  } else {
    drawnPixelSize_ = px;
    breakLines(text_, context.font, px, wrap ? key.width : 0.0f, lines_);
  }
}

void UiText::draw(const UiDrawContext& context) {
  const Color c = finalColor(context.opacity);
  if (c.a <= 0.0f || text_.empty()) return;
  relayout(context);
  const Font& font = context.font;
  const float px = drawnPixelSize_;
  const float lineHeight = font.lineHeight(px);
  const float blockHeight = lineHeight * static_cast<float>(lines_.size());
  const Rect2& r = context.rect;
  float top = r.y + r.h;
  // With y upwards, a 40 high block in a rect at y 100 and 60 high starts at 100 + (60 + 40) / 2 =
  // 150.
  if (vAlign == VAlign::Middle) top = r.y + (r.h + blockHeight) * 0.5f;
  if (vAlign == VAlign::Bottom) top = r.y + blockHeight;
  // The glyphs' extent sits centred in each line's height.
  const float ascent = font.ascent(px);
  const float glyphHeight = ascent + std::abs(font.descent(px));
  const float firstBaseline = top - (lineHeight - glyphHeight) * 0.5f - ascent;
  const std::string_view all(text_);
  for (size_t i = 0; i < lines_.size(); ++i) {
    const TextLine& line = lines_[i];
    if (line.end == line.begin) continue;
    float x = r.x;
    if (hAlign == HAlign::Center) x = r.x + (r.w - line.width) * 0.5f;
    if (hAlign == HAlign::Right) x = r.x + r.w - line.width;
    const float baseline = firstBaseline - lineHeight * static_cast<float>(i);
    context.draw.text(all.substr(line.begin, line.end - line.begin), x, baseline, px, c);
  }
}

}  // namespace mz::platform
