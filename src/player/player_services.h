// The engine services the player's components reach through their world; null when the world
// runs without an engine (plain scene tests).
#pragma once

#include "platform/core/component.h"
#include "platform/core/world.h"
#include "platform/engine/engine_services.h"
#include "platform/input/input.h"

namespace mz::player {

inline platform::Input* inputOf(const platform::Component& component) {
  platform::EngineServices* engine = component.world().engine();
  return engine ? &engine->input() : nullptr;
}

inline platform::EngineServices* engineOf(const platform::Component& component) { return component.world().engine(); }

}  // namespace mz::player
