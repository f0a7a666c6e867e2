// The recorded 2D items of one frame. Both backends fill it through Draw2D; the GL backend turns it
// into batched quads, the headless one keeps it for tests.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/render/draw2d.h"

namespace mz::platform {

struct Draw2DItem {
  enum class Kind : uint8_t { Rect, Image, Icon, Text };
  Kind kind = Kind::Rect;
  Rect2 rect;  // text: from the descent to the ascent of the line, as wide as its advance
  Color color;
  float cornerRadius = 0;  // Rect
  Rect2 uv{0, 0, 1, 1};    // Image
  TextureHandle texture;   // Image
  Icon icon = Icon::Star;  // Icon
  float pixelSize = 0;     // Text
  float baselineY = 0;     // Text
  uint32_t textBegin = 0, textLength = 0;
  Rect2 clip;  // the visible part of the window; items outside it show nothing

  bool operator==(const Draw2DItem&) const = default;
};

class Draw2DList final : public Draw2D {
 public:
  explicit Draw2DList(const Font& font) : font_(&font) {}

  void rect(const Rect2& r, Color c, float cornerRadius = 0) override;
  void image(TextureHandle t, const Rect2& r, Color tint, Rect2 uv = {0, 0, 1, 1}) override;
  void icon(Icon icon, const Rect2& r, Color c) override;
  void text(std::string_view utf8, float x, float baselineY, float pixelSize, Color c) override;
  void pushClip(const Rect2& r) override;
  void popClip() override;

  // The window size bounds every clip; set before the frame's items.
  void setScreen(float width, float height);
  // Drops the items and clips; keeps the memory.
  void clear();

  const std::vector<Draw2DItem>& items() const { return items_; }
  std::string_view textOf(const Draw2DItem& item) const {
    return std::string_view(text_).substr(item.textBegin, item.textLength);
  }
  // The first text item containing `needle`, or null.
  const Draw2DItem* findText(std::string_view needle) const;
  const Font& font() const { return *font_; }
  // The same items with the same texts.
  bool operator==(const Draw2DList& other) const { return items_ == other.items_ && text_ == other.text_; }

 private:
  Rect2 currentClip() const { return clips_.empty() ? screen_ : clips_.back(); }
  void push(Draw2DItem item);

  const Font* font_;
  Rect2 screen_{0, 0, 1280, 720};
  std::vector<Draw2DItem> items_;
  std::vector<Rect2> clips_;
  std::string text_;
};

// The intersection of two rectangles (zero size when they do not meet).
Rect2 intersect(const Rect2& a, const Rect2& b);

}  // namespace mz::platform
