#include "player/fixed_touch_field.h"

#include "player/player_services.h"

namespace mz::player {

void FixedTouchField::onPointerDown(const platform::PointerEvent& event) {
  Pressed = true;
  PointerId = event.pointerId;
  PointerOld = event.position;
  pointer_ = event.position;
}

void FixedTouchField::onPointerDrag(const platform::PointerEvent& event) { pointer_ = event.position; }

void FixedTouchField::onPointerUp(const platform::PointerEvent& /*event*/) { Pressed = false; }

// A hidden field hears no release, so it must not stay pressed.
void FixedTouchField::onDisabled() {
  Pressed = false;
  TouchDist = glm::vec2(0.0f);
}

glm::vec2 FixedTouchField::currentPointer() const {
  if (const platform::Input* input = inputOf(*this)) {
    const auto touches = input->touches();
    if (PointerId >= 0 && PointerId < static_cast<int>(touches.size())) {
      return touches[static_cast<size_t>(PointerId)].position;
    }
  }
  return pointer_;
}

void FixedTouchField::onFrame() {
  if (!Pressed) {
    // A game pad's right stick turns the camera as a drag would.
    const platform::Input* input = inputOf(*this);
    TouchDist = glm::vec2(input ? input->cameraTurnPixels() : 0.0f, 0.0f);
    return;
  }
  const glm::vec2 position = currentPointer();
  TouchDist = position - PointerOld;
  PointerOld = position;
}

}  // namespace mz::player
