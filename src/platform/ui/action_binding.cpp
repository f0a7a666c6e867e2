/*
 * Passes a control's event on to the named action of its target component.
 */
#include "platform/ui/action_binding.h"

#include "platform/core/log.h"

namespace mz::platform {

void ActionBinding::invoke(std::optional<float> value) const {
  if (!bound()) return;
  Component* component = target.get();
  if (!component) {
    logWarning("Interface binding: the target of action '" + action + "' is gone");
    return;
  }
  // A fixed argument wins: with 3 bound, a slider at 0.5 still passes 3.
  if (!component->actions().call(action, argument ? argument : value)) {
    logWarning("Interface binding: " + std::string(component->typeName()) + " has no action '" + action + "'");
  }
}

}  // namespace mz::platform
