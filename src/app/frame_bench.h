// The whole game's drawing against its floor (--bench-frame): the real level scene with its
// lawn, interface, character, lights and camera, the character walking the pilot's route, every
// frame finished before the clock stops; after each, in the same run, the floor: the same walls
// and floor tiles from one merged static buffer with a plain shader, from the same camera.
#pragma once

#include <optional>
#include <string>

namespace mz::platform {
class Engine;
class Renderer;
}  // namespace mz::platform

namespace mz::app {

struct FrameBenchFigures {
  double frameMedianMs = 0, frameP95Ms = 0;
  double floorMedianMs = 0, floorP95Ms = 0;
  int frames = 0;
};

struct FrameBenchOutcome {
  std::optional<FrameBenchFigures> figures;
  std::string problem;  // why not, otherwise
};

// Plays the active level for `frames` drawn frames (fewer if the pilot reaches the exit first)
// on the engine's current quality level. Needs drawn frames (offscreen or a window).
FrameBenchOutcome measureFrameAgainstFloor(platform::Engine& engine, int frames);

// "frame 5.20 floor 4.07 ratio 1.28 p95 frame 5.90 floor 4.50 frames 600"
std::string frameBenchLine(const FrameBenchFigures& figures);

// The quality level named `name` ("Low", "medium", or its index); nullopt for none.
std::optional<int> qualityLevelNamed(const platform::Renderer& renderer, const std::string& name);

}  // namespace mz::app
