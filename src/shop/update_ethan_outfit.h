// Dresses the level's character when the level starts: the saved outfit on its body and the
// saved specks colour on its specks.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"
#include "platform/render/handles.h"
#include "shop/saved_reads.h"

namespace mz::platform {
class MeshRenderer;
}

namespace mz::shop {

class UpdateEthanOutfit : public platform::ComponentOf<UpdateEthanOutfit> {
 public:
  static constexpr std::string_view kTypeName = "UpdateEthanOutfit";

  platform::CompRef<platform::MeshRenderer> EthanBodyRenderer;
  platform::CompRef<platform::MeshRenderer> EthanSpecksRenderer;
  std::vector<platform::MaterialHandle> Clothes;              // outfit k at index k, 0 … 4
  std::vector<platform::MaterialHandle> SpecksColorMaterial;  // 0 yellow, 1 white, 2 blue
  int32_t ClothNumber = 0;                                    // the outfit last applied
  int32_t n = kBlueSpecks;                                    // the specks index last applied

  void onStart() override;
};

}  // namespace mz::shop
