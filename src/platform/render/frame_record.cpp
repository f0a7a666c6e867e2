#include "platform/render/frame_record.h"

namespace mz::platform {

void FrameRecord::clear() {
  views.clear();
  draws.clear();
  instances.clear();
  pointLights.clear();
  sun = {};
  ui.clear();
  stats = {};
}

}  // namespace mz::platform
