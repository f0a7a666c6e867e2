// A light: the sun (directional, shining along its object's forward axis) or a point light.
#pragma once

#include "platform/core/component.h"
#include "platform/render/draw2d.h"
#include "platform/render/render_resources.h"

namespace mz::platform {

enum class LightType : uint8_t { Directional, Point };

class Light : public ComponentOf<Light> {
 public:
  static constexpr std::string_view kTypeName = "Light";

  Light() { setReceivesSteps(false); }
  explicit Light(LightType type) : Light() { this->type = type; }

  LightType type = LightType::Point;
  Color color{1, 1, 1, 1};  // 0 … 1 a channel, or on the 0 … 255 scale (drawnColor())
  float intensity = 1.0f;   // usually 0.5 to 3
  float range = 10.0f;      // point lights: metres to where the light fades out
  bool castShadows = true;  // directional lights on quality levels with shadows

  void onEnabled() override;
  void onDisabled() override;

 private:
  friend class Renderer;
  RegistrySlot slot_;
};

// The colour a light shines in. Colours written on the 0 … 255 scale (any channel above 1, such
// as the specks' {255, 224, 49}) keep their hue with the brightest channel at 1, rather than
// burning every surface white.
Color drawnColor(const Color& color);

}  // namespace mz::platform
