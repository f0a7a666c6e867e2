// A text element: wrapped within its rect, aligned, optionally shrunk to fit.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/text_layout.h"
#include "platform/ui/ui_graphic.h"

namespace mz::platform {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

class UiText : public ComponentOf<UiText, UiGraphic> {
 public:
  static constexpr std::string_view kTypeName = "UiText";
  UiText() { raycastTarget = false; }  // labels let the pointer through to their button

  const std::string& text() const { return text_; }
  // Cheap when the text is unchanged, so counters may set it every frame.
  void setText(std::string_view text);

  float pixelSize = 24.0f;  // reference pixels (titles 48, buttons 28, body 24)
  HAlign hAlign = HAlign::Center;
  VAlign vAlign = VAlign::Middle;
  bool wrap = true;
  // Shrinks the size, down to minPixelSize, until the text fits in its rect.
  bool bestFit = false;
  float minPixelSize = 14.0f;

  void draw(const UiDrawContext& context) override;

  // The lines and the window-pixel size of the last draw (tests and layout checks).
  const std::vector<TextLine>& lines() const { return lines_; }
  float drawnPixelSize() const { return drawnPixelSize_; }

 private:
  void relayout(const UiDrawContext& context);

  std::string text_;
  std::vector<TextLine> lines_;
  float drawnPixelSize_ = 0.0f;
  // What the cached lines were made for.
  struct Key {
    uint64_t textVersion = 0;
    const Font* font = nullptr;
    float width = -1.0f, height = -1.0f, pixelSize = 0.0f, minPixelSize = 0.0f;
    bool wrap = false, bestFit = false;
    bool operator==(const Key&) const = default;
  };
  Key laidOutFor_;
  uint64_t textVersion_ = 1;
};

}  // namespace mz::platform
