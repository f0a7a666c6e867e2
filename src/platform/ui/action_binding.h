// How controls call the game: a named action of a component (bound when the scene is built, so
// scripts and scene builders speak the same names), plus run-time listeners for engine code.
#pragma once

#include <optional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"
#include "platform/core/scene_object.h"
#include "platform/core/signal.h"

namespace mz::platform {

// A button's onClick, a slider's or dropdown's onValueChanged: {target component, action name}.
struct ActionBinding {
  CompRef<Component> target;
  std::string action;
  // A fixed argument (a level button passing its number); without one the control's value is passed.
  std::optional<float> argument;

  bool bound() const { return !action.empty(); }
  // Calls the action through the target's ActionTable; a gone target or unknown action logs a
  // warning and does nothing.
  void invoke(std::optional<float> value = std::nullopt) const;
};

// Listeners attached at run time. A copy of a control (a template being instanced) starts without
// them: they were attached to the original and point at its neighbours.
template <class... Args>
class Listeners : public Signal<Args...> {
 public:
  Listeners() = default;
  Listeners(const Listeners&) : Signal<Args...>() {}
  Listeners& operator=(const Listeners&) { return *this; }
};

}  // namespace mz::platform
