// Base of the controls (buttons, sliders, dropdowns): the interactable flag, and the normal, hover,
// pressed and disabled looks shown as a tint on the control's graphic.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object_ref.h"
#include "platform/render/draw2d.h"
#include "platform/ui/action_binding.h"
#include "platform/ui/pointer_handler.h"

namespace mz::platform {

class UiGraphic;

// Tints multiplied into the target graphic's colour.
struct SelectableLooks {
  Color normal{1.0f, 1.0f, 1.0f, 1.0f};
  Color hover{0.93f, 0.95f, 1.0f, 1.0f};
  Color pressed{0.78f, 0.80f, 0.86f, 1.0f};
  Color disabled{0.70f, 0.70f, 0.72f, 0.55f};
};

class UiSelectable : public Component, public PointerHandler {
 public:
  UiSelectable() { setReceivesSteps(false); }

  // A non-interactable control still takes the pointer (nothing beneath it is reached) but
  // ignores it.
  bool interactable() const { return interactable_; }
  void setInteractable(bool interactable);
  // A press the control ignored for not being interactable (a locked level tile answers it).
  Listeners<> refusedPress;

  SelectableLooks looks;
  // The graphic whose tint shows the look; unset means the graphic on this control's object.
  CompRef<UiGraphic> targetGraphic;

  // Keyboard or gamepad focus; a focused control shows its hover look.
  bool focused() const { return focused_; }
  void setFocused(bool focused);
  // Whether keyboard and gamepad focus stops here (buttons, dropdowns; not sliders).
  virtual bool focusable() const { return false; }
  // Return or gamepad A on the focused control: what a click does.
  virtual void submit() {}

  void onPointerDown(const PointerEvent& event) override;
  void onPointerUp(const PointerEvent& event) override;
  void onPointerEnter() override;
  void onPointerExit() override;
  void onCreate() override { applyLook(); }
  void onDisabled() override;

 protected:
  // A press released over the control while it is interactable.
  virtual void onClicked() {}
  bool held() const { return held_; }

 private:
  void applyLook();

  bool interactable_ = true;
  bool held_ = false;
  bool hovered_ = false;
  bool focused_ = false;
};

}  // namespace mz::platform
