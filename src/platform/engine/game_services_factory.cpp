#include "platform/engine/game_services_factory.h"

#include "platform/gameservices/embedded_backend.h"
#include "platform/gameservices/http_backend.h"

namespace mz::platform {

std::unique_ptr<gameservices::GameServicesBackend> makeGameServicesBackend(const EngineOptions& options,
                                                                           const std::filesystem::path& dataDir) {
  if (!options.servicesUrl.empty()) return std::make_unique<gameservices::HttpBackend>(options.servicesUrl);
  return std::make_unique<gameservices::EmbeddedBackend>(dataDir / gameservices::EmbeddedBackend::kFileName);
}

}  // namespace mz::platform
