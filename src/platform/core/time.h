// Game and real time of the frame loop. Game code reads time only from here, never from the OS.
#pragma once

#include <cstdint>

namespace mz::platform {

class Time {
 public:
  static constexpr float kFixedStep = 0.02f;           // physics step, in game time
  static constexpr float kMaxFrameTime = 1.0f / 3.0f;  // a stall never turns into a burst of steps

  // Starts a frame of `realSeconds` (clamped); returns the game time it adds.
  void beginFrame(double realSeconds);

  // Game time: real time × time scale. Inside a physics step this is the fixed step.
  float deltaTime() const { return inPhysicsStep_ ? kFixedStep : gameDelta_; }
  float unscaledDeltaTime() const { return realDelta_; }
  double gameTime() const { return gameTime_; }
  double realTime() const { return realTime_; }
  uint64_t frameCount() const { return frameCount_; }

  float timeScale() const { return timeScale_; }
  void setTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }

  // The physics steps this frame's game time calls for.
  int takePhysicsSteps();
  void setInPhysicsStep(bool inside) { inPhysicsStep_ = inside; }

  // The clocks between frames, so that a recorded run restarts from the very same sums.
  struct State {
    float timeScale = 1.0f;
    double gameTime = 0.0;
    double realTime = 0.0;
    double physicsAccumulator = 0.0;
    uint64_t frameCount = 0;
  };
  State state() const { return {timeScale_, gameTime_, realTime_, physicsAccumulator_, frameCount_}; }
  void restore(const State& state);

 private:
  float timeScale_ = 1.0f;
  float gameDelta_ = 0.0f;
  float realDelta_ = 0.0f;
  double gameTime_ = 0.0;
  double realTime_ = 0.0;
  double physicsAccumulator_ = 0.0;
  uint64_t frameCount_ = 0;
  bool inPhysicsStep_ = false;
};

}  // namespace mz::platform
