#include "platform/engine/game_services_factory.h"

#include "platform/gameservices/embedded_backend.h"
#ifndef __EMSCRIPTEN__
#include "platform/gameservices/http_backend.h"
#endif

namespace mz::platform {

std::unique_ptr<gameservices::GameServicesBackend> makeGameServicesBackend(const EngineOptions& options,
                                                                           const std::filesystem::path& dataDir) {
#ifndef __EMSCRIPTEN__  // the browser's page has no HTTP client here: it keeps the local profile
  if (!options.servicesUrl.empty()) return std::make_unique<gameservices::HttpBackend>(options.servicesUrl);
#endif
  return std::make_unique<gameservices::EmbeddedBackend>(dataDir / gameservices::EmbeddedBackend::kFileName);
}

}  // namespace mz::platform
