// Non-owning references to scene objects and their components that know when the target is gone.
#pragma once

#include <cstdint>

namespace mz::platform {

class World;
class SceneObject;

// An object's slot index plus the slot's generation; destroying the object bumps the generation,
// so every older reference reads as gone. A default reference is gone.
struct ObjectRef {
  World* world = nullptr;
  uint32_t index = 0;
  uint32_t generation = 0;

  SceneObject* get() const;
  bool alive() const { return get() != nullptr; }
  explicit operator bool() const { return alive(); }
  SceneObject* operator->() const { return get(); }
  // Sets the target's own active flag; nothing when it is gone.
  void setActive(bool active) const;
  bool operator==(const ObjectRef&) const = default;
};

// A component on a referenced object. Components live exactly as long as their object.
template <class T>
class CompRef {
 public:
  CompRef() = default;
  CompRef(T* component);  // NOLINT: implicit from a component pointer is the common case

  T* get() const { return object_.get() ? component_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  const ObjectRef& objectRef() const { return object_; }

 private:
  ObjectRef object_;
  T* component_ = nullptr;
};

}  // namespace mz::platform
