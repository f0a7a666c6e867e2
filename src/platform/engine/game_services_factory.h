// The one place that picks the game-services backend from the engine's options.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/engine/engine_options.h"
#include "platform/gameservices/backend.h"

namespace mz::platform {

// The mazeline-services server when the options give its address, else the embedded local
// profile in `dataDir`.
std::unique_ptr<gameservices::GameServicesBackend> makeGameServicesBackend(const EngineOptions& options,
                                                                           const std::filesystem::path& dataDir);

}  // namespace mz::platform
