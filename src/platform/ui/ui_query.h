// Questions the script runner and tests ask about interface elements.
#pragma once

#include <glm/vec2.hpp>

#include "platform/core/scene_object.h"
#include "platform/render/draw2d.h"

namespace mz::platform {

class UiText;

// The element's rectangle in window pixels, computed from its parents now (it need not have been
// drawn yet), for the world's UiSystem screen size (1280 x 720 without one).
Rect2 screenRectOf(const SceneObject& element);
glm::vec2 screenCenter(const SceneObject& element);
// The interactable flag of the object's control; false when it has none.
bool isInteractable(const SceneObject& object);
// The first UiText on the object or its descendants, depth first, hidden ones included; or null.
UiText* firstTextInChildren(const SceneObject& object);

}  // namespace mz::platform
