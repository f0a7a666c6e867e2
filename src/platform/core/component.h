// Base of every behaviour and data piece attached to a scene object.
//
// Lifecycle, in the order the world calls it (see docs/engine.md):
//   onCreate     once, the first time the object is shown (whether or not the component is enabled)
//   onEnabled    each time the component becomes enabled with its object shown
//   onStart      once, before the first physics or frame step, in the first frame it is enabled and shown
//   onPhysicsStep / onFrame / onLateFrame   while enabled and shown
//   onDisabled   each time it stops being enabled and shown (also just before destruction)
//   onDestroyed  when its object is destroyed
// A component on a hidden object gets no steps and no trigger reports.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string_view>

#include "platform/core/actions.h"
#include "platform/core/timers.h"

namespace mz::platform {

class EngineServices;
class SceneObject;
class World;

class Component {
 public:
  Component() = default;
  Component(const Component& other);  // copies settings, not lifecycle state or the owner
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  // The class name that scripts and finds use ("PauseMenuControl").
  virtual std::string_view typeName() const = 0;
  virtual std::unique_ptr<Component> clone() const = 0;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // Enabled, with its object shown: the state in which it gets steps.
  bool isActiveAndEnabled() const { return live_; }
  bool hasStarted() const { return started_; }

  SceneObject& object() const { return *object_; }
  World& world() const;
  EngineServices& engine() const;
  ActionTable& actions() { return actions_; }
  const ActionTable& actions() const { return actions_; }

  // Registers the component's named operations; called once when it is attached (also to a copy).
  virtual void bindActions(ActionTable& /*actions*/) {}

  // Runs `callback` after `seconds` of the given kind of time; dropped if this object is destroyed.
  void after(TimeKind kind, double seconds, TimerQueue::Callback callback);

  // Whether the world visits this component every step; renderers, colliders and other pure data
  // components turn it off so that thousands of wall pieces cost nothing per frame.
  bool receivesSteps() const { return receivesSteps_; }

  virtual void onCreate() {}
  virtual void onEnabled() {}
  virtual void onStart() {}
  virtual void onPhysicsStep() {}
  virtual void onFrame() {}
  virtual void onLateFrame() {}
  virtual void onDisabled() {}
  virtual void onDestroyed() {}
  // `other` is the collider's object that entered or left this object's trigger volume, or the
  // trigger volume this object's collider entered or left.
  virtual void onTriggerEntered(SceneObject& /*other*/) {}
  virtual void onTriggerExited(SceneObject& /*other*/) {}
  virtual void onAppPause(bool /*paused*/) {}
  virtual void onAppFocus(bool /*focused*/) {}
  // The animation system's root motion of one update: displacement and rotation change in world space.
  virtual void onRootMotion(const glm::vec3& /*delta*/, const glm::quat& /*rotation*/, float /*elapsed*/) {}

 protected:
  void setReceivesSteps(bool receives) { receivesSteps_ = receives; }

 private:
  friend class World;
  friend class SceneObject;

  SceneObject* object_ = nullptr;
  ActionTable actions_;
  bool enabled_ = true;
  bool receivesSteps_ = true;
  bool created_ = false;
  bool started_ = false;
  bool live_ = false;  // enabled and shown, as last notified
};

// Gives a component class its type name and copy-based cloning:
//   class PauseMenuControl : public ComponentOf<PauseMenuControl> {
//    public: static constexpr std::string_view kTypeName = "PauseMenuControl"; ... };
// `Base` is an intermediate component class that a family shares (the colliders' `Collider`).
template <class T, class Base = Component>
class ComponentOf : public Base {
 public:
  std::string_view typeName() const override { return T::kTypeName; }
  std::unique_ptr<Component> clone() const override { return std::make_unique<T>(static_cast<const T&>(*this)); }
};

}  // namespace mz::platform
