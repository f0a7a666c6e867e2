// A named node of the scene tree: tag, own active flag, parent and ordered children, a transform
// and its components. "Shown" means its own flag and all its parents' flags are set.
#pragma once

#include <glm/mat4x4.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"
#include "platform/core/transform.h"

namespace mz::platform {

class SceneObject {
 public:
  SceneObject(World& world, std::string name, uint32_t index, uint32_t generation);
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;
  ~SceneObject();

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }

  bool activeSelf() const { return active_; }
  void setActive(bool active);
  bool isShown() const;
  bool isDestroyed() const { return destroyed_; }

  // Interface opacity of this object alone (panel fades animate it); drawing multiplies it down
  // the tree. 1 is opaque.
  float opacity() const { return opacity_; }
  void setOpacity(float opacity) { opacity_ = opacity; }

  SceneObject* parent() const { return parent_; }
  const std::vector<SceneObject*>& children() const { return children_; }
  // Keeps the local transform unless `keepWorldPose`, which keeps where it stands in the world.
  void setParent(SceneObject* parent, bool keepWorldPose = false);
  SceneObject* findChild(std::string_view name) const;
  // First object of that name below this one, depth first, hidden ones included.
  SceneObject* findDescendant(std::string_view name) const;

  // Local transform.
  const Transform& local() const { return local_; }
  void setLocalPosition(const glm::vec3& position);
  void setLocalRotation(const glm::quat& rotation);
  void setLocalScale(const glm::vec3& scale);
  const glm::vec3& localPosition() const { return local_.position; }
  const glm::quat& localRotation() const { return local_.rotation; }
  const glm::vec3& localScale() const { return local_.scale; }

  // World transform (cached; recomputed after a change of this object or a parent).
  const glm::mat4& worldMatrix() const;
  glm::vec3 worldPosition() const { return glm::vec3(worldMatrix()[3]); }
  glm::quat worldRotation() const;
  void setWorldPosition(const glm::vec3& position);
  void setWorldRotation(const glm::quat& rotation);
  glm::vec3 forward() const;  // world +z of this object
  glm::vec3 right() const;    // world +x
  glm::vec3 up() const;       // world +y

  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    attach(std::move(component));
    return ref;
  }
  template <class T>
  T* getComponent() const {
    for (const auto& c : components_) {
      if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
    }
    return nullptr;
  }
  // On this object or its nearest parent that has one.
  template <class T>
  T* findComponentInParents() const {
    for (const SceneObject* o = this; o; o = o->parent_) {
      if (T* found = o->getComponent<T>()) return found;
    }
    return nullptr;
  }
  // The first among this object and its descendants, depth first, hidden ones included.
  template <class T>
  T* findComponentInChildren() const {
    if (T* found = getComponent<T>()) return found;
    for (const SceneObject* child : children_) {
      if (T* found = child->findComponentInChildren<T>()) return found;
    }
    return nullptr;
  }
  Component* findComponentByTypeName(std::string_view typeName) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  ObjectRef ref() const { return ObjectRef{world_, index_, generation_}; }
  World& world() const { return *world_; }

 private:
  friend class World;
  void attach(std::unique_ptr<Component> component);
  void markWorldDirty() const;
  void removeChild(SceneObject* child);

  World* world_;
  std::string name_;
  std::string tag_;
  uint32_t index_;
  uint32_t generation_;
  bool active_ = true;
  bool destroyed_ = false;
  SceneObject* parent_ = nullptr;
  std::vector<SceneObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Transform local_;
  mutable glm::mat4 world_matrix_{1.0f};
  mutable bool worldDirty_ = true;
  uint64_t refreshPass_ = 0;
  float opacity_ = 1.0f;
};

template <class T>
CompRef<T>::CompRef(T* component) : component_(component) {
  if (component) object_ = component->object().ref();
}

}  // namespace mz::platform
