// The animation controller of one object: named states, each playing a motion (a keyframe clip or
// a procedural one), parameters, bool-driven transitions and root motion. The animation system
// advances every animator that is enabled with its object shown, once a frame.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/anim_params.h"
#include "platform/anim/motion.h"
#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace mz::platform {

enum class AnimatorUpdateMode {
  GameTime,  // stands still at time scale 0 (the default)
  RealTime,  // runs on while the game is paused: interface panels
};

// Switches to `to` while the bool parameter `parameter` reads `value`.
struct AnimTransition {
  std::string from;  // empty: from any other state
  std::string to;
  std::string parameter;
  bool value = true;
  float blendSeconds = 0.15f;  // cross-fade from the pose at the switch
};

class Animator : public ComponentOf<Animator> {
 public:
  static constexpr std::string_view kTypeName = "Animator";

  Animator();

  // Set-up. A state of an existing name replaces its motion.
  void addState(std::string name, std::shared_ptr<const Motion> motion);
  bool hasState(std::string_view name) const;
  // Transitions are tested in the order added, once per update; the first that applies switches.
  void addTransition(AnimTransition transition);
  // Played from its start each time the animator becomes enabled with its object shown (a panel's
  // entry); without one, an animator keeps its state across being hidden.
  void setDefaultState(std::string name) { defaultState_ = std::move(name); }

  // Starts a state at once at `normalisedTime`; an unknown name is logged once and changes nothing.
  void play(std::string_view state, float normalisedTime = 0.0f);
  // Starts a state from its beginning, blending from the current pose over `seconds`.
  void crossFade(std::string_view state, float seconds);
  bool isInState(std::string_view name) const;
  // Empty before any state played.
  const std::string& currentStateName() const;
  // Of the current state: 0 at its start, 1 at its end (a finished one-shot holds 1; a loop wraps).
  float normalisedTime() const;

  // Playback speed; 1 is as authored, 0 holds the pose.
  float speed() const { return speed_; }
  void setSpeed(float speed);
  AnimatorUpdateMode updateMode() const { return updateMode_; }
  void setUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }
  // When on, the states' displacement goes to onRootMotion() of the object's components instead
  // of moving the object.
  bool applyRootMotion() const { return applyRootMotion_; }
  void setApplyRootMotion(bool apply) { applyRootMotion_ = apply; }

  float getFloat(std::string_view name) const { return params_.getFloat(name); }
  bool getBool(std::string_view name) const { return params_.getBool(name); }
  void setFloat(std::string_view name, float value) { params_.setFloat(name, value); }
  void setFloat(std::string_view name, float value, float dampTime, float deltaTime) {
    params_.setFloat(name, value, dampTime, deltaTime);
  }
  void setBool(std::string_view name, bool value) { params_.setBool(name, value); }

  // One update, called by the animation system with the frame's game and real seconds.
  void advance(float gameSeconds, float realSeconds);

  void onEnabled() override;
  void onDisabled() override;

 private:
  struct State {
    std::string name;
    std::shared_ptr<const Motion> motion;
  };
  struct Binding {
    ObjectRef object;
    AnimProperty property;
    bool self;
    glm::vec4 rest;     // the property when first animated
    glm::vec4 goal;     // what this update aims at
    glm::vec4 from;     // the pose a cross-fade starts from
    glm::vec4 written;  // last value written
    bool hasWritten = false;
  };
  // Object bindings of the states' channels; a copy of the animator binds to its own objects.
  struct Bindings {
    Bindings() = default;
    Bindings(const Bindings&) {}
    Bindings& operator=(const Bindings&) = delete;
    static constexpr uint16_t kNone = 0xFFFF;
    std::vector<Binding> list;
    std::vector<std::vector<uint16_t>> perState;  // channel of a state -> binding
    std::vector<glm::vec4> scratch;               // one sample of a motion
    bool bound = false;
  };

  int findState(std::string_view name) const;
  void bind();
  uint16_t bindChannel(const ChannelSpec& channel, const std::vector<Binding>& previous, const std::string& state);
  void runTransitions();
  void evaluate(const State& state);
  void writeBindings(float fadeWeight);
  void deliverRootMotion(const glm::vec3& localDelta, float elapsed);
  void reportUnknown(std::string_view name);

  std::vector<State> states_;
  std::vector<AnimTransition> transitions_;
  std::string defaultState_;
  AnimParams params_;
  int current_ = -1;
  double time_ = 0.0;  // normalised, unwrapped
  float fadeSeconds_ = 0.0f;
  float fadeElapsed_ = 0.0f;
  float speed_ = 1.0f;
  AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::GameTime;
  bool applyRootMotion_ = false;
  std::vector<std::string> reportedUnknown_;
  Bindings bindings_;
};

// Plays `state` on the animator when it is still there (a panel's controller gone with its panel
// plays nothing).
inline void playState(const CompRef<Animator>& animator, std::string_view state, float normalisedTime = 0.0f) {
  if (Animator* a = animator.get()) a->play(state, normalisedTime);
}

}  // namespace mz::platform
