/*
 * Stores named values in two lists searched from the front, adding a name when it is first set. A
 * plain set jumps to the value, while a damped set takes one spring step and keeps the speed for
 * the next call.
 */
#include "platform/anim/anim_params.h"

#include <cmath>

namespace mz::platform {

float AnimParams::getFloat(std::string_view name) const {
  for (const FloatParam& p : floats_) {
    if (p.name == name) return p.value;
  }
  return 0.0f;
}

bool AnimParams::getBool(std::string_view name) const {
  for (const BoolParam& p : bools_) {
    if (p.name == name) return p.value;
  }
  return false;
}

// The reference holds only until another float is added, which may move the list.
AnimParams::FloatParam& AnimParams::floatParam(std::string_view name) {
  for (FloatParam& p : floats_) {
    if (p.name == name) return p;
  }
  return floats_.emplace_back(FloatParam{std::string(name)});
}

void AnimParams::setFloat(std::string_view name, float value) {
  FloatParam& p = floatParam(name);
  p.value = value;
  // Clears leftover speed, so a later damped call starts from rest.
  p.velocity = 0.0f;
}

void AnimParams::setFloat(std::string_view name, float value, float dampTime, float deltaTime) {
  if (!std::isfinite(value)) return;
  if (dampTime <= 0.0f) return setFloat(name, value);
  FloatParam& p = floatParam(name);
  // Checked after the lookup, so a step of no length still creates the parameter at 0.
  if (deltaTime <= 0.0f) return;
  // Critically damped spring, integrated exactly enough by the usual rational approximation of
  // exp(-omega * dt), which stays stable for any step length.
  const float omega = 2.0f / dampTime;
  // From 0 towards 1 with dampTime 0.1 and deltaTime 0.05: omega is 20, x is 1, decay about 0.368
  // and push -1, giving a value near 0.26 and a velocity near 7.4.
  const float x = omega * deltaTime;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float offset = p.value - value;
  const float push = (p.velocity + omega * offset) * deltaTime;
  p.velocity = (p.velocity - omega * push) * decay;
  p.value = value + (offset + push) * decay;
}

void AnimParams::setBool(std::string_view name, bool value) {
  for (BoolParam& p : bools_) {
    if (p.name == name) {
      p.value = value;
      return;
    }
  }
  bools_.push_back({std::string(name), value});
}

}  // namespace mz::platform
