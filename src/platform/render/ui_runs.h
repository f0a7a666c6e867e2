// The interface's items grouped into runs that are each one draw call: the items of one kind
// (shapes; glyphs and icons; images of one texture) share a program. An item joins the latest run
// of its kind when nothing placed in a later run overlaps it, so items that overlap keep their
// order and the picture stays the same, while a panel, its text and the next panel still draw in
// three calls rather than a call per change of kind.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/draw2d_list.h"
#include "platform/render/render_resources.h"

namespace mz::platform {

class UiRuns {
 public:
  enum class Kind : uint8_t { Shape, Field, Image };
  struct Run {
    Kind kind = Kind::Shape;
    TextureHandle image;  // Image
  };
  static constexpr uint32_t kNotDrawn = UINT32_MAX;

  // Places every item of `list`: keeps the memory of the last frame's.
  void plan(const Draw2DList& list, const RenderResources& resources);

  const std::vector<Run>& runs() const { return runs_; }
  // Parallel to the list's items: the run each is drawn in, or kNotDrawn (nothing of it shows).
  const std::vector<uint32_t>& runOfItem() const { return runOfItem_; }

 private:
  struct Placed {
    Rect2 bounds;
    uint32_t run;
  };
  uint32_t place(Kind kind, TextureHandle image, const Rect2& bounds);

  std::vector<Run> runs_;
  std::vector<uint32_t> runOfItem_;
  std::vector<Placed> placed_;
};

// The square an icon is drawn in: centred in its rectangle.
Rect2 iconSquare(const Rect2& r);

// The part of the window an item's quads may touch, cut to its clip; zero size when nothing shows.
// For text, its glyphs' ink boxes with the distance fields' margin round them.
Rect2 uiItemBounds(const Draw2DList& list, const Draw2DItem& item);

}  // namespace mz::platform
