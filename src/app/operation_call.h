// What reaches the game from outside its frames other than input events: a component's named
// operation (a script's `call`, the pilot closing the opening hint view) and a script's pointer
// straight to the interface. Each is told to the input's tap, so that a journal replays it.
#pragma once

#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace mz::platform {
class Engine;
class SceneObject;
class World;
}  // namespace mz::platform

namespace mz::app {

// "//A/B" (child B of A) and "//A//B" (any B below A); the first segment is the first object of
// that name anywhere, hidden ones included. Nothing for a malformed path or no such object.
platform::SceneObject* resolveScenePath(const platform::World& world, std::string_view path);

// Calls `operation` of the component of type `type` on the object at `path` (empty: anywhere in
// the scene). Nothing when it was called, else why not.
std::optional<std::string> callOperation(platform::Engine& engine, std::string_view path, std::string_view type,
                                         std::string_view operation, std::optional<float> value);

enum class UiPointerPhase { Down = 0, Move = 1, Up = 2 };
void pointerFromOutside(platform::Engine& engine, UiPointerPhase phase, int pointerId, glm::vec2 position);

// The same call again from its journalled form: "PATH\nTYPE\nOPERATION".
void replayCall(platform::Engine& engine, std::string_view journalled, std::optional<float> value);

}  // namespace mz::app
