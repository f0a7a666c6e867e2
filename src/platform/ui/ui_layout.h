// The layout pass: places every shown element of every canvas in window pixels and lists them in
// drawing order (canvases by sort order, then the tree depth first: later siblings and children
// on top, overlays last). Hit testing walks that list from the top.
#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "platform/core/object_ref.h"
#include "platform/ui/ui_rect.h"

namespace mz::platform {

class Canvas;
class SceneObject;
class World;

class UiLayout {
 public:
  struct Entry {
    UiRect* rect;
    ObjectRef object;  // checked before use once the frame that made the list is over
  };

  // Reuses its lists, so steady frames do not allocate.
  void run(const World& world, glm::vec2 screen);
  const std::vector<Entry>& order() const { return order_; }
  // The top-most shown element under `point` whose enabled graphic is a raycast target, or null.
  SceneObject* hitTest(glm::vec2 point) const;

 private:
  struct Context {
    UiPlacement placement;
    Rect2 clip;
    bool clipped = false;
    float opacity = 1.0f;
  };
  struct Deferred {
    SceneObject* object;
    Context parent;
  };
  void visit(SceneObject& object, const Context& parent, bool deferOverlay = true);
  void place(SceneObject& object, UiRect* rect, const Context& context);

  std::vector<Canvas*> canvases_;
  std::vector<Entry> order_;
  std::vector<Deferred> deferred_;
};

// One element's placement computed from its parents, independent of the last layout pass (the
// script runner asks for elements that have not been drawn yet). The root stands for the screen.
UiPlacement placementOf(const SceneObject& object, glm::vec2 screen);

}  // namespace mz::platform
