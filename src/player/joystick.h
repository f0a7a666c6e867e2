// The on-screen movement joystick: a handle dragged within a square travel range, publishing its
// offset as two virtual axes ("Horizontal", "Vertical") in -1 … 1. The travel range comes from
// the joystick-sensitivity slider at every use.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"
#include "platform/input/input.h"
#include "platform/ui/pointer_handler.h"

namespace mz::platform {
class UiSlider;
}

namespace mz::player {

enum class AxisOption { Both, OnlyHorizontal, OnlyVertical };

// Sits on the joystick's base, which takes the presses; `handle` is the knob that travels.
class Joystick : public platform::ComponentOf<Joystick>, public platform::PointerHandler {
 public:
  static constexpr std::string_view kTypeName = "Joystick";

  int MovementRange = 100;  // screen pixels per axis; taken from the slider before every use
  AxisOption axesToUse = AxisOption::Both;
  std::string horizontalAxisName = "Horizontal";
  std::string verticalAxisName = "Vertical";
  platform::CompRef<platform::UiSlider> JoystickSensitivity;
  // The knob that moves; unset: this object itself.
  platform::ObjectRef handle;

  glm::vec3 m_StartPos{0.0f};  // the knob's rest position, window pixels
  bool m_UseX = false;
  bool m_UseY = false;
  platform::VirtualAxis m_HorizontalVirtualAxis;
  platform::VirtualAxis m_VerticalVirtualAxis;

  void onEnabled() override;
  void onStart() override;
  void onFrame() override;
  void onDisabled() override;

  void onPointerDown(const platform::PointerEvent& event) override;
  void onPointerDrag(const platform::PointerEvent& event) override;
  void onPointerUp(const platform::PointerEvent& event) override;

 private:
  // Where the knob rests on screen now, and the interface's scale there.
  void measureRest();
  glm::vec2 screenSize() const;
  void readRange();
  void publish(const glm::vec3& position);
  // Places the knob `offset` window pixels from its rest position.
  void moveHandle(glm::vec2 offset);
  void setDriven(bool driven);
  platform::SceneObject* handleObject() const;

  glm::vec2 handleRest_{0.0f};  // the knob's anchored position at rest, reference pixels
  float pixelsPerUnit_ = 1.0f;  // window pixels per reference pixel where the knob sits
  bool dragging_ = false;
  glm::vec2 shownOffset_{0.0f};  // where the knob was last drawn, window pixels from rest
  glm::vec2 measuredFor_{0.0f};  // the screen size m_StartPos was measured at
};

}  // namespace mz::player
