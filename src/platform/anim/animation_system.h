// Updates every enabled animation controller once per frame.
// (Owned by the animation module; the engine calls update() in the animation phase.)
#pragma once

namespace mz::platform {

class AnimationSystem {
 public:
  void update(float gameSeconds, float realSeconds);
};

}  // namespace mz::platform
