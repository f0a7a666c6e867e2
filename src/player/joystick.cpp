/*
 * Converts a drag into axis values and keeps the knob in step with them. A press marks the axes as
 * driven by the pointer, each drag moves the knob and publishes its offset divided by the range,
 * and the release publishes zero and gives the axes back. While nothing is dragged, data flows the
 * other way: onFrame reads the axes and places the knob. Both directions depend on the rest
 * position and scale from measureRest.
 */
#include "player/joystick.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/ui/ui_query.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_slider.h"
#include "platform/ui/ui_system.h"
#include "player/player_services.h"

namespace mz::player {

using platform::PointerEvent;
using platform::SceneObject;

namespace {

// A travel range below one pixel would divide by zero.
int usableRange(int range) { return std::max(range, 1); }

// Drops the fraction before clamping, so 100 to 100.9 gives 0, while 100 to 260 with a range of
// 100 gives 100.
int truncatedOffset(float from, float to, int range) {
  const float offset = std::trunc(to - from);
  return static_cast<int>(std::clamp(offset, static_cast<float>(-range), static_cast<float>(range)));
}

}  // namespace

SceneObject* Joystick::handleObject() const {
  SceneObject* knob = handle.get();
  return knob ? knob : &object();
}

void Joystick::onEnabled() {
  m_UseX = axesToUse == AxisOption::Both || axesToUse == AxisOption::OnlyHorizontal;
  m_UseY = axesToUse == AxisOption::Both || axesToUse == AxisOption::OnlyVertical;
  platform::Input* input = inputOf(*this);
  if (!input) return;
  // onDisabled removes the axes, so each enable registers them again.
  if (m_UseX) m_HorizontalVirtualAxis = input->registerVirtualAxis(horizontalAxisName);
  if (m_UseY) m_VerticalVirtualAxis = input->registerVirtualAxis(verticalAxisName);
}

void Joystick::onStart() { measureRest(); }

// Called with the knob at rest.
void Joystick::measureRest() {
  SceneObject* knob = handleObject();
  const glm::vec2 centre = platform::screenCenter(*knob);
  m_StartPos = glm::vec3(centre, 0.0f);
  if (const auto* rect = knob->getComponent<platform::UiRect>()) {
    handleRest_ = rect->anchoredPosition();
    const float width = platform::screenRectOf(*knob).w;
    // A knob 60 units wide that covers 90 pixels gives 1.5. A zero width keeps the earlier scale,
    // since moveHandle divides by it.
    if (rect->size.x > 0.0f && width > 0.0f) pixelsPerUnit_ = width / rect->size.x;
  }
  measuredFor_ = screenSize();
}

glm::vec2 Joystick::screenSize() const {
  const platform::UiSystem* ui = platform::uiOf(world());
  return ui ? ui->screenSize() : glm::vec2(0.0f);
}

void Joystick::readRange() {
  if (const platform::UiSlider* slider = JoystickSensitivity.get()) {
    MovementRange = static_cast<int>(std::trunc(slider->value()));
  }
}

void Joystick::onPointerDown(const PointerEvent& /*event*/) {
  // The window was resized (fullscreen on and off): the knob's rest moved with the layout.
  if (screenSize() != measuredFor_) {
    // onFrame may have moved the knob for a key or game pad; measuring it away from rest would
    // shift the centre of later drags.
    moveHandle(glm::vec2(0.0f));
    measureRest();
  }
  dragging_ = true;
  setDriven(true);
}

void Joystick::onPointerDrag(const PointerEvent& event) {
  readRange();
  const int range = usableRange(MovementRange);
  glm::vec2 offset(0.0f);
  // The axes clamp separately: with a range of 100, a pointer 150 right and 40 up gives (100, 40),
  // published as 1.0 and 0.4, and a corner can reach (1, 1).
  if (m_UseX) offset.x = static_cast<float>(truncatedOffset(m_StartPos.x, event.position.x, range));
  if (m_UseY) offset.y = static_cast<float>(truncatedOffset(m_StartPos.y, event.position.y, range));
  moveHandle(offset);
  publish(m_StartPos + glm::vec3(offset, 0.0f));
}

void Joystick::onPointerUp(const PointerEvent& /*event*/) {
  moveHandle(glm::vec2(0.0f));
  // Zero goes out before the pointer lets go of the axes, so they do not keep the last drag's
  // value.
  publish(m_StartPos);
  dragging_ = false;
  setDriven(false);
}

void Joystick::publish(const glm::vec3& position) {
  readRange();
  const auto range = static_cast<float>(usableRange(MovementRange));
  if (m_UseX) m_HorizontalVirtualAxis.update((position.x - m_StartPos.x) / range);
  if (m_UseY) m_VerticalVirtualAxis.update((position.y - m_StartPos.y) / range);
}

// Keys, a game pad or the pilot may drive the same axes while no finger holds the knob: the knob
// shows where they point.
void Joystick::onFrame() {
  if (dragging_) return;
  const platform::Input* input = inputOf(*this);
  if (!input) return;
  readRange();
  const auto range = static_cast<float>(usableRange(MovementRange));
  glm::vec2 axes(m_UseX ? input->axis(horizontalAxisName) : 0.0f, m_UseY ? input->axis(verticalAxisName) : 0.0f);
  axes = glm::clamp(axes, glm::vec2(-1.0f), glm::vec2(1.0f));
  moveHandle(axes * range);
}

void Joystick::moveHandle(glm::vec2 offset) {
  if (offset == shownOffset_) return;
  shownOffset_ = offset;
  SceneObject* knob = handleObject();
  if (auto* rect = knob->getComponent<platform::UiRect>()) {
    // Converts window pixels to the rect's units: 30 pixels at a scale of 1.5 move the knob 20
    // units.
    rect->setAnchoredPosition(handleRest_ + offset / pixelsPerUnit_);
  }
}

void Joystick::setDriven(bool driven) {
  platform::Input* input = inputOf(*this);
  if (!input) return;
  if (m_UseX) input->setAxisDrivenByPointer(horizontalAxisName, driven);
  if (m_UseY) input->setAxisDrivenByPointer(verticalAxisName, driven);
}

void Joystick::onDisabled() {
  // Disabling in mid-drag ends the drag here, giving the axes back before they are removed;
  // otherwise dragging_ would stay set and onFrame would keep returning early.
  if (dragging_) {
    setDriven(false);
    dragging_ = false;
  }
  moveHandle(glm::vec2(0.0f));
  m_HorizontalVirtualAxis.remove();
  m_VerticalVirtualAxis.remove();
}

}  // namespace mz::player
