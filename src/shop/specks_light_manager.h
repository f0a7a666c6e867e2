// The light carried with the specks: it takes the worn colour when its scene starts, and the
// switch shows or hides the object that carries it.
#pragma once

#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"
#include "platform/render/draw2d.h"

namespace mz::platform {
class Light;
class UiText;
}  // namespace mz::platform

namespace mz::shop {

class SpecksLightManager : public platform::ComponentOf<SpecksLightManager> {
 public:
  static constexpr std::string_view kTypeName = "SpecksLightManager";

  // Given to the light as they stand, on the 0 … 255 scale; the renderer keeps their hue.
  const platform::Color Yellow{255.0f, 224.0f, 49.0f, 1.0f};
  const platform::Color White{255.0f, 255.0f, 255.0f, 1.0f};
  const platform::Color Blue{0.0f, 100.0f, 255.0f, 1.0f};
  platform::Color NowCollor{0.0f, 0.0f, 0.0f, 0.0f};  // the colour chosen at start-up

  platform::CompRef<platform::Light> SpecksLight;
  platform::ObjectRef SpecksLightObject;          // shown: the light is on
  platform::CompRef<platform::UiText> OnOffText;  // "On" or "Off": what the next press does

  // "On" shows the light and reads "Off"; "Off" hides it and reads "On"; any other label waits.
  void LightSwitch();

  void bindActions(platform::ActionTable& actions) override;
  void onStart() override;
};

}  // namespace mz::shop
