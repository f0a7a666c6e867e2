// The loading panel's picture: a maze of the size of the level about to load, seen from above and
// carved passage by passage while the panel waits. The level's own maze is carved only when its
// scene is built, after the wait; this one is carved the same way from the level's number, so a
// level always shows the same picture. The carve is done in memory when the panel shows (a few
// hundred cells, no scene objects); each frame then draws as much of it as the wait has reached.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ui/ui_graphic.h"

namespace mz::maze {

// Columns and rows of levels 1, 2, ...
using MazeSizes = std::vector<glm::ivec2>;

inline constexpr float kPreviewCarveSeconds = 3.2f;  // the panel waits 4 s before the level loads

class LoadingMazePreview : public platform::ComponentOf<LoadingMazePreview, platform::UiGraphic> {
 public:
  static constexpr std::string_view kTypeName = "LoadingMazePreview";

  LoadingMazePreview() { setReceivesSteps(true); }

  // Set by the scene builder from the level table.
  MazeSizes mazeSizes;

  // Reads "LevelName" and carves that level's picture; nothing is drawn for a name that is no level.
  void onEnabled() override;
  void onFrame() override;
  void draw(const platform::UiDrawContext& context) override;

  // Passages opened so far, of how many; cells 0 until a level's picture is carved.
  int shownPassages() const { return shown_; }
  int passageCount() const { return static_cast<int>(passages_.size()); }
  glm::ivec2 size() const { return {columns_, rows_}; }

 private:
  int columns_ = 0;
  int rows_ = 0;
  std::vector<std::pair<int, int>> passages_;  // neighbouring cells, in the order the walk opened them
  std::vector<uint8_t> eastOpen_, northOpen_, reached_;
  int shown_ = 0;
  float elapsed_ = 0.0f;

  void carve(uint64_t seed);
  void show(int passages);
};

}  // namespace mz::maze
