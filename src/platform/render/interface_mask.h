// Where the interface paints the window fully opaque: the scene need not shade those pixels. The
// GL backend writes these rectangles into the scene's depth buffer at the near plane before a
// screen camera draws, so the scene's fragments there fail the early depth test; the interface is
// drawn over them afterwards as always, so the picture stays the same.
#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "platform/render/draw2d_list.h"

namespace mz::platform {

// At most this many rectangles a frame (the largest kept): the mask is one small uniform array.
inline constexpr int kMaxInterfaceMaskRects = 48;

// Fills `out` with rectangles in whole pixels of a scene buffer `scale` times the window's size
// whose every pixel the interface covers with full opacity, however the scene buffer is scaled
// (bilinear) or resolved onto the window. Only filled rectangles of full opacity count, each
// inside its rounded outline and its clip; images, glyphs and icons may let the scene show through.
void interfaceMaskRects(const Draw2DList& list, glm::vec2 scale, std::vector<Rect2>& out);

}  // namespace mz::platform
