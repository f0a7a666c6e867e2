// How a run of the engine is set up: the command line's choices that the engine acts on.
#pragma once

#include <cstdint>
#include <filesystem>
#include <glm/vec2.hpp>
#include <optional>
#include <string>

namespace mz::platform {

struct EngineOptions {
  bool headless = true;    // no window, no GL, no audio device; a virtual frame clock
  bool offscreen = false;  // real GL frames drawn into an offscreen surface
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  std::optional<glm::ivec2> windowPosition;  // the window's corner; centred when absent
  std::filesystem::path dataDir;             // empty: the platform's per-user folder
  bool freshData = false;                    // start from an empty store (tests)
  std::optional<uint64_t> seed;
  bool devTools = false;    // developer aids in the scenes (--dev)
  std::string servicesUrl;  // the mazeline-services server; empty: the embedded local profile
};

}  // namespace mz::platform
