/*
 * Turns the scene tree into a flat list of placed elements. run() gathers the canvases found on
 * active roots, sorts them, and visit() walks down each tree with a Context of placement, opacity
 * and clip that place() copies into the UiRects and order_. Overlays wait in deferred_ until the
 * rest of their canvas is done. hitTest() answers from the list of the last run(), while
 * placementOf() climbs the parents and needs no earlier pass.
 */
#include "platform/ui/ui_layout.h"

#include "platform/core/world.h"
#include "platform/render/draw2d_list.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_graphic.h"

namespace mz::platform {

namespace {
UiPlacement screenPlacement(const SceneObject& root, glm::vec2 screen) {
  const Canvas* canvas = root.getComponent<Canvas>();
  // Without a Canvas, one reference pixel is one window pixel.
  const float scale = canvas ? canvas->scaleFor(screen) : 1.0f;
  return {Rect2{0.0f, 0.0f, screen.x, screen.y}, glm::vec2(scale)};
}
}  // namespace

void UiLayout::run(const World& world, glm::vec2 screen) {
  canvases_.clear();
  order_.clear();
  for (SceneObject* root : world.roots()) {
    if (!root->activeSelf()) continue;
    if (Canvas* canvas = root->getComponent<Canvas>(); canvas && canvas->enabled()) canvases_.push_back(canvas);
  }
  // Insertion sort: stable, allocation-free, and there are only a few canvases.
  for (size_t i = 1; i < canvases_.size(); ++i) {
    for (size_t j = i; j > 0 && canvases_[j - 1]->sortOrder > canvases_[j]->sortOrder; --j) {
      std::swap(canvases_[j - 1], canvases_[j]);
    }
  }
  for (Canvas* canvas : canvases_) {
    SceneObject& root = canvas->object();
    Context context;
    context.placement = screenPlacement(root, screen);
    context.opacity = root.opacity();
    UiRect* rect = root.getComponent<UiRect>();
    // The root takes the whole screen directly: its own anchors, size and scale are not applied.
    if (rect) place(root, rect, context);
    for (SceneObject* child : root.children()) visit(*child, context);
    // Overlays found while visiting may hold overlays of their own: the list grows as it goes.
    for (size_t i = 0; i < deferred_.size(); ++i) {
      // A copy, because visit() may push to deferred_ and move its storage.
      const Deferred d = deferred_[i];
      // Passing false places the overlay now; with the default it would be deferred again without
      // end.
      visit(*d.object, d.parent, false);
    }
    deferred_.clear();
  }
}

void UiLayout::place(SceneObject& object, UiRect* rect, const Context& context) {
  rect->rect_ = context.placement.rect;
  rect->scale_ = context.placement.scale;
  rect->opacity_ = context.opacity;
  rect->clipped_ = context.clipped;
  rect->clip_ = context.clip;
  rect->refreshSiblings();
  order_.push_back({rect, object.ref()});
}

void UiLayout::visit(SceneObject& object, const Context& parent, bool deferOverlay) {
  if (!object.activeSelf()) return;
  UiRect* rect = object.getComponent<UiRect>();
  if (rect && rect->overlay && deferOverlay) {
    Context unclipped = parent;
    // Placement and opacity still come from the parent; only the clip is dropped.
    unclipped.clipped = false;
    deferred_.push_back({&object, unclipped});
    return;
  }
  Context context = parent;
  context.opacity *= object.opacity();
  if (rect) {  // objects without a UiRect group their children inside the parent's rectangle
    context.placement = rect->placeIn(parent.placement);
    place(object, rect, context);
    // Done after place(), so an element's own clip affects its children and not itself. Nested
    // clips shrink: a clip spanning x 0 to 100 and a rectangle spanning 50 to 150 leave 50 to 100.
    if (rect->clipsChildren) {
      context.clip = context.clipped ? intersect(context.clip, context.placement.rect) : context.placement.rect;
      context.clipped = true;
    }
  }
  for (SceneObject* child : object.children()) visit(*child, context);
}

SceneObject* UiLayout::hitTest(glm::vec2 point) const {
  for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
    SceneObject* object = it->object.get();
    // The entry's rect pointer may be followed only while its object is alive.
    if (!object) continue;
    const UiRect& rect = *it->rect;
    if (!contains(rect.screenRect(), point) || (rect.clipped() && !contains(rect.clipRect(), point))) continue;
    const UiGraphic* graphic = it->rect->graphic();
    if (graphic && graphic->enabled() && graphic->raycastTarget) return object;
  }
  return nullptr;
}

UiPlacement placementOf(const SceneObject& object, glm::vec2 screen) {
  const SceneObject* parent = object.parent();
  if (!parent) return screenPlacement(object, screen);
  const UiPlacement inParent = placementOf(*parent, screen);
  const UiRect* rect = object.getComponent<UiRect>();
  return rect ? rect->placeIn(inParent) : inParent;
}

}  // namespace mz::platform
