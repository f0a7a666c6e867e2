#include "platform/anim/animation_system.h"

namespace mz::platform {

void AnimationSystem::update(float, float) {}

}  // namespace mz::platform
