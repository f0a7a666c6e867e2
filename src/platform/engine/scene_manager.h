// The build list of scenes and loading by name or place, at the end of the current frame.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mz::platform {

class Engine;

using SceneBuilder = std::function<void(Engine&)>;

class SceneManager {
 public:
  void addScene(std::string name, SceneBuilder builder);
  int sceneCount() const { return static_cast<int>(scenes_.size()); }
  int indexOf(std::string_view name) const;  // -1 when not in the build list
  const std::string& nameAt(int index) const { return scenes_.at(static_cast<size_t>(index)).name; }

  // Queue a load for the end of this frame; false (and a log line) for an unknown scene.
  bool load(std::string_view name);
  bool load(int index);
  bool hasPendingLoad() const { return pending_.has_value(); }
  // The scene a queued load will build; empty without one.
  std::string_view pendingName() const { return pending_ ? std::string_view(nameAt(*pending_)) : std::string_view(); }

  const std::string& activeName() const { return activeName_; }
  int activeIndex() const { return activeIndex_; }

  // The end-of-frame step: destroys every object but the surviving ones, then builds the scene.
  // Returns whether a scene was loaded.
  bool applyPendingLoad(Engine& engine);

 private:
  struct Entry {
    std::string name;
    SceneBuilder builder;
  };
  std::vector<Entry> scenes_;
  std::optional<int> pending_;
  std::string activeName_;
  int activeIndex_ = -1;
};

}  // namespace mz::platform
