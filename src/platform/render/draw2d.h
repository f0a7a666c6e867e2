// The interface's 2D drawing: rectangles, images, icons and text, drawn on top of the 3D scene.
// Obtained from Renderer::draw2d(); items are drawn in submission order and cleared every frame.
#pragma once

#include <string_view>

#include "platform/render/font.h"
#include "platform/render/handles.h"

namespace mz::platform {

// Window pixels, origin at the bottom left, y up.
struct Rect2 {
  float x = 0, y = 0, w = 0, h = 0;

  float right() const { return x + w; }
  float top() const { return y + h; }
  bool contains(float px, float py) const { return px >= x && px < x + w && py >= y && py < y + h; }
  bool operator==(const Rect2&) const = default;
};

// Linear 0..1 components; a is opacity.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  bool operator==(const Color&) const = default;
};

// Procedural icons, drawn crisply at any size.
enum class Icon {
  Star,
  Coin,
  Energy,
  HintBulb,
  Lock,
  Play,
  Pause,
  Home,
  Restart,
  Settings,
  Shop,
  Help,
  Info,
  Leaderboard,
  Share,
  Close,
  Back,
  Music,
  Sound,
  Check,
  Slash,    // a stroke across another icon: that thing is off
  Chevron,  // pointing down: a list opens here
};
inline constexpr int kIconCount = static_cast<int>(Icon::Chevron) + 1;

class Draw2D {
 public:
  virtual ~Draw2D() = default;

  // A filled rectangle; cornerRadius in pixels rounds its corners (half the height makes a pill).
  virtual void rect(const Rect2& r, Color c, float cornerRadius = 0) = 0;
  // A texture or render texture; uv picks the part of it, (0,0) at its bottom left.
  virtual void image(TextureHandle t, const Rect2& r, Color tint, Rect2 uv = {0, 0, 1, 1}) = 0;
  virtual void icon(Icon icon, const Rect2& r, Color c) = 0;
  // One line of text starting at x on the baseline; pixelSize is the em size (body text ~24).
  virtual void text(std::string_view utf8, float x, float baselineY, float pixelSize, Color c) = 0;
  // Later items are cut to the intersection of every pushed rectangle.
  virtual void pushClip(const Rect2& r) = 0;
  virtual void popClip() = 0;
};

}  // namespace mz::platform
