// The interface's per-frame pass: routes pointers to the controls under them, moves keyboard and
// gamepad focus between buttons, and draws every shown element in order.
//
// Pointer rules: a press goes to the nearest enabled PointerHandler on the top-most shown raycast
// target under the pointer, or on its parents; that handler then gets the pointer's drags and its
// release, wherever the pointer is. An element that takes the pointer but has no handler (a
// dimming scrim, a non-interactable button) swallows the press. Layout is recomputed for each draw
// and before each press and release (the script runner presses between frames); drags and hover
// use the last layout.
#pragma once

#include <array>
#include <glm/vec2.hpp>
#include <optional>

#include "platform/core/object_ref.h"
#include "platform/render/draw2d.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/ui_layout.h"

namespace mz::platform {

class Component;
class Input;
class UiDropdown;
class UiSelectable;
class World;

enum class FocusMove { Next, Previous, Left, Right, Up, Down };

class UiSystem {
 public:
  // Registers itself in the world's ServiceSlot::Ui for as long as it lives.
  explicit UiSystem(World& world);
  ~UiSystem();
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  // The window's drawable size in pixels; 1280 x 720 until told.
  void setScreenSize(glm::vec2 size);
  glm::vec2 screenSize() const { return screen_; }

  // The frame's input, before the physics steps: the mouse's left button and every touch as
  // pointers, Tab / arrows / d-pad to move focus and Return / gamepad A to press the focused
  // control. Arrows and Return act only while something has focus, so they stay the character's.
  void routePointers(const Input& input);
  // Gamepad B clicks the top-most shown, interactable back button (UiBackButton) and takes the
  // press, so nothing else goes back as well. Run after anything drawn over the interface (an ad
  // overlay) has had its chance to take it.
  void routeBack(Input& input);

  // Pointer events in window pixels (origin bottom-left, y up), from the input glue and the script
  // runner. Ids: kMousePointerId for the mouse, 0.. for touches. Up to kMaxPointers at once.
  static constexpr size_t kMaxPointers = 10;
  void pointerDown(int pointerId, glm::vec2 position);
  void pointerMove(int pointerId, glm::vec2 position);
  void pointerUp(int pointerId, glm::vec2 position);
  bool isPressed(int pointerId) const;

  // Focus among the shown, interactable buttons (and dropdowns), in drawing order for Next and
  // Previous and by screen position for the arrows. A pointer press clears it.
  void moveFocus(FocusMove move);
  // Presses the focused control as a click would.
  void submitFocus();
  void clearFocus();
  SceneObject* focusedObject() const;

  // Recomputes the placement and drawing order of every shown element.
  void layout();
  // Lays out, then submits every shown element in order.
  void draw(Draw2D& draw, const Font& font);
  // The top-most shown raycast target at `position` in the last layout.
  SceneObject* hitTest(glm::vec2 position) const { return layout_.hitTest(position); }

  // The open dropdown: the next press outside its list closes it and goes no further.
  void setPopup(UiDropdown& dropdown);

 private:
  struct Handler {
    ObjectRef object;
    Component* component = nullptr;
    PointerHandler* handler = nullptr;
    bool operator==(const Handler& other) const { return object == other.object && component == other.component; }
  };
  struct Press {
    int pointerId = 0;
    bool active = false;
    Handler target;
    glm::vec2 pressPosition{0.0f};
    glm::vec2 lastPosition{0.0f};
  };

  static Handler handlerAt(const SceneObject* hit);
  static bool live(const Handler& handler);
  Press* findPress(int pointerId);
  PointerEvent eventFor(const Press& press, glm::vec2 position) const;
  bool closePopupOutside(const SceneObject* hit);
  void updateHover(glm::vec2 position);
  void setFocus(UiSelectable* selectable);
  UiSelectable* focusTarget() const;

  void routeMouse(const Input& input);
  void routeTouches(const Input& input);
  void routeFocusKeys(const Input& input);
  void routeFocusStick(const Input& input);

  World& world_;
  glm::vec2 screen_{1280.0f, 720.0f};
  glm::vec2 lastMouse_{-1.0f};
  UiLayout layout_;
  std::array<Press, kMaxPointers> presses_{};
  Handler hover_;
  ObjectRef focus_;
  std::optional<FocusMove> stickMove_;  // the left stick's focus move while it stays tilted
  ObjectRef popup_;
};

// The world's interface system, or null when none is registered.
UiSystem* uiOf(const World& world);

}  // namespace mz::platform
