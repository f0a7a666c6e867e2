// The touch area that turns the camera: while a pointer holds it, TouchDist is how far that
// pointer moved since the previous frame, in window pixels.
#pragma once

#include <glm/vec2.hpp>
#include <string_view>

#include "platform/core/component.h"
#include "platform/ui/pointer_handler.h"

namespace mz::player {

class FixedTouchField : public platform::ComponentOf<FixedTouchField>, public platform::PointerHandler {
 public:
  static constexpr std::string_view kTypeName = "FixedTouchField";

  glm::vec2 TouchDist{0.0f};   // (0, 0) while not pressed
  glm::vec2 PointerOld{0.0f};  // the pointer's position in the previous frame
  int PointerId = 0;
  bool Pressed = false;

  void onPointerDown(const platform::PointerEvent& event) override;
  void onPointerDrag(const platform::PointerEvent& event) override;
  void onPointerUp(const platform::PointerEvent& event) override;
  void onFrame() override;
  void onDisabled() override;

 private:
  glm::vec2 currentPointer() const;

  // The mouse (or emulated) pointer as the interface last reported it to this field.
  glm::vec2 pointer_{0.0f};
};

}  // namespace mz::player
