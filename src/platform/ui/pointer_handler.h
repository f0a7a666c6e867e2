// What a component implements to receive pointer events routed by the UiSystem: the on-screen
// joystick, the camera's touch field and the interface's own controls.
#pragma once

#include <glm/vec2.hpp>

namespace mz::platform {

// The mouse's pointer id; touches are numbered from 0 in the order the fingers went down.
inline constexpr int kMousePointerId = -1;

struct PointerEvent {
  int pointerId = kMousePointerId;
  glm::vec2 position{0.0f};       // window pixels, origin bottom-left, y up
  glm::vec2 pressPosition{0.0f};  // where this pointer went down
  glm::vec2 delta{0.0f};          // movement since this pointer's previous event
  bool overHandler = false;       // the pointer is over the receiving handler's element now
};

// Derive a component from this as well as from its component base. Down goes to the nearest
// enabled handler on the element under the pointer or its parents; drag and up go to the handler
// that took the down, wherever the pointer is by then.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void onPointerDown(const PointerEvent& /*event*/) {}
  virtual void onPointerDrag(const PointerEvent& /*event*/) {}
  virtual void onPointerUp(const PointerEvent& /*event*/) {}
  // The mouse moved onto or off the handler's element (hover looks).
  virtual void onPointerEnter() {}
  virtual void onPointerExit() {}
};

}  // namespace mz::platform
