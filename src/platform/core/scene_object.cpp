/*
 * Links scene objects into a tree, keeps their transforms and hands new components over to the
 * world. A change of active flag, parent or components ends in World::requestRefresh, which brings
 * the component callbacks in line with what is now shown. Transform setters only mark the object
 * and everything below it dirty, and worldMatrix rebuilds on the next read. A dirty object always
 * has dirty descendants, which lets markWorldDirty stop early.
 */
#include "platform/core/scene_object.h"

#include <algorithm>

#include "platform/core/world.h"

namespace mz::platform {

SceneObject::SceneObject(World& world, std::string name, uint32_t index, uint32_t generation)
    : world_(&world), name_(std::move(name)), index_(index), generation_(generation) {}

SceneObject::~SceneObject() = default;

void SceneObject::setActive(bool active) {
  if (active_ == active) return;
  active_ = active;
  world_->requestRefresh(*this);
}

bool SceneObject::isShown() const {
  for (const SceneObject* o = this; o; o = o->parent_) {
    if (!o->active_) return false;
  }
  // The parents' destroyed flags need no look, since World::destroyTree marks the whole subtree.
  return !destroyed_;
}

void SceneObject::setParent(SceneObject* parent, bool keepWorldPose) {
  if (parent == parent_ || parent == this) return;
  // Read before the links change, because both values come through the old parent. Scale is not
  // carried over: even with keepWorldPose the local scale stays, and the size in the world follows
  // the new parent.
  const glm::vec3 position = worldPosition();
  const glm::quat rotation = worldRotation();
  if (parent_) {
    parent_->removeChild(this);
  } else {
    world_->removeRoot(*this);
  }
  parent_ = parent;
  if (parent_) {
    parent_->children_.push_back(this);
  } else {
    world_->addRoot(*this);
  }
  markWorldDirty();
  if (keepWorldPose) {
    setWorldPosition(position);
    setWorldRotation(rotation);
  }
  world_->requestRefresh(*this);
}

void SceneObject::removeChild(SceneObject* child) { std::erase(children_, child); }

SceneObject* SceneObject::findChild(std::string_view name) const {
  for (SceneObject* child : children_) {
    if (child->name_ == name) return child;
  }
  return nullptr;
}

SceneObject* SceneObject::findDescendant(std::string_view name) const {
  for (SceneObject* child : children_) {
    if (child->name_ == name) return child;
    if (SceneObject* found = child->findDescendant(name)) return found;
  }
  return nullptr;
}

void SceneObject::setLocalPosition(const glm::vec3& position) {
  local_.position = position;
  markWorldDirty();
}

void SceneObject::setLocalRotation(const glm::quat& rotation) {
  local_.rotation = rotation;
  markWorldDirty();
}

void SceneObject::setLocalScale(const glm::vec3& scale) {
  local_.scale = scale;
  markWorldDirty();
}

void SceneObject::markWorldDirty() const {
  if (worldDirty_) return;  // children were marked when this one was
  worldDirty_ = true;
  for (const SceneObject* child : children_) child->markWorldDirty();
}

const glm::mat4& SceneObject::worldMatrix() const {
  if (worldDirty_) {
    world_matrix_ = parent_ ? parent_->worldMatrix() * local_.matrix() : local_.matrix();
    worldDirty_ = false;
  }
  return world_matrix_;
}

glm::quat SceneObject::worldRotation() const {
  // Built from the local rotations up the tree, not from the cached matrix, whose columns also
  // hold scale.
  return parent_ ? parent_->worldRotation() * local_.rotation : local_.rotation;
}

void SceneObject::setWorldPosition(const glm::vec3& position) {
  // The parent's inverse undoes its move, turn and scale: under an unturned parent at x = 10 with
  // scale 2, world x = 14 becomes local x = 2.
  setLocalPosition(parent_ ? glm::vec3(glm::inverse(parent_->worldMatrix()) * glm::vec4(position, 1.0f)) : position);
}

void SceneObject::setWorldRotation(const glm::quat& rotation) {
  setLocalRotation(parent_ ? glm::inverse(parent_->worldRotation()) * rotation : rotation);
}

glm::vec3 SceneObject::forward() const { return worldRotation() * glm::vec3(0, 0, 1); }
glm::vec3 SceneObject::right() const { return worldRotation() * glm::vec3(1, 0, 0); }
glm::vec3 SceneObject::up() const { return worldRotation() * glm::vec3(0, 1, 0); }

Component* SceneObject::findComponentByTypeName(std::string_view typeName) const {
  for (const auto& c : components_) {
    if (c->typeName() == typeName) return c.get();
  }
  return nullptr;
}

void SceneObject::attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  // The owner is set first because world() goes through it, and the refresh below may run onCreate
  // before attach returns.
  c.object_ = this;
  components_.push_back(std::move(component));
  c.bindActions(c.actions_);
  if (c.receivesSteps_) world_->registerBehaviour(c);
  world_->requestRefresh(*this);
}

}  // namespace mz::platform
