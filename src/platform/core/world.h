// Owns every scene object, hands out generation-checked references, and dispatches the lifecycle.
#pragma once

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/scene_object.h"

namespace mz::platform {

// Platform services that components below the engine reach through their world, so that a
// module such as physics or rendering never needs to link the engine.
enum class ServiceSlot { Renderer, Physics, Audio, Animation, Input, Ui, Count };

class World {
 public:
  explicit World(EngineServices* engine = nullptr, TimerQueue* timers = nullptr);
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  ~World();

  EngineServices* engine() const { return engine_; }
  TimerQueue& timers() const { return *timers_; }

  // Each module offers a typed accessor over its slot, e.g. `PhysicsWorld* physicsOf(World&)`.
  void setService(ServiceSlot slot, void* service) { services_[static_cast<size_t>(slot)] = service; }
  void* service(ServiceSlot slot) const { return services_[static_cast<size_t>(slot)]; }

  // New object, shown, at the parent's origin (or the world origin).
  SceneObject& create(std::string name, SceneObject* parent = nullptr);
  // A copy of `original` with its children and their components, at a world position and rotation.
  SceneObject& instantiate(const SceneObject& original, const glm::vec3& position, const glm::quat& rotation,
                           SceneObject* parent = nullptr);
  // Reads as gone at once (references, finds, the parent's children); memory goes at the end of
  // the frame, so pointers held during the current step stay valid.
  void destroy(SceneObject& object);
  // As destroy() for each, but every parent's children are compacted once, so removing thousands
  // of children of one parent (a carved maze's walls) stays linear. While the batch's
  // onDisabled/onDestroyed hooks run, a parent's children may still list objects of the batch.
  void destroy(std::span<SceneObject* const> objects);
  void destroyAllExceptSurviving();
  // Every object, the surviving ones too, freed at once (the engine's shutdown, while the services
  // that components let go of in their last steps still exist).
  void destroyAll();
  void flushDestroyed();

  // Surviving objects outlive scene loads (the music player, the cloud services).
  void setSurviving(SceneObject& root, bool surviving);
  bool isSurviving(const SceneObject& root) const;

  SceneObject* resolve(const ObjectRef& ref) const;
  const std::vector<SceneObject*>& roots() const { return roots_; }
  // First object of that name, depth first over the roots in order, hidden ones included.
  SceneObject* find(std::string_view name) const;
  template <class T>
  T* findComponent() const {
    for (SceneObject* root : roots_) {
      if (T* found = root->findComponentInChildren<T>()) return found;
    }
    return nullptr;
  }
  Component* findComponentByTypeName(std::string_view typeName) const;

  // While building, activation hooks wait; the outermost end runs them for the new objects.
  void beginBuild() { ++building_; }
  void endBuild();
  bool building() const { return building_ > 0; }

  // Lifecycle dispatch, called by the frame loop.
  void runStarts();
  void runPhysicsSteps();
  void runFrameSteps();
  void runLateFrameSteps();
  void dispatchTriggerEntered(SceneObject& trigger, SceneObject& other);
  void dispatchTriggerExited(SceneObject& trigger, SceneObject& other);
  void dispatchAppPause(bool paused);
  void dispatchAppFocus(bool focused);

  size_t objectCount() const { return liveCount_; }

 private:
  friend class SceneObject;
  friend class Component;

  struct Slot {
    std::unique_ptr<SceneObject> object;
    uint32_t generation = 1;
  };

  SceneObject& allocate(std::string name);
  SceneObject& cloneTree(const SceneObject& original, SceneObject* parent);
  void destroyTree(SceneObject& object);
  void refreshActivation(SceneObject& object);
  void requestRefresh(SceneObject& object);
  void refreshComponent(Component& component, bool shown);
  void registerBehaviour(Component& component);
  void addRoot(SceneObject& object);
  void removeRoot(SceneObject& object);

  EngineServices* engine_;
  TimerQueue* timers_;
  void* services_[static_cast<size_t>(ServiceSlot::Count)] = {};
  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  std::vector<SceneObject*> roots_;
  std::vector<Component*> behaviours_;
  std::vector<ObjectRef> pendingRefresh_;
  uint64_t refreshPass_ = 0;
  std::vector<SceneObject*> destroyed_;
  std::vector<ObjectRef> surviving_;
  size_t liveCount_ = 0;
  int building_ = 0;
  bool behavioursHaveGaps_ = false;
};

}  // namespace mz::platform
