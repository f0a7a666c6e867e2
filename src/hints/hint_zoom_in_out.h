// The hint panel's two views of the maze: zoomed out to the whole picture, or enlarged and
// scrolled. Each visit starts zoomed out; the last choice stays between openings.
#pragma once

#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace mz::platform {
class UiButton;
}

namespace mz::hints {

class HintZoomInOut : public platform::ComponentOf<HintZoomInOut> {
 public:
  static constexpr std::string_view kTypeName = "HintZoomInOut";

  platform::ObjectRef ZoomedOutHint;
  platform::ObjectRef ScrollableHint;
  platform::CompRef<platform::UiButton> ZoomOutButton;
  platform::CompRef<platform::UiButton> ZoomInButton;

  void ZoomOutPressed();
  void ZoomInPressed();

  void bindActions(platform::ActionTable& actions) override;
  void onStart() override { ZoomOutPressed(); }

 private:
  void showView(bool zoomedOut);
};

}  // namespace mz::hints
