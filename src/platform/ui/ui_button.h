// A button: clicks when a press is released over it while it is interactable.
#pragma once

#include "platform/ui/action_binding.h"
#include "platform/ui/ui_selectable.h"

namespace mz::platform {

class UiButton : public ComponentOf<UiButton, UiSelectable> {
 public:
  static constexpr std::string_view kTypeName = "UiButton";

  // The named action a click calls (bound by the scene builder).
  ActionBinding onClick;
  // Engine code's listeners, called after the bound action.
  Listeners<> clicked;

  // What a click does; nothing while not interactable.
  void click();
  void submit() override { click(); }
  bool focusable() const override { return true; }

 protected:
  void onClicked() override { click(); }
};

}  // namespace mz::platform
