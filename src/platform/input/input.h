// Keys, pointers, touches and game controllers, and the registry of named virtual axes and buttons.
// (Owned by the input module; the engine calls beginFrame() at the start of every frame.)
#pragma once

namespace mz::platform {

class Input {
 public:
  // Starts a frame: forgets this frame's presses and releases.
  void beginFrame();
};

}  // namespace mz::platform
