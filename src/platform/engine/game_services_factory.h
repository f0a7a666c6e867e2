// The one place that picks the game-services backend from the engine's options.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/engine/engine_options.h"
#include "platform/gameservices/backend.h"

namespace mz::platform {

// The embedded local profile in `dataDir`, unless the options name another backend.
std::unique_ptr<gameservices::GameServicesBackend> makeGameServicesBackend(const EngineOptions& options,
                                                                           const std::filesystem::path& dataDir);

}  // namespace mz::platform
