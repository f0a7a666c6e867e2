// A portal's view camera: stands where the player's camera would be if the portal the player looks
// into were the one the picture looks out of, so the picture lines up with the world behind it.
// The portal's plane clips the view, so nothing between the camera and that portal shows.
#pragma once

#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace mz::level {

class PortalCamera : public platform::ComponentOf<PortalCamera> {
 public:
  static constexpr std::string_view kTypeName = "PortalCamera";

  platform::ObjectRef PlayerCamera;
  // The camera stands relative to `Portal` as the player's camera stands relative to `OtherPortal`:
  // `Portal` is the frame the picture looks out of, `OtherPortal` the one whose surface shows it.
  platform::ObjectRef Portal;
  platform::ObjectRef OtherPortal;

  void onLateFrame() override;
};

}  // namespace mz::level
