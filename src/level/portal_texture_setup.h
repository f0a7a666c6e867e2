// Gives a portal's view camera a render texture of the screen's size, with a depth buffer, and
// shows it on the portal's surface; made when the scene starts, freed with the object.
#pragma once

#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"
#include "platform/render/handles.h"

namespace mz::platform {
class Camera;
}

namespace mz::level {

class PortalTextureSetup : public platform::ComponentOf<PortalTextureSetup> {
 public:
  static constexpr std::string_view kTypeName = "PortalTextureSetup";

  PortalTextureSetup() = default;
  PortalTextureSetup(const PortalTextureSetup& other) : ComponentOf(other) {
    PortalCamera_B = other.PortalCamera_B;
    CameraMaterial_B = other.CameraMaterial_B;
  }

  platform::CompRef<platform::Camera> PortalCamera_B;
  platform::MaterialHandle CameraMaterial_B;

  void onStart() override;
  void onDestroyed() override;

 private:
  platform::RenderTargetHandle made_;  // the texture this component made, freed with it
};

}  // namespace mz::level
