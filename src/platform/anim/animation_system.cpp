/*
 * Keeps a list of borrowed animator pointers and advances them in the order they joined. Animators
 * find the system through the world's service slot, so it must be attached before they are
 * enabled. Leaving during an update blanks the entry, and the list is closed up once the loop
 * ends.
 */
#include "platform/anim/animation_system.h"

#include <algorithm>

#include "platform/anim/animator.h"
#include "platform/core/world.h"

namespace mz::platform {

AnimationSystem::~AnimationSystem() {
  // Clears the slot only if it still holds this system, not a successor. The attached world must
  // still exist here.
  if (world_ && world_->service(ServiceSlot::Animation) == this) world_->setService(ServiceSlot::Animation, nullptr);
}

void AnimationSystem::attach(World& world) {
  world_ = &world;
  world.setService(ServiceSlot::Animation, this);
}

void AnimationSystem::add(Animator& animator) {
  if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end()) animators_.push_back(&animator);
}

void AnimationSystem::remove(Animator& animator) {
  const auto it = std::find(animators_.begin(), animators_.end(), &animator);
  if (it == animators_.end()) return;
  if (updating_) {
    *it = nullptr;  // the running loop skips it; compacted afterwards
    hasGaps_ = true;
  } else {
    animators_.erase(it);
  }
}

size_t AnimationSystem::animatorCount() const {
  return animators_.size() - static_cast<size_t>(std::count(animators_.begin(), animators_.end(), nullptr));
}

void AnimationSystem::update(float gameSeconds, float realSeconds) {
  updating_ = true;
  // By index: root-motion receivers may show or hide objects, adding or removing animators.
  for (size_t i = 0; i < animators_.size(); ++i) {
    // The size is read again on each pass, so an animator added by a receiver is advanced in this
    // same frame.
    if (Animator* animator = animators_[i]) animator->advance(gameSeconds, realSeconds);
  }
  updating_ = false;
  if (hasGaps_) {
    std::erase(animators_, nullptr);
    hasGaps_ = false;
  }
}

AnimationSystem* animationOf(const World& world) {
  return static_cast<AnimationSystem*>(world.service(ServiceSlot::Animation));
}

}  // namespace mz::platform
