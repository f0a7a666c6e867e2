// The house-ad network's creatives: the game advertises its own levels, shop and hints, with
// icons drawn by the program.
#pragma once

#include <span>
#include <string_view>

#include "platform/render/draw2d.h"
#include "platform/render/handles.h"

namespace mz::platform {

class Renderer;

struct HouseCreative {
  std::string_view headline;
  std::string_view body;
  std::string_view callToAction;
  std::string_view advertiser;
  Icon icon;
  Color color;
};

std::span<const HouseCreative> houseCreatives();

// A square icon texture for a native ad: the creative's colour with a light disc and a darker
// ring, so it reads at small sizes.
TextureHandle makeCreativeIcon(Renderer& renderer, const HouseCreative& creative);
// The AdChoices mark: a small blue triangle on white.
TextureHandle makeAdChoicesLogo(Renderer& renderer);

}  // namespace mz::platform
