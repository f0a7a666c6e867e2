// Advances every animator that is enabled with its object shown, once a frame in the animation
// phase. Animators join and leave it themselves through their world's animation service.
#pragma once

#include <cstddef>
#include <vector>

namespace mz::platform {

class Animator;
class World;

class AnimationSystem {
 public:
  AnimationSystem() = default;
  ~AnimationSystem();
  AnimationSystem(const AnimationSystem&) = delete;
  AnimationSystem& operator=(const AnimationSystem&) = delete;

  // Becomes `world`'s animation service; call before the first scene is built.
  void attach(World& world);

  // The frame's game seconds (0 while the time scale is 0) and real seconds.
  void update(float gameSeconds, float realSeconds);

  void add(Animator& animator);
  void remove(Animator& animator);
  size_t animatorCount() const;

 private:
  World* world_ = nullptr;
  std::vector<Animator*> animators_;
  bool hasGaps_ = false;  // animators left during an update
  bool updating_ = false;
};

// The animation service of `world`, or null when none is attached.
AnimationSystem* animationOf(const World& world);

}  // namespace mz::platform
