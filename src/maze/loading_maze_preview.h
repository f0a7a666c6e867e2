// The loading panel's picture: the maze of the level about to load, seen from above and carved
// passage by passage while the panel waits. The level's maze is carved only when its scene is built,
// after the wait, by MazeGenerator's walk from the game's random source; this is the same walk, on
// the cells' numbers alone (a few hundred cells, no scene objects), from a copy of that source's
// state. The source is only read: what the level does is unchanged. Should anything draw from the
// source during the wait (the panel's tip does, once), the picture is carved again from the new
// state, so it is the maze the level will carve. Each frame draws as much as the wait has reached.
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
  // After everything else of the frame has drawn from the random source.
  void onLateFrame() override;
  void draw(const platform::UiDrawContext& context) override;

  // Passages opened so far, of how many; cells 0 until a level's picture is carved.
  int shownPassages() const { return shown_; }
  int passageCount() const { return static_cast<int>(passages_.size()); }
  // The walls the walk broke, in order: the cells on either side (one may be broken twice, when
  // the walk walks back into its first cell through an open wall).
  const std::vector<std::pair<int, int>>& passages() const { return passages_; }
  glm::ivec2 size() const { return {columns_, rows_}; }

 private:
  int columns_ = 0;
  int rows_ = 0;
  std::vector<std::pair<int, int>> passages_;  // neighbouring cells, in the order the walk opened them
  std::vector<uint8_t> eastOpen_, northOpen_, reached_, visited_;
  std::vector<int> walkedFrom_;      // one entry per broken wall: the cell it was broken from
  uint64_t carvedFrom_[2] = {0, 0};  // the random state the picture was carved from
  int shown_ = 0;
  float elapsed_ = 0.0f;

  void carve();
  void show(int passages);
};

}  // namespace mz::maze
