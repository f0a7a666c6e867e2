// Ready-made clips for the game's common movements: panel entries and exits, a scale pop, camera
// flights along key poses, and a looping hover.
#pragma once

#include <memory>
#include <span>

#include "platform/anim/clip.h"

namespace mz::platform {

// A coming panel waits 0.45 s and a leaving one 0.35 s; the default lengths stay inside both.
inline constexpr float kPanelEntrySeconds = 0.4f;
inline constexpr float kPanelExitSeconds = 0.3f;

struct PanelMotionStyle {
  float seconds = kPanelEntrySeconds;
  glm::vec3 slide{0.0f, -40.0f, 0.0f};  // the hidden end's offset from the rest place (canvas units, y up)
  float scale = 0.92f;                  // the hidden end's scale, relative to the rest scale
};

// Fades in, slides from `slide` to the rest place and grows from `scale` with a slight overshoot.
std::shared_ptr<const Clip> panelEntryClip(const PanelMotionStyle& style = {});
// The reverse: fades out while sliding to `slide` and shrinking to `scale`.
std::shared_ptr<const Clip> panelExitClip(const PanelMotionStyle& style = {kPanelExitSeconds});
// Grows from nothing past `overshoot` and settles at the rest scale, fading in (a revealed star).
std::shared_ptr<const Clip> scalePopClip(float seconds = 0.35f, float overshoot = 1.2f);

struct CameraPose {
  float time = 0.0f;  // seconds from the flight's start
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};
// Passes through the poses (local to the camera's parent) without stopping, easing at both ends.
std::shared_ptr<const Clip> cameraFlightClip(std::span<const CameraPose> poses);

struct HoverStyle {
  float period = 1.5f;       // seconds of one cycle
  float lift = 0.3f;         // vertical bob amplitude
  glm::vec3 sway{0.0f};      // horizontal amplitude, a quarter cycle after the bob
  float spinDegrees = 0.0f;  // yaw turned per cycle (a multiple of 360 keeps the loop seamless)
  float tiltDegrees = 0.0f;  // side-to-side roll amplitude
};
// A seamless looping movement around the rest pose.
std::shared_ptr<const Clip> hoverClip(const HoverStyle& style);
// Each level's exit arrow gets a movement of its own; `level` is 1 to 25 (others are clamped).
HoverStyle arrowHoverStyle(int level);

}  // namespace mz::platform
