/*
 * Turns each frame's real seconds into clamped real time, scaled game time and whole physics
 * steps; beginFrame fills the accumulator that takePhysicsSteps then draws on.
 */
#include "platform/core/time.h"

#include <algorithm>

namespace mz::platform {

void Time::beginFrame(double realSeconds) {
  realDelta_ = static_cast<float>(std::clamp(realSeconds, 0.0, static_cast<double>(kMaxFrameTime)));
  gameDelta_ = realDelta_ * timeScale_;
  realTime_ += realDelta_;
  gameTime_ += gameDelta_;
  physicsAccumulator_ += gameDelta_;
  ++frameCount_;
}

void Time::restore(const State& state) {
  setTimeScale(state.timeScale);
  gameTime_ = state.gameTime;
  realTime_ = state.realTime;
  physicsAccumulator_ = state.physicsAccumulator;
  frameCount_ = state.frameCount;
}

int Time::takePhysicsSteps() {
  // A small tolerance keeps 0.02 s frames from dropping a step to rounding.
  constexpr double kEpsilon = 1e-6;
  int steps = 0;
  while (physicsAccumulator_ + kEpsilon >= kFixedStep) {
    // The rest carries over to later frames: 0.05 s gives two steps and leaves 0.01 s.
    physicsAccumulator_ -= kFixedStep;
    ++steps;
  }
  return steps;
}

}  // namespace mz::platform
