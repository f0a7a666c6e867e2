/*
 * Records each drawing call as an item, stamped with the clip in force at that moment, so a reader
 * of the list needs no clip stack. All texts share one string, and items refer to it by offset and
 * length, which stay valid as it grows.
 */
#include "platform/render/draw2d_list.h"

#include <algorithm>

namespace mz::platform {

Rect2 intersect(const Rect2& a, const Rect2& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.right(), b.right()), y1 = std::min(a.top(), b.top());
  // {0, 0, 10, 10} and {6, 4, 10, 10} give {6, 4, 4, 6}; a negative overlap becomes zero.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void Draw2DList::push(Draw2DItem item) {
  item.clip = currentClip();
  items_.push_back(item);
}

void Draw2DList::rect(const Rect2& r, Color c, float cornerRadius) {
  Draw2DItem item;
  item.kind = Draw2DItem::Kind::Rect;
  item.rect = r;
  item.color = c;
  // At most half the shorter side: a 100 by 20 rectangle asked for 50 gets 10.
  item.cornerRadius = std::clamp(cornerRadius, 0.0f, std::min(r.w, r.h) * 0.5f);
  push(item);
}

void Draw2DList::image(TextureHandle t, const Rect2& r, Color tint, Rect2 uv) {
  Draw2DItem item;
  item.kind = Draw2DItem::Kind::Image;
  item.rect = r;
  item.color = tint;
  item.texture = t;
  item.uv = uv;
  push(item);
}

void Draw2DList::icon(Icon icon, const Rect2& r, Color c) {
  Draw2DItem item;
  item.kind = Draw2DItem::Kind::Icon;
  item.rect = r;
  item.color = c;
  item.icon = icon;
  push(item);
}

void Draw2DList::text(std::string_view utf8, float x, float baselineY, float pixelSize, Color c) {
  if (utf8.empty() || pixelSize <= 0) return;
  Draw2DItem item;
  item.kind = Draw2DItem::Kind::Text;
  const float descent = font_->descent(pixelSize);
  // With baseline 100, descent 6 and ascent 18, the box starts at 94 and is 24 high.
  item.rect = {x, baselineY - descent, font_->advance(utf8, pixelSize), font_->ascent(pixelSize) + descent};
  item.color = c;
  item.pixelSize = pixelSize;
  item.baselineY = baselineY;
  // Must be read before the append below moves the end.
  item.textBegin = static_cast<uint32_t>(text_.size());
  item.textLength = static_cast<uint32_t>(utf8.size());
  text_.append(utf8);
  push(item);
}

// Each entry is already cut by those beneath it, so the top alone is the clip.
void Draw2DList::pushClip(const Rect2& r) { clips_.push_back(intersect(currentClip(), r)); }

void Draw2DList::popClip() {
  if (!clips_.empty()) clips_.pop_back();
}

void Draw2DList::setScreen(float width, float height) { screen_ = {0, 0, width, height}; }

void Draw2DList::clear() {
  items_.clear();
  clips_.clear();
  text_.clear();
}

// The pointer is into items_ and holds only until an item is added or the list is cleared.
const Draw2DItem* Draw2DList::findText(std::string_view needle) const {
  for (const Draw2DItem& item : items_) {
    if (item.kind == Draw2DItem::Kind::Text && textOf(item).find(needle) != std::string_view::npos) return &item;
  }
  return nullptr;
}

}  // namespace mz::platform
