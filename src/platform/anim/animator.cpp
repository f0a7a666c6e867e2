/*
 * Plays one named state at a time and writes its motion to scene objects. Binding maps the
 * channels of the states to a shared list of object properties, each with the rest value it had
 * before animation. Each advance() runs the transitions, moves the time, evaluates the goal pose,
 * blends it with the pose held when a fade began, writes what changed and hands out root motion
 * last. Time is counted in cycles, not seconds, so a cycle whose length depends on parameters can
 * change without a jump in phase.
 */
#include "platform/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/animation_system.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace mz::platform {
namespace {

// Packs any property into a vec4 so bindings can store and blend them alike; opacity uses only x,
// and writeProperty() unpacks the same layout.
glm::vec4 readProperty(const SceneObject& object, AnimProperty property) {
  switch (property) {
    case AnimProperty::Position:
      return glm::vec4(object.localPosition(), 0.0f);
    case AnimProperty::Rotation:
      return toVec4(object.localRotation());
    case AnimProperty::Scale:
      return glm::vec4(object.localScale(), 0.0f);
    case AnimProperty::Opacity:
      return glm::vec4(object.opacity(), 0.0f, 0.0f, 0.0f);
  }
  return glm::vec4(0.0f);
}

void writeProperty(SceneObject& object, AnimProperty property, const glm::vec4& value) {
  switch (property) {
    case AnimProperty::Position:
      object.setLocalPosition(glm::vec3(value));
      break;
    case AnimProperty::Rotation:
      object.setLocalRotation(toQuat(value));
      break;
    case AnimProperty::Scale:
      object.setLocalScale(glm::vec3(value));
      break;
    case AnimProperty::Opacity:
      object.setOpacity(value.x);
      break;
  }
}

// Relative channels build on the rest value: a rest scale of 2 with a sample of 1.5 gives 3, and a
// relative rotation is applied in the rest pose's own frame. Other channels replace it.
glm::vec4 compose(const glm::vec4& rest, const glm::vec4& value, const ChannelSpec& channel) {
  if (!channel.relative) return value;
  switch (channel.property) {
    case AnimProperty::Position:
      return rest + value;
    case AnimProperty::Rotation:
      return toVec4(toQuat(rest) * toQuat(value));
    case AnimProperty::Scale:
      return rest * value;
    case AnimProperty::Opacity:
      return rest * value.x;
  }
  return value;
}

glm::vec4 blend(const glm::vec4& from, const glm::vec4& to, float weight, AnimProperty property) {
  // Mixing quaternion components would not keep unit length or an even turning speed, so rotations
  // use slerp.
  if (property == AnimProperty::Rotation) return toVec4(glm::slerp(toQuat(from), toQuat(to), weight));
  return glm::mix(from, to, weight);
}

}  // namespace

Animator::Animator() { setReceivesSteps(false); }

void Animator::addState(std::string name, std::shared_ptr<const Motion> motion) {
  if (!motion) {
    logWarning("Animator state \"" + name + "\" has no motion; ignored");
    return;
  }
  const int existing = findState(name);
  if (existing >= 0) {
    // Replacing the motion in place keeps the state's index, so `current_` stays valid.
    states_[existing].motion = std::move(motion);
  } else {
    states_.push_back({std::move(name), std::move(motion)});
  }
  // The channels may differ now; the next advance() rebinds.
  bindings_.bound = false;
}

bool Animator::hasState(std::string_view name) const { return findState(name) >= 0; }

void Animator::addTransition(AnimTransition transition) { transitions_.push_back(std::move(transition)); }

int Animator::findState(std::string_view name) const {
  for (size_t i = 0; i < states_.size(); ++i) {
    if (states_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// Warns once per name, as callers may ask for the same missing state every frame.
void Animator::reportUnknown(std::string_view name) {
  if (std::find(reportedUnknown_.begin(), reportedUnknown_.end(), name) != reportedUnknown_.end()) return;
  reportedUnknown_.emplace_back(name);
  logWarning("Animator on " + object().name() + " has no state \"" + std::string(name) + "\"");
}

// Cuts to the state without a fade, but objects move only at the next advance(). An unknown name
// leaves the running state alone, and a negative or non-finite start time becomes 0.
void Animator::play(std::string_view state, float normalisedTime) {
  const int index = findState(state);
  if (index < 0) return reportUnknown(state);
  current_ = index;
  time_ = std::isfinite(normalisedTime) ? std::max(0.0f, normalisedTime) : 0.0f;
  fadeSeconds_ = 0.0f;
}

void Animator::crossFade(std::string_view state, float seconds) {
  const int index = findState(state);
  if (index < 0) return reportUnknown(state);
  current_ = index;
  time_ = 0.0;
  // Before the first bind there is no recorded pose to fade from, so the state starts at full
  // weight.
  fadeSeconds_ = bindings_.bound && std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
  fadeElapsed_ = 0.0f;
  // Starting from the last written values lets a fade interrupted halfway continue from the
  // blended pose instead of jumping.
  for (Binding& b : bindings_.list) b.from = b.hasWritten ? b.written : b.rest;
}

bool Animator::isInState(std::string_view name) const { return current_ >= 0 && states_[current_].name == name; }

const std::string& Animator::currentStateName() const {
  static const std::string kNone;
  return current_ >= 0 ? states_[current_].name : kNone;
}

float Animator::normalisedTime() const {
  if (current_ < 0) return 0.0f;
  if (!states_[current_].motion->loops()) return static_cast<float>(std::min(time_, 1.0));
  // A looping time of 2.25 reads as 0.25, while a motion that does not loop stays at 1 once
  // finished.
  return static_cast<float>(time_ - std::floor(time_));
}

// Negative speeds become 0, which holds the pose; non-finite ones become 1.
void Animator::setSpeed(float speed) { speed_ = std::isfinite(speed) ? std::max(0.0f, speed) : 1.0f; }

void Animator::onEnabled() {
  if (AnimationSystem* system = animationOf(world())) system->add(*this);
  // Runs on each enabling, so a default state restarts from its beginning.
  if (!defaultState_.empty()) play(defaultState_);
}

void Animator::onDisabled() {
  if (AnimationSystem* system = animationOf(world())) system->remove(*this);
}

// Returns the binding's index. Channels of different states that drive the same property of the
// same object share one binding, which is what lets a fade run between them.
uint16_t Animator::bindChannel(const ChannelSpec& channel, const std::vector<Binding>& previous,
                               const std::string& state) {
  SceneObject* target = channel.target.empty() ? &object() : object().findDescendant(channel.target);
  if (!target) {
    logWarning("Animator on " + object().name() + ", state \"" + state + "\": no object named \"" + channel.target +
               "\"");
    // evaluate() skips this marker. The name is not looked up again until the next bind.
    return Bindings::kNone;
  }
  const ObjectRef ref = target->ref();
  std::vector<Binding>& list = bindings_.list;
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].object == ref && list[i].property == channel.property) return static_cast<uint16_t>(i);
  }
  // A rebind after new states keeps the rest pose of what was already animated.
  Binding binding{ref, channel.property, target == &object(), readProperty(*target, channel.property)};
  // Reading the object again would take its animated pose as the rest pose, and relative channels
  // would then add their offset twice.
  for (const Binding& old : previous) {
    if (old.object == ref && old.property == channel.property) binding = old;
  }
  binding.from = binding.goal = binding.hasWritten ? binding.written : binding.rest;
  list.push_back(binding);
  return static_cast<uint16_t>(list.size() - 1);
}

void Animator::bind() {
  std::vector<Binding> previous = std::move(bindings_.list);
  bindings_.list.clear();
  // The inner lists run parallel to each motion's channels, so a motion must go on reporting the
  // same channels in the same order after binding.
  bindings_.perState.assign(states_.size(), {});
  size_t widest = 0;
  for (size_t s = 0; s < states_.size(); ++s) {
    const std::vector<ChannelSpec>& channels = states_[s].motion->channels();
    widest = std::max(widest, channels.size());
    for (const ChannelSpec& channel : channels) {
      bindings_.perState[s].push_back(bindChannel(channel, previous, states_[s].name));
    }
  }
  // Sized for the state with the most channels, so sampling needs no allocation.
  bindings_.scratch.assign(widest, glm::vec4(0.0f));
  bindings_.bound = true;
}

// The first match in the order added wins, at most one per advance. An empty `from` matches any
// state, and also an animator that has none yet. Skipping the state already playing keeps a
// parameter that stays set from restarting its fade every frame.
void Animator::runTransitions() {
  for (const AnimTransition& t : transitions_) {
    if (isInState(t.to)) continue;
    if (!t.from.empty() && !isInState(t.from)) continue;
    if (params_.getBool(t.parameter) != t.value) continue;
    crossFade(t.to, t.blendSeconds);
    return;
  }
}

void Animator::advance(float gameSeconds, float realSeconds) {
  if (!bindings_.bound) bind();
  runTransitions();
  if (current_ < 0) return;
  const float elapsed = std::max(0.0f, updateMode_ == AnimatorUpdateMode::RealTime ? realSeconds : gameSeconds);
  const State& state = states_[current_];
  // Taken after the transitions, so both ends of the root motion interval belong to the same
  // state.
  const double previousTime = time_;
  const float scaled = elapsed * speed_;
  if (scaled > 0.0f) {
    // The lower limit prevents division by zero. With a 2 s cycle at speed 1, a frame of 0.02 s
    // adds 0.01.
    const float cycle = std::max(state.motion->cycleSeconds(params_), 1e-4f);
    time_ += scaled / cycle;
    if (!state.motion->loops()) time_ = std::min(time_, 1.0);
  }
  evaluate(state);
  float weight = 1.0f;
  if (fadeSeconds_ > 0.0f) {
    // Fades use time not scaled by the speed, so they finish even at speed 0. After 0.05 s of a
    // 0.2 s fade the weight is 0.25.
    fadeElapsed_ += elapsed;
    weight = std::min(1.0f, fadeElapsed_ / fadeSeconds_);
    if (weight >= 1.0f) fadeSeconds_ = 0.0f;
  }
  writeBindings(weight);
  // A paused clock delivers nothing. This comes last because receivers may switch the state.
  if (applyRootMotion_ && elapsed > 0.0f) {
    deliverRootMotion(state.motion->rootDelta(previousTime, time_, scaled, params_), elapsed);
  }
}

void Animator::evaluate(const State& state) {
  for (Binding& b : bindings_.list) b.goal = b.rest;  // what the state leaves alone returns to rest
  const Motion& motion = *state.motion;
  const std::vector<ChannelSpec>& channels = motion.channels();
  const std::span<glm::vec4> values(bindings_.scratch.data(), channels.size());
  // A motion that does not loop keeps exactly 1 as its last phase; taking the fraction would send
  // it back to 0.
  const float phase = motion.loops() ? static_cast<float>(time_ - std::floor(time_)) : static_cast<float>(time_);
  motion.sample(phase, params_, values);
  const std::vector<uint16_t>& map = bindings_.perState[current_];
  for (size_t i = 0; i < channels.size(); ++i) {
    if (map[i] == Bindings::kNone) continue;
    Binding& b = bindings_.list[map[i]];
    b.goal = compose(b.rest, values[i], channels[i]);
  }
}

// While a fade runs, `from` stays fixed and the goal keeps moving with the new state.
void Animator::writeBindings(float fadeWeight) {
  for (Binding& b : bindings_.list) {
    // With root motion on, the own position belongs to whoever receives the motion.
    if (b.self && b.property == AnimProperty::Position && applyRootMotion_) continue;
    SceneObject* target = b.object.get();
    if (!target) continue;
    const glm::vec4 value = fadeWeight < 1.0f ? blend(b.from, b.goal, fadeWeight, b.property) : b.goal;
    if (b.hasWritten && value == b.written) continue;  // leaves others free to move a held pose
    writeProperty(*target, b.property, value);
    b.written = value;
    b.hasWritten = true;
  }
}

void Animator::deliverRootMotion(const glm::vec3& localDelta, float elapsed) {
  SceneObject& self = object();
  // Motions give the delta in the object's own axes; receivers get it in world axes.
  const glm::vec3 delta = self.worldRotation() * localDelta;
  // Our motions carry no root rotation: the character turns itself.
  const glm::quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
  // Goes by index and reads the size again on each pass, since a receiver may add or remove
  // components.
  for (size_t i = 0; i < self.components().size(); ++i) {
    Component& c = *self.components()[i];
    if (&c != this && c.isActiveAndEnabled()) c.onRootMotion(delta, rotation, elapsed);
  }
}

}  // namespace mz::platform
