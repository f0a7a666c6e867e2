/*
 * Feeds input to the controls and draws the interface of one World. Mouse and touch input become
 * pointerDown, pointerMove and pointerUp calls, which hit test the layout list and send events to
 * the handler that took the press. Keys, d-pad and stick move a single focus through the same
 * list. Scene objects are held by reference and checked before use, since callbacks and scene
 * changes can remove them between events. Presses, releases, focus moves, back and drawing refresh
 * the layout first; moves and hover use the list already there.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/ui/ui_back_button.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_dropdown.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_selectable.h"

namespace mz::platform {

UiSystem::UiSystem(World& world) : world_(world) { world_.setService(ServiceSlot::Ui, this); }

UiSystem::~UiSystem() {
  // Clears the slot only if it is still ours, so a system registered later stays in place.
  if (world_.service(ServiceSlot::Ui) == this) world_.setService(ServiceSlot::Ui, nullptr);
}

UiSystem* uiOf(const World& world) { return static_cast<UiSystem*>(world.service(ServiceSlot::Ui)); }

void UiSystem::setScreenSize(glm::vec2 size) {
  // A zero or negative size is ignored and the last usable one stays.
  if (size.x > 0.0f && size.y > 0.0f) screen_ = size;
}

void UiSystem::layout() { layout_.run(world_, screen_); }

// ---- input ----

void UiSystem::routePointers(const Input& input) {
  routeMouse(input);
  routeTouches(input);
  routeFocusKeys(input);
  routeFocusStick(input);
}

void UiSystem::routeMouse(const Input& input) {
  const glm::vec2 at = input.pointerPosition();
  // The move first: it drags a press held since an earlier frame (or hovers). A click between two
  // frames shows as pressed and released at once: deliver both, in order.
  if (at != lastMouse_) pointerMove(kMousePointerId, at);
  if (input.mouseButtonPressed(MouseButton::Left)) pointerDown(kMousePointerId, at);
  if (input.mouseButtonReleased(MouseButton::Left)) pointerUp(kMousePointerId, at);
  lastMouse_ = at;
}

void UiSystem::routeTouches(const Input& input) {
  for (const Touch& touch : input.touches()) {
    switch (touch.phase) {
      case TouchPhase::Began:
        pointerDown(touch.id, touch.position);
        break;
      case TouchPhase::Moved:
        pointerMove(touch.id, touch.position);
        break;
      case TouchPhase::Stationary:
        break;
      case TouchPhase::Ended:
        if (!isPressed(touch.id)) pointerDown(touch.id, touch.position);  // a tap between two frames
        pointerUp(touch.id, touch.position);
        break;
    }
  }
}

void UiSystem::routeFocusKeys(const Input& input) {
  // Read before Tab is handled, so a frame that first gives focus does not also submit.
  const bool focused = focusTarget() != nullptr;
  if (input.keyPressed("Tab")) {
    moveFocus(input.keyHeld("Left Shift") || input.keyHeld("Right Shift") ? FocusMove::Previous : FocusMove::Next);
  }
  struct Direction {
    std::string_view key;
    GamepadButton pad;
    FocusMove move;
  };
  static constexpr Direction kDirections[] = {{"Left", GamepadButton::DpadLeft, FocusMove::Left},
                                              {"Right", GamepadButton::DpadRight, FocusMove::Right},
                                              {"Up", GamepadButton::DpadUp, FocusMove::Up},
                                              {"Down", GamepadButton::DpadDown, FocusMove::Down}};
  for (const Direction& d : kDirections) {
    // The d-pad can start focus from nothing; the arrow keys act only once something has it.
    if (input.gamepadButtonPressed(d.pad) || (focused && input.keyPressed(d.key))) moveFocus(d.move);
  }
  const bool submit =
      input.keyPressed("Return") || input.keyPressed("Keypad Enter") || input.gamepadButtonPressed(GamepadButton::A);
  if (focused && submit) submitFocus();
}

// The left stick moves focus once per tilt past half way, like a d-pad press, but only while no
// joystick takes it for walking.
void UiSystem::routeFocusStick(const Input& input) {
  constexpr float kTilt = 0.5f;
  const glm::vec2 stick = input.hasAxis(Input::kHorizontal) ? glm::vec2(0.0f) : input.stick(GamepadStick::Left);
  std::optional<FocusMove> move;
  // The larger axis decides: (0.6, 0.55) is Right and (0.4, 0.7) is Up.
  if (std::abs(stick.x) >= std::abs(stick.y) && std::abs(stick.x) > kTilt) {
    move = stick.x > 0.0f ? FocusMove::Right : FocusMove::Left;
  } else if (std::abs(stick.y) > kTilt) {
    move = stick.y > 0.0f ? FocusMove::Up : FocusMove::Down;
  }
  // Holding a direction moves once. Letting the stick fall back, or tilting it another way, allows
  // the next move.
  if (move && move != stickMove_) moveFocus(*move);
  stickMove_ = move;
}

void UiSystem::routeBack(Input& input) {
  if (!input.gamepadButtonPressed(GamepadButton::B)) return;
  layout();
  const auto& order = layout_.order();
  // From the top down, so the back button drawn last wins. The press is consumed only when a
  // button takes it, and the walk ends right after the click, which may change the scene.
  for (auto entry = order.rbegin(); entry != order.rend(); ++entry) {
    SceneObject* object = entry->object.get();
    UiButton* button = object ? object->getComponent<UiButton>() : nullptr;
    if (!button || !button->interactable() || !object->getComponent<UiBackButton>()) continue;
    input.consumeBack();
    button->click();
    return;
  }
}

// ---- pointers ----

UiSystem::Handler UiSystem::handlerAt(const SceneObject* hit) {
  // Climbs from the hit element, so a press on a label inside a button reaches the button. The
  // nearest object with an enabled handler wins.
  for (const SceneObject* o = hit; o; o = o->parent()) {
    for (const auto& c : o->components()) {
      if (!c->isActiveAndEnabled()) continue;
      if (auto* handler = dynamic_cast<PointerHandler*>(c.get())) return {o->ref(), c.get(), handler};
    }
  }
  return {};
}

bool UiSystem::live(const Handler& handler) {
  // The order matters: the component pointer may be read only while its object is alive.
  return handler.object.alive() && handler.component->isActiveAndEnabled();
}

UiSystem::Press* UiSystem::findPress(int pointerId) {
  for (Press& press : presses_) {
    if (press.active && press.pointerId == pointerId) return &press;
  }
  return nullptr;
}

bool UiSystem::isPressed(int pointerId) const {
  return std::any_of(presses_.begin(), presses_.end(),
                     [&](const Press& p) { return p.active && p.pointerId == pointerId; });
}

PointerEvent UiSystem::eventFor(const Press& press, glm::vec2 position) const {
  // The last field tells whether the pointer is over the handler that took the press. Comparing
  // handlers, not hit elements, keeps it true while moving between a button and its label.
  const Handler under = handlerAt(layout_.hitTest(position));
  return {press.pointerId, position, press.pressPosition, position - press.lastPosition,
          press.target.component && under == press.target};
}

void UiSystem::pointerDown(int pointerId, glm::vec2 position) {
  if (findPress(pointerId)) pointerUp(pointerId, position);  // the release went missing
  Press* press = nullptr;
  for (Press& p : presses_) {
    if (!p.active) {
      press = &p;
      break;
    }
  }
  // With every slot busy the press is dropped, and its later moves and release find nothing.
  if (!press) return;
  layout();
  clearFocus();
  const SceneObject* hit = layout_.hitTest(position);
  *press = {pointerId, true, {}, position, position};
  // The slot stays active with an empty target, so the rest of this press reaches no control.
  if (closePopupOutside(hit)) return;  // the press is spent on closing
  press->target = handlerAt(hit);
  if (live(press->target)) press->target.handler->onPointerDown(eventFor(*press, position));
}

void UiSystem::pointerMove(int pointerId, glm::vec2 position) {
  Press* press = findPress(pointerId);
  if (!press) {
    // Only the mouse hovers; a touch without a press has nothing to report.
    if (pointerId == kMousePointerId) updateHover(position);
    return;
  }
  // Built before lastPosition is updated, or the movement since the last event would be zero.
  const PointerEvent event = eventFor(*press, position);
  press->lastPosition = position;
  if (live(press->target)) press->target.handler->onPointerDrag(event);
}

void UiSystem::pointerUp(int pointerId, glm::vec2 position) {
  Press* press = findPress(pointerId);
  if (!press) return;
  layout();
  const PointerEvent event = eventFor(*press, position);
  const Handler target = press->target;
  // The target is copied and the slot freed before the callback, so the handler runs with this
  // press already over.
  press->active = false;
  if (live(target)) target.handler->onPointerUp(event);
  // Hover stands still during a drag, so it catches up here.
  if (pointerId == kMousePointerId) updateHover(position);
}

void UiSystem::updateHover(glm::vec2 position) {
  const Handler under = handlerAt(layout_.hitTest(position));
  if (under == hover_) return;
  // Exit goes out before enter, so two controls are not left hovered together. A handler that is
  // gone or disabled gets no exit.
  if (live(hover_)) hover_.handler->onPointerExit();
  hover_ = under;
  if (live(hover_)) hover_.handler->onPointerEnter();
}

void UiSystem::setPopup(UiDropdown& dropdown) { popup_ = dropdown.object().ref(); }

bool UiSystem::closePopupOutside(const SceneObject* hit) {
  SceneObject* owner = popup_.get();
  UiDropdown* dropdown = owner ? owner->getComponent<UiDropdown>() : nullptr;
  const SceneObject* list = dropdown ? dropdown->list() : nullptr;
  // A popup already closed or destroyed is forgotten, and the press goes on as usual.
  if (!list || !list->isShown()) {
    popup_ = {};
    return false;
  }
  for (const SceneObject* o = hit; o; o = o->parent()) {
    // A press inside the list belongs to the list. Anything else closes it, including a press on
    // empty space, where hit is null.
    if (o == list) return false;
  }
  dropdown->close();
  popup_ = {};
  return true;
}

// ---- focus ----

namespace {
UiSelectable* focusable(const UiLayout::Entry& entry) {
  // Checked first because entry.rect is a plain pointer into the object.
  if (!entry.object.alive()) return nullptr;
  UiSelectable* s = entry.rect->selectable();
  return s && s->focusable() && s->interactable() && s->isActiveAndEnabled() ? s : nullptr;
}

// Up is positive y, matching the window pixels of the rectangles. Next and Previous have no
// direction, and moveFocus() handles them before asking for one.
glm::vec2 direction(FocusMove move) {
  switch (move) {
    case FocusMove::Left:
      return {-1.0f, 0.0f};
    case FocusMove::Right:
      return {1.0f, 0.0f};
    case FocusMove::Up:
      return {0.0f, 1.0f};
    case FocusMove::Down:
      return {0.0f, -1.0f};
    default:
      return {0.0f, 0.0f};
  }
}
}  // namespace

UiSelectable* UiSystem::focusTarget() const {
  SceneObject* object = focus_.get();
  UiSelectable* s = object ? object->getComponent<UiSelectable>() : nullptr;
  // A focused control that is disabled counts as no focus, though focus_ still remembers it.
  return s && s->interactable() && s->isActiveAndEnabled() ? s : nullptr;
}

SceneObject* UiSystem::focusedObject() const {
  UiSelectable* s = focusTarget();
  return s ? &s->object() : nullptr;
}

void UiSystem::setFocus(UiSelectable* selectable) {
  SceneObject* old = focus_.get();
  // The old control loses its focused look before the new one gains it; refocusing the same
  // control skips this.
  if (UiSelectable* previous = old ? old->getComponent<UiSelectable>() : nullptr; previous && previous != selectable) {
    previous->setFocused(false);
  }
  focus_ = selectable ? selectable->object().ref() : ObjectRef{};
  if (selectable) selectable->setFocused(true);
}

void UiSystem::clearFocus() { setFocus(nullptr); }

void UiSystem::moveFocus(FocusMove move) {
  layout();
  const auto& order = layout_.order();
  UiSelectable* current = focusTarget();
  const bool backwards = move == FocusMove::Previous;
  size_t at = order.size();  // where the current one sits in drawing order
  for (size_t i = 0; current && i < order.size(); ++i) {
    if (order[i].rect->selectable() == current) at = i;
  }
  UiSelectable* best = nullptr;
  // Any move without a current control in the list also comes here, so a first d-pad press finds a
  // starting point.
  if (at == order.size() || move == FocusMove::Next || backwards) {
    // Walk the order from the current one (or from an end) with wrap-around.
    const size_t n = order.size();
    for (size_t step = 1; step <= n && !best; ++step) {
      // With five entries and no current one, Next starts at 4 and tries 0 first, while Previous
      // starts at 0 and tries 4 first. An empty list skips the loop, so there is no modulo by
      // zero.
      const size_t start = at == n ? (backwards ? 0 : n - 1) : at;
      const size_t i = backwards ? (start + n - step) % n : (start + step) % n;
      best = focusable(order[i]);
    }
  } else {
    const glm::vec2 from = center(order[at].rect->screenRect());
    const glm::vec2 dir = direction(move);
    float bestScore = INFINITY;
    for (const auto& entry : order) {
      UiSelectable* candidate = focusable(entry);
      if (!candidate || candidate == current) continue;
      const glm::vec2 offset = center(entry.rect->screenRect()) - from;
      const float along = offset.x * dir.x + offset.y * dir.y;
      // Skips what lies behind or level with the current control.
      if (along <= 1.0f) continue;
      const float across = std::abs(offset.x * dir.y - offset.y * dir.x);
      // Moving right, a control at offset (100, 0) scores 100 and one at (60, 30) scores 60 + 2 *
      // 30 = 120, so the farther but straight one wins.
      const float score = along + 2.0f * across;  // prefer what lies straight ahead
      if (score < bestScore) {
        bestScore = score;
        best = candidate;
      }
    }
    // At the edge focus stays put. The walk above has no such fallback: if nothing can take focus,
    // it is cleared.
    if (!best) best = current;
  }
  setFocus(best);
}

void UiSystem::submitFocus() {
  if (UiSelectable* s = focusTarget(); s && s->object().isShown()) s->submit();
}

// ---- drawing ----

void UiSystem::draw(Draw2D& draw, const Font& font) {
  layout();
  bool clipped = false;
  Rect2 clip;
  for (const UiLayout::Entry& entry : layout_.order()) {
    UiRect& rect = *entry.rect;
    UiGraphic* graphic = rect.graphic();
    if (!graphic || !graphic->enabled()) continue;
    // The clip is switched only when it differs from the last one drawn with. One level is enough,
    // because clipRect() is already the intersection of the enclosing clips.
    if (rect.clipped() != clipped || (clipped && !(rect.clipRect() == clip))) {
      if (clipped) draw.popClip();
      if (rect.clipped()) draw.pushClip(rect.clipRect());
      clipped = rect.clipped();
      clip = rect.clipRect();
    }
    graphic->draw({draw, font, rect.screenRect(), rect.scale(), rect.opacity()});
  }
  // Balances the last push, so no clip leaks into later drawing.
  if (clipped) draw.popClip();
}

}  // namespace mz::platform
