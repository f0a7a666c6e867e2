// A headless engine on a fresh data folder of its own, for tests of game components.
#pragma once

#include <filesystem>
#include <string>
#include <unistd.h>

#include "platform/engine/engine.h"

namespace mz::testing {

// The process id in the folder name keeps test programs running side by side apart; two engines of
// the same name in one process would share a folder.
inline platform::EngineOptions headlessOptions(const std::string& name) {
  platform::EngineOptions o;
  o.headless = true;
  o.freshData = true;
  o.seed = 7;
  o.dataDir = std::filesystem::temp_directory_path() /
              ("mazeline-" + name + "-" + std::to_string(getpid()));
  return o;
}

class HeadlessEngine {
 public:
  // A failed init is only remembered here, so a test checks ok() before using the engine.
  explicit HeadlessEngine(const std::string& name) : engine_(headlessOptions(name)) { ok_ = engine_.init(); }
  ~HeadlessEngine() {
    // The engine shuts down before its folder is removed, so nothing it writes while closing is
    // left behind.
    engine_.shutdown();
    std::error_code ignored;
    std::filesystem::remove_all(engine_.options().dataDir, ignored);
  }
  bool ok() const { return ok_; }
  platform::Engine& operator*() { return engine_; }
  platform::Engine* operator->() { return &engine_; }
  void frames(int n, double seconds = 1.0 / 60.0) {
    for (int i = 0; i < n; ++i) engine_.frame(seconds);
  }

 private:
  platform::Engine engine_;
  bool ok_ = false;
};

}  // namespace mz::testing
