/*
 * Empties a frame record for refilling and compares two records member by member.
 */
#include "platform/render/frame_record.h"

namespace mz::platform {

// The vectors keep their capacity; screenSize and uiRuns keep their old values.
void FrameRecord::clear() {
  views.clear();
  draws.clear();
  instances.clear();
  pointLights.clear();
  sun = {};
  ui.clear();
  stats = {};
}

bool samePicture(const FrameRecord& next, const FrameRecord& shown) {
  // Stats and uiRuns are left out of the comparison.
  return next.sun.redraw == ShadowRedraw::None && next.screenSize == shown.screenSize && next.sun == shown.sun &&
         next.views == shown.views && next.draws == shown.draws && next.instances == shown.instances &&
         next.pointLights == shown.pointLights && next.ui == shown.ui;
}

}  // namespace mz::platform
