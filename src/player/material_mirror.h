// Keeps a set of renderers wearing whatever material one source renderer wears: the character's
// limbs follow the outfit that the outfit code puts on its body renderer.
#pragma once

#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"
#include "platform/render/handles.h"

namespace mz::platform {
class MeshRenderer;
}

namespace mz::player {

class MaterialMirror : public platform::ComponentOf<MaterialMirror> {
 public:
  static constexpr std::string_view kTypeName = "MaterialMirror";

  platform::CompRef<platform::MeshRenderer> source;
  std::vector<platform::CompRef<platform::MeshRenderer>> mirrors;

  void onLateFrame() override;

 private:
  platform::MaterialHandle copied_;
};

}  // namespace mz::player
