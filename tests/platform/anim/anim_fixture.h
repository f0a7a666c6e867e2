// A world with an attached animation system, and a way to run it frame by frame.
#pragma once

#include <gtest/gtest.h>

#include "platform/anim/animation_system.h"
#include "platform/anim/animator.h"
#include "platform/core/world.h"

namespace mz::platform {

class AnimFixture : public ::testing::Test {
 protected:
  AnimFixture() { system.attach(world); }

  // Frames of `step` seconds of both game and real time (or real time only, as when paused).
  void run(float seconds, float step = 1.0f / 60.0f, bool paused = false) {
    const int frames = static_cast<int>(seconds / step + 0.5f);
    for (int i = 0; i < frames; ++i) system.update(paused ? 0.0f : step, step);
  }

  World world;
  AnimationSystem system;
};

}  // namespace mz::platform
