/*
 * Owns the scene objects and drives their components' callbacks. Objects live in numbered slots,
 * and an ObjectRef finds one by slot and generation. Creating, attaching, showing or hiding leads
 * to requestRefresh, which runs onCreate, onEnabled and onDisabled at once or, during a build,
 * when the outermost endBuild comes. runStarts has to run before a component gets its steps.
 * Destroying ends an object's refs immediately, but its memory stays until flushDestroyed, so
 * pointers in running loops remain valid.
 */
#include "platform/core/world.h"

#include <algorithm>

namespace mz::platform {

SceneObject* ObjectRef::get() const { return world ? world->resolve(*this) : nullptr; }

void ObjectRef::setActive(bool active) const {
  if (SceneObject* object = get()) object->setActive(active);
}

// Only these two settings are copied. The owner and the created, live and started flags are left
// out, so a clone can be attached to a new object and go through its own lifecycle.
Component::Component(const Component& other) : enabled_(other.enabled_), receivesSteps_(other.receivesSteps_) {}

World& Component::world() const { return object_->world(); }
EngineServices& Component::engine() const { return *object_->world().engine(); }

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!object_) return;
  World& w = object_->world();
  if (w.building()) {
    w.requestRefresh(*object_);
  } else {
    w.refreshComponent(*this, object_->isShown());
  }
}

void Component::after(TimeKind kind, double seconds, TimerQueue::Callback callback) {
  // The object owns the timer, so switching off this component does not cancel it.
  world().timers().schedule(object_->ref(), kind, seconds, std::move(callback));
}

World::World(EngineServices* engine, TimerQueue* timers) : engine_(engine), timers_(timers) {}

World::~World() { destroyAll(); }

void World::destroyAll() {
  for (SceneObject* root : std::vector<SceneObject*>(roots_)) destroy(*root);
  surviving_.clear();
  flushDestroyed();
}

SceneObject& World::allocate(std::string name) {
  uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& slot = slots_[index];
  slot.object = std::make_unique<SceneObject>(*this, std::move(name), index, slot.generation);
  ++liveCount_;
  return *slot.object;
}

SceneObject& World::create(std::string name, SceneObject* parent) {
  SceneObject& object = allocate(std::move(name));
  if (parent) {
    object.parent_ = parent;
    parent->children_.push_back(&object);
  } else {
    addRoot(object);
  }
  requestRefresh(object);
  return object;
}

SceneObject& World::cloneTree(const SceneObject& original, SceneObject* parent) {
  SceneObject& copy = create(original.name_, parent);
  copy.tag_ = original.tag_;
  copy.active_ = original.active_;
  copy.local_ = original.local_;
  copy.opacity_ = original.opacity_;
  for (const auto& component : original.components_) copy.attach(component->clone());
  for (const SceneObject* child : original.children_) cloneTree(*child, &copy);
  return copy;
}

SceneObject& World::instantiate(const SceneObject& original, const glm::vec3& position, const glm::quat& rotation,
                                SceneObject* parent) {
  // The build holds back the callbacks, so onCreate and onEnabled see the full tree at its final
  // position and rotation, not a half-made copy. Inside an outer build they wait for that one to
  // end.
  beginBuild();
  SceneObject& copy = cloneTree(original, parent);
  copy.setWorldPosition(position);
  copy.setWorldRotation(rotation);
  endBuild();
  return copy;
}

// Children go before their parent, and within an object the onDisabled calls precede the first
// onDestroyed. These callbacks can still find the object through its ref, because the generation
// moves on only after them.
void World::destroyTree(SceneObject& object) {
  for (SceneObject* child : std::vector<SceneObject*>(object.children_)) {
    if (!child->destroyed_) destroyTree(*child);  // a batch may have taken it already
  }
  for (auto& component : object.components_) {
    if (component->live_) {
      component->live_ = false;
      component->onDisabled();
    }
  }
  for (auto& component : object.components_) component->onDestroyed();
  object.destroyed_ = true;
  ++slots_[object.index_].generation;
  --liveCount_;
  destroyed_.push_back(&object);
}

void World::destroy(SceneObject& object) {
  if (object.destroyed_) return;
  destroyTree(object);
  // Only the top of the tree is unlinked; the objects below stay in the lists of parents that die
  // with them.
  if (object.parent_) {
    object.parent_->removeChild(&object);
  } else {
    removeRoot(object);
  }
  behavioursHaveGaps_ = true;
}

// Each affected child list is swept once at the end: 100 children of one parent cost one pass over
// its list instead of 100. Null entries, repeats and objects already destroyed along with a listed
// parent are skipped.
void World::destroy(std::span<SceneObject* const> objects) {
  std::vector<SceneObject*> parents;
  bool rootsChanged = false;
  for (SceneObject* object : objects) {
    if (!object || object->destroyed_) continue;
    destroyTree(*object);
    if (object->parent_) {
      parents.push_back(object->parent_);
    } else {
      rootsChanged = true;
    }
  }
  std::sort(parents.begin(), parents.end());
  parents.erase(std::unique(parents.begin(), parents.end()), parents.end());
  const auto gone = [](const SceneObject* o) { return o->destroyed_; };
  for (SceneObject* parent : parents) std::erase_if(parent->children_, gone);
  if (rootsChanged) std::erase_if(roots_, gone);
  behavioursHaveGaps_ = true;
}

void World::destroyAllExceptSurviving() {
  for (SceneObject* root : std::vector<SceneObject*>(roots_)) {
    if (!isSurviving(*root)) destroy(*root);
  }
}

// Not to be called from within a step: forEachStarted indexes behaviours_ up to a count taken
// beforehand, while this shortens the list and frees components.
void World::flushDestroyed() {
  // Must come before the objects are freed, since the test reads each component's object.
  if (behavioursHaveGaps_) {
    std::erase_if(behaviours_, [](const Component* c) { return c->object_->destroyed_; });
    behavioursHaveGaps_ = false;
  }
  for (SceneObject* object : destroyed_) {
    freeSlots_.push_back(object->index_);
    slots_[object->index_].object.reset();
  }
  destroyed_.clear();
}

void World::setSurviving(SceneObject& root, bool surviving) {
  std::erase_if(surviving_, [&](const ObjectRef& r) { return r == root.ref() || !r.alive(); });
  if (surviving) surviving_.push_back(root.ref());
}

bool World::isSurviving(const SceneObject& root) const {
  return std::find(surviving_.begin(), surviving_.end(), root.ref()) != surviving_.end();
}

SceneObject* World::resolve(const ObjectRef& ref) const {
  if (ref.index >= slots_.size()) return nullptr;
  const Slot& slot = slots_[ref.index];
  // destroyTree raises the slot's number, so a ref to slot 5 at generation 3 fails once that
  // object is destroyed, even after a new one takes the slot as generation 4.
  if (slot.generation != ref.generation || !slot.object) return nullptr;
  return slot.object.get();
}

SceneObject* World::find(std::string_view name) const {
  for (SceneObject* root : roots_) {
    if (root->name_ == name) return root;
    if (SceneObject* found = root->findDescendant(name)) return found;
  }
  return nullptr;
}

namespace {
Component* findTypeInTree(const SceneObject& object, std::string_view typeName) {
  if (Component* c = object.findComponentByTypeName(typeName)) return c;
  for (const SceneObject* child : object.children()) {
    if (Component* c = findTypeInTree(*child, typeName)) return c;
  }
  return nullptr;
}
}  // namespace

Component* World::findComponentByTypeName(std::string_view typeName) const {
  for (const SceneObject* root : roots_) {
    if (Component* c = findTypeInTree(*root, typeName)) return c;
  }
  return nullptr;
}

void World::addRoot(SceneObject& object) { roots_.push_back(&object); }
void World::removeRoot(SceneObject& object) { std::erase(roots_, &object); }

void World::registerBehaviour(Component& component) { behaviours_.push_back(&component); }

void World::requestRefresh(SceneObject& object) {
  if (building_ > 0) {
    pendingRefresh_.push_back(object.ref());
    return;
  }
  ++refreshPass_;
  refreshActivation(object);
}

void World::endBuild() {
  if (--building_ > 0) return;
  ++refreshPass_;
  // Parents come before their children here, so one pass over a subtree covers them.
  for (size_t i = 0; i < pendingRefresh_.size(); ++i) {
    // A callback may run a build of its own; its endBuild then works through this whole list and
    // clears it, which also ends this loop.
    if (SceneObject* object = resolve(pendingRefresh_[i])) refreshActivation(*object);
  }
  pendingRefresh_.clear();
}

void World::refreshActivation(SceneObject& object) {
  // The pass number keeps one pass from visiting an object twice, for instance when both a parent
  // and its child are pending.
  if (object.refreshPass_ == refreshPass_ || object.destroyed_) return;
  object.refreshPass_ = refreshPass_;
  const bool shown = object.isShown();
  for (size_t i = 0; i < object.components_.size() && !object.destroyed_; ++i) {
    refreshComponent(*object.components_[i], shown);
  }
  if (object.destroyed_) return;
  for (SceneObject* child : std::vector<SceneObject*>(object.children_)) {
    if (!child->destroyed_) refreshActivation(*child);
  }
}

// onCreate runs once, the first time the object is shown, even for a disabled component; onEnabled
// also needs the component's own flag. Each flag is set before its callback, so a nested refresh
// does not repeat the call.
void World::refreshComponent(Component& component, bool shown) {
  SceneObject& object = *component.object_;
  if (shown && !component.created_) {
    component.created_ = true;
    component.onCreate();
  }
  // Worked out after onCreate, which may have disabled the component or destroyed the object.
  const bool live = shown && component.enabled_ && !object.destroyed_;
  if (live && !component.live_) {
    component.live_ = true;
    component.onEnabled();
  } else if (!live && component.live_) {
    component.live_ = false;
    component.onDisabled();
  }
}

void World::runStarts() {
  // The size is read anew each turn, so a component added by an onStart can start in the same
  // call; those not live yet wait for a later one.
  for (size_t i = 0; i < behaviours_.size(); ++i) {
    Component* c = behaviours_[i];
    if (c->live_ && !c->started_) {
      c->started_ = true;
      c->onStart();
    }
  }
}

namespace {
// Components added during a step get their first step in the next frame.
template <class Fn>
void forEachStarted(const std::vector<Component*>& behaviours, Fn&& fn) {
  const size_t count = behaviours.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = behaviours[i];
    if (c->isActiveAndEnabled() && c->hasStarted()) fn(*c);
  }
}
}  // namespace

void World::runPhysicsSteps() {
  forEachStarted(behaviours_, [](Component& c) { c.onPhysicsStep(); });
}
void World::runFrameSteps() {
  forEachStarted(behaviours_, [](Component& c) { c.onFrame(); });
}
void World::runLateFrameSteps() {
  forEachStarted(behaviours_, [](Component& c) { c.onLateFrame(); });
}
void World::dispatchAppPause(bool paused) {
  forEachStarted(behaviours_, [paused](Component& c) { c.onAppPause(paused); });
}
void World::dispatchAppFocus(bool focused) {
  forEachStarted(behaviours_, [focused](Component& c) { c.onAppFocus(focused); });
}

namespace {
template <class Fn>
void notifyLive(SceneObject& object, Fn&& fn) {
  for (size_t i = 0; i < object.components().size(); ++i) {
    Component& c = *object.components()[i];
    if (c.isActiveAndEnabled()) fn(c);
  }
}
}  // namespace

void World::dispatchTriggerEntered(SceneObject& trigger, SceneObject& other) {
  // Handlers on the trigger's side may destroy the other object, and this ref shows it before the
  // second round.
  ObjectRef otherRef = other.ref();
  notifyLive(trigger, [&](Component& c) { c.onTriggerEntered(other); });
  if (otherRef.alive()) notifyLive(other, [&](Component& c) { c.onTriggerEntered(trigger); });
}

void World::dispatchTriggerExited(SceneObject& trigger, SceneObject& other) {
  ObjectRef otherRef = other.ref();
  notifyLive(trigger, [&](Component& c) { c.onTriggerExited(other); });
  if (otherRef.alive()) notifyLive(other, [&](Component& c) { c.onTriggerExited(trigger); });
}

}  // namespace mz::platform
