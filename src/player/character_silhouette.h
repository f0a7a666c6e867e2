// Shows the character as a see-through silhouette while walls hide it from the main camera (it
// pressed against the wall between itself and the camera): an overlay camera, drawing only the
// silhouette layer on top of the picture, is switched on for as long as the line of sight to the
// character's chest is blocked, and the main camera is the one drawing.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace mz::platform {
class Camera;
}

namespace mz::player {

// The renderer layer of the silhouette's meshes: drawn by the overlay camera only.
inline constexpr uint32_t kSilhouetteLayer = 1u << 1;

// On the main camera, after the component that moves it.
class CharacterSilhouette : public platform::ComponentOf<CharacterSilhouette> {
 public:
  static constexpr std::string_view kTypeName = "CharacterSilhouette";
  static constexpr float kChestHeight = 1.0f;  // above the character's feet

  platform::ObjectRef Player;
  platform::CompRef<platform::Camera> overlay;

  void onLateFrame() override;
  // Whether walls stand between the camera and the character's chest.
  bool characterHidden() const;
};

}  // namespace mz::player
