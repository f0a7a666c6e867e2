/*
 * Carries the window's size, corner and full-screen state from one run to the next through the
 * preference store. Values are stored as they come and checked when they are read back; whatever
 * is missing or out of range leaves the caller's options as they were.
 */
#include "app/window_memory.h"

#include "app/command_line.h"
#include "platform/core/log.h"
#include "platform/store/pref_store.h"
#include "state/pref_keys.h"

namespace mz::app {
namespace {

// The --window range, and corners far enough from any display to be a damaged value.
constexpr int kMinWidth = 320, kMinHeight = 240, kMaxSide = 16384, kMaxCorner = 65536;

bool inRange(int value, int low, int high) { return value >= low && value <= high; }

void recallSize(const platform::PrefStore& prefs, platform::EngineOptions& options) {
  if (!prefs.hasKey(state::kWindowWidth) || !prefs.hasKey(state::kWindowHeight)) return;
  const int width = prefs.getInt(state::kWindowWidth), height = prefs.getInt(state::kWindowHeight);
  if (!inRange(width, kMinWidth, kMaxSide) || !inRange(height, kMinHeight, kMaxSide)) {
    platform::logWarning("Ignoring the remembered window size " + std::to_string(width) + "x" + std::to_string(height));
    return;
  }
  // The size stands even when the corner below turns out to be missing or out of range.
  options.width = width;
  options.height = height;
  if (!prefs.hasKey(state::kWindowX) || !prefs.hasKey(state::kWindowY)) return;
  const glm::ivec2 corner(prefs.getInt(state::kWindowX), prefs.getInt(state::kWindowY));
  // Negative corners pass, since a display to the left of or above the main one has them.
  if (inRange(corner.x, -kMaxCorner, kMaxCorner) && inRange(corner.y, -kMaxCorner, kMaxCorner)) {
    options.windowPosition = corner;
  }
}

}  // namespace

void recallWindow(const platform::PrefStore& prefs, const CommandLine& line, platform::EngineOptions& options) {
  if (!line.windowGiven) recallSize(prefs, options);
  // Decided apart from the size: with --window given and --fullscreen not, a stored 1 still opens
  // full screen.
  if (!line.fullscreenGiven && prefs.getInt(state::kWindowFullscreen) == 1) options.fullscreen = true;
}

void rememberWindow(platform::PrefStore& prefs, const platform::WindowPlacement& placement) {
  prefs.setInt(state::kWindowWidth, placement.size.x);
  prefs.setInt(state::kWindowHeight, placement.size.y);
  prefs.setInt(state::kWindowX, placement.position.x);
  prefs.setInt(state::kWindowY, placement.position.y);
  prefs.setInt(state::kWindowFullscreen, placement.fullscreen ? 1 : 0);
}

}  // namespace mz::app
