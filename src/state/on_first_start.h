// Writes the starting balances and settings of a fresh installation, before any other component
// reads a key. Existing values are never overwritten, so running it at every start is harmless.
#pragma once

#include "platform/core/component.h"

namespace mz::platform {
class PrefStore;
}

namespace mz::state {

class OnFirstStart : public platform::ComponentOf<OnFirstStart> {
 public:
  static constexpr std::string_view kTypeName = "OnFirstStart";

  // In the creation step rather than the start-up step: the first object of the start scene is
  // created before every other component starts, so no one reads a key before this has run.
  void onCreate() override;
};

// The writes themselves, in their order; only absent keys are written.
void writeFirstStartValues(platform::PrefStore& prefs);

}  // namespace mz::state
