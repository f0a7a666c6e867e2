// The quality dropdown of the settings panel: its entries are the renderer's quality levels in
// index order, and the level chosen is applied at once and stored in "QualityState".
#pragma once

#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace mz::platform {
class EngineServices;
class UiDropdown;
}  // namespace mz::platform

namespace mz::settings {

class GraphicsSettings : public platform::ComponentOf<GraphicsSettings> {
 public:
  static constexpr std::string_view kTypeName = "GraphicsSettings";

  int QSI = 0;  // the quality level index last read
  platform::CompRef<platform::UiDropdown> Quality;

  // Applies level `QualityStateInt` (clamped by the renderer), stores it, refreshes the dropdown.
  void SetQuality(int QualityStateInt);
  // QSI := "QualityState"; the dropdown shows it, and a different entry reaches SetQuality.
  void UpdateQuality();

  void bindActions(platform::ActionTable& actions) override;
  void onStart() override;
};

// The renderer keeps no level of its own between runs, so the start scene hands it the stored one
// before the first frame is drawn (a stored value out of range is clamped by the renderer).
void applyStoredQuality(platform::EngineServices& engine);

}  // namespace mz::settings
