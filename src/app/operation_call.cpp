/*
 * Finds scene objects by path and carries calls and pointer events from outside the frames into
 * the engine. callOperation() and pointerFromOutside() first note the event with the input, then
 * carry it out. replayCall() takes the noted text apart and goes through callOperation() again. A
 * call is noted only once its object, component and operation have been found, so a refused one is
 * not noted.
 */
#include "app/operation_call.h"

#include "platform/engine/engine.h"

namespace mz::app {

using platform::SceneObject;

SceneObject* resolveScenePath(const platform::World& world, std::string_view path) {
  if (!path.starts_with("//") || path.size() == 2) return nullptr;
  size_t pos = 2;
  SceneObject* current = nullptr;
  bool descendant = true;
  // `//A//B/C` is read as A anywhere in the world, B anywhere below it, and C as a direct child of
  // B. pos may equal the size: `//A/` gets one more round, whose empty name refuses the path.
  while (pos <= path.size()) {
    size_t next = path.find('/', pos);
    if (next == std::string_view::npos) next = path.size();
    const std::string_view name = path.substr(pos, next - pos);
    if (name.empty()) return nullptr;
    if (!current) {
      current = world.find(name);
    } else {
      current = descendant ? current->findDescendant(name) : current->findChild(name);
    }
    if (!current) return nullptr;
    if (next == path.size()) break;
    // The separator after this name decides how the next name is searched.
    descendant = path.substr(next).starts_with("//");
    pos = next + (descendant ? 2 : 1);
  }
  return current;
}

std::optional<std::string> callOperation(platform::Engine& engine, std::string_view path, std::string_view type,
                                         std::string_view operation, std::optional<float> value) {
  SceneObject* target = nullptr;
  if (!path.empty()) {
    target = resolveScenePath(engine.world(), path);
    if (!target) return "no object at " + std::string(path);
  }
  platform::Component* component =
      target ? target->findComponentByTypeName(type) : engine.world().findComponentByTypeName(type);
  if (!component) return "no component " + std::string(type) + (target ? " on " + std::string(path) : " in the scene");
  if (!component->actions().has(operation)) return std::string(type) + " has no operation " + std::string(operation);
  // The form that replayCall() splits; an empty path leaves an empty first part.
  const std::string journalled = std::string(path) + '\n' + std::string(type) + '\n' + std::string(operation);
  // Noted before the call runs, so anything the call itself notes comes after it. The flag tells a
  // missing value from a value of 0.
  engine.input().noteOutside(
      {platform::Input::Event::Kind::Call, value.has_value(), 0, 0, {value.value_or(0.0f), 0.0f}}, journalled);
  component->actions().call(operation, value);
  return std::nullopt;
}

void pointerFromOutside(platform::Engine& engine, UiPointerPhase phase, int pointerId, glm::vec2 position) {
  // The phase goes out as its enum number, so changing the values of UiPointerPhase changes what a
  // noted event says.
  engine.input().noteOutside(
      {platform::Input::Event::Kind::UiPointer, false, static_cast<int>(phase), pointerId, position});
  switch (phase) {
    case UiPointerPhase::Down:
      engine.ui().pointerDown(pointerId, position);
      break;
    case UiPointerPhase::Move:
      engine.ui().pointerMove(pointerId, position);
      break;
    case UiPointerPhase::Up:
      engine.ui().pointerUp(pointerId, position);
      break;
  }
}

void replayCall(platform::Engine& engine, std::string_view journalled, std::optional<float> value) {
  const size_t first = journalled.find('\n');
  // `//A\nT\nOp` gives first 3 and second 5, hence path `//A`, type `T` and operation `Op`. With
  // fewer than two line breaks second is npos, and the text is dropped without a call.
  const size_t second = first == std::string_view::npos ? first : journalled.find('\n', first + 1);
  if (second == std::string_view::npos) return;
  callOperation(engine, journalled.substr(0, first), journalled.substr(first + 1, second - first - 1),
                journalled.substr(second + 1), value);
}

}  // namespace mz::app
