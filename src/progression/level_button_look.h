// The look of one level button on the selection panel: a lock while the button is not
// interactable, and the level's best stars under it.
#pragma once

#include <array>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace mz::platform {
class UiButton;
}

namespace mz::progression {

class LevelButtonLook : public platform::ComponentOf<LevelButtonLook> {
 public:
  static constexpr std::string_view kTypeName = "LevelButtonLook";

  // Set by the scene builder.
  int level = 1;
  platform::CompRef<platform::UiButton> button;
  platform::ObjectRef lockIcon;
  std::array<platform::ObjectRef, 4> stars;  // three stars and the bonus star, in order

  // The best stars are read when the panel starts: a panel starts afresh with every scene.
  void onStart() override;
  // Follows the button: the locks open when the panel starts and after a cloud load.
  void onLateFrame() override;
};

}  // namespace mz::progression
