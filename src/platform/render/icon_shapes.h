// The procedural icons as signed distance functions: negative inside, in units of the icon's
// half size, over the square [-1, 1]² with y up. Shapes keep within about 0.9 of the centre.
#pragma once

#include <glm/vec2.hpp>

#include "platform/render/draw2d.h"

namespace mz::platform {

float iconDistance(Icon icon, glm::vec2 p);

}  // namespace mz::platform
