/*
 * Draws a maze being carved, sized for the level named in the preferences. onEnabled chooses the
 * grid and carve runs the whole walk at once on a copy of the engine's random state, recording the
 * broken walls in order. onFrame then has show replay them bit by bit into the grids that draw
 * paints from. onLateFrame carves afresh when the engine's random state has moved since the last
 * carve.
 */
#include "maze/loading_maze_preview.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/engine/engine_services.h"
#include "platform/store/pref_store.h"
#include "state/pref_keys.h"

namespace mz::maze {
namespace {

// This colour lies under the whole maze, so reached cells show the passage colour on top of it.
constexpr platform::Color kUncarved{1.0f, 1.0f, 1.0f, 0.10f};
constexpr platform::Color kPassage{1.0f, 1.0f, 1.0f, 0.28f};
constexpr platform::Color kWall{1.0f, 1.0f, 1.0f, 0.95f};
constexpr platform::Color kHead{0.98f, 0.76f, 0.17f, 1.0f};

// The level number in "Level_N", or 0.
int levelNumber(std::string_view name) {
  constexpr std::string_view kPrefix = "Level_";
  if (!name.starts_with(kPrefix)) return 0;
  int n = 0;
  const char* end = name.data() + name.size();
  const auto [at, error] = std::from_chars(name.data() + kPrefix.size(), end, n);
  // The number must fill the rest of the name: "Level_12" gives 12, while "Level_12b" and "Level_"
  // give 0.
  return error == std::errc() && at == end ? n : 0;
}

platform::Color faded(platform::Color c, float opacity) { return {c.r, c.g, c.b, c.a * opacity}; }

// On whole pixels, so that see-through runs of neighbouring rows meet without a seam.
platform::Rect2 snapped(float x, float y, float w, float h) {
  // Edges are rounded, not sizes: x 3.2 with width 7.2 spans 3 to 10, and a neighbour starting at
  // 10.4 begins at 10 too.
  const float left = std::round(x), bottom = std::round(y);
  return {left, bottom, std::round(x + w) - left, std::round(y + h) - bottom};
}

}  // namespace

void LoadingMazePreview::onEnabled() {
  // Cleared first, so that each early return below leaves nothing to draw or animate.
  columns_ = rows_ = 0;
  passages_.clear();
  shown_ = 0;
  elapsed_ = 0.0f;
  const int level = levelNumber(engine().prefs().getString(state::kLevelName));
  if (level < 1 || level > static_cast<int>(mazeSizes.size())) return;
  const glm::ivec2 size = mazeSizes[static_cast<size_t>(level - 1)];
  if (size.x < 2 || size.y < 1 || size.x * size.y > 4096) return;  // the generator's own limits
  columns_ = size.x;
  rows_ = size.y;
  carve();
}

// MazeGenerator::mazeCreation's walk: from a random cell, break into a random unvisited neighbour
// (east, west, south, north, in that order of choice) and mark it visited; where there is none,
// go on from a random cell a wall was broken from (weighted by how many); stop after one break a
// cell. The first cell stays unmarked, so the walk enters it once more.
void LoadingMazePreview::carve() {
  // The seed does not matter, as restore replaces the state. Drawing from this copy leaves the
  // engine's own sequence where it was.
  platform::Random random(0);
  const platform::Random::State state = engine().random().state();
  random.restore(state);
  carvedFrom_[0] = state.state;
  carvedFrom_[1] = state.increment;
  const int cells = columns_ * rows_;
  passages_.clear();
  passages_.reserve(static_cast<size_t>(cells));
  walkedFrom_.clear();
  walkedFrom_.reserve(static_cast<size_t>(cells));
  // For cell k, eastOpen_ tells of the wall towards k + 1 and northOpen_ of the one towards k +
  // columns_. The walk itself opens neither; show does.
  eastOpen_.assign(static_cast<size_t>(cells), 0);
  northOpen_.assign(static_cast<size_t>(cells), 0);
  reached_.assign(static_cast<size_t>(cells), 0);
  visited_.assign(static_cast<size_t>(cells), 0);
  int current = random.range(0, cells);
  reached_[static_cast<size_t>(current)] = 1;
  // Counts breaks, not turns of the loop. On a 2 × 1 grid starting at cell 0 the walk goes 0 to 1,
  // then 1 back to 0: two breaks through the same wall.
  for (int broken = 0; broken < cells;) {
    const int column = current % columns_;
    std::array<int, 4> next{};
    int count = 0;
    const auto consider = [&](bool inside, int other) {
      if (inside && !visited_[static_cast<size_t>(other)]) next[static_cast<size_t>(count++)] = other;
    };
    // The order of these calls decides which neighbour a drawn number picks, so changing it gives
    // another maze from the same state.
    consider(column != columns_ - 1, current + 1);
    consider(column != 0, current - 1);
    consider(current > columns_ - 1, current - columns_);
    consider(current / columns_ != rows_ - 1, current + columns_);
    if (count == 0) {
      if (walkedFrom_.empty()) break;  // no cell to go on from: a grid the generator refuses
      // The cell picked may have no unvisited neighbour either; the loop then draws again.
      current = walkedFrom_[static_cast<size_t>(random.range(0, static_cast<int>(walkedFrom_.size())))];
      continue;
    }
    walkedFrom_.push_back(current);
    // Drawn even when one neighbour is left: skipping it would shift the numbers for the rest of
    // the walk.
    const int chosen = next[static_cast<size_t>(random.range(0, count))];
    passages_.emplace_back(current, chosen);
    visited_[static_cast<size_t>(chosen)] = 1;
    current = chosen;
    ++broken;
  }
}

void LoadingMazePreview::onFrame() {
  if (passages_.empty()) return;
  elapsed_ += engine().time().deltaTime();
  // Capped at 1, so a long frame cannot overshoot: with 16 passages, half of kPreviewCarveSeconds
  // shows 8.
  const float done = std::min(1.0f, elapsed_ / kPreviewCarveSeconds);
  show(static_cast<int>(done * static_cast<float>(passages_.size())));
}

void LoadingMazePreview::onLateFrame() {
  if (passages_.empty()) return;
  const platform::Random::State now = engine().random().state();
  // The same state would only give the same walk again.
  if (now.state == carvedFrom_[0] && now.increment == carvedFrom_[1]) return;
  const int shown = shown_;
  carve();
  // carve has emptied the grids, so show must start from zero to replay as many passages of the
  // new walk at once, without a visible restart.
  shown_ = 0;
  show(shown);
}

// Only moves forward from shown_, the number already applied; a smaller target changes nothing.
void LoadingMazePreview::show(int passages) {
  for (; shown_ < std::min(passages, passageCount()); ++shown_) {
    const auto [from, to] = passages_[static_cast<size_t>(shown_)];
    // A wall is filed under the lower of its two cells: with four columns, 6 to 5 opens east of 5
    // and 6 to 2 opens north of 2. onEnabled's minimum of two columns means a difference of 1 is
    // always a step along a row.
    const int low = std::min(from, to);
    (std::abs(from - to) == 1 ? eastOpen_ : northOpen_)[static_cast<size_t>(low)] = 1;
    reached_[static_cast<size_t>(to)] = 1;
  }
}

void LoadingMazePreview::draw(const platform::UiDrawContext& context) {
  if (columns_ == 0) return;
  const platform::Rect2& area = context.rect;
  // The largest square cell that fits both ways: 8 × 4 cells in 400 × 300 get 50 each, leaving 50
  // free above and below.
  const float cell = std::min(area.w / static_cast<float>(columns_), area.h / static_cast<float>(rows_));
  const float width = cell * static_cast<float>(columns_);
  const float height = cell * static_cast<float>(rows_);
  const float left = area.x + (area.w - width) * 0.5f;
  const float bottom = area.y + (area.h - height) * 0.5f;
  const float wall = std::max(1.0f, cell * 0.14f);
  const float opacity = finalColor(context.opacity).a;
  platform::Draw2D& draw = context.draw;

  draw.rect({left, bottom, width, height}, faded(kUncarved, opacity));
  for (int row = 0; row < rows_; ++row) {  // reached cells, one rectangle for each run along a row
    for (int column = 0; column < columns_;) {
      const int first = row * columns_ + column;
      if (!reached_[static_cast<size_t>(first)]) {
        ++column;
        continue;
      }
      int end = column;
      while (end < columns_ && reached_[static_cast<size_t>(row * columns_ + end)]) ++end;
      draw.rect(snapped(left + cell * static_cast<float>(column), bottom + cell * static_cast<float>(row),
                        cell * static_cast<float>(end - column), cell),
                faded(kPassage, opacity));
      column = end;
    }
  }
  const platform::Color wallColor = faded(kWall, opacity);
  for (int k = 0; k < columns_ * rows_; ++k) {  // the walls still standing between cells
    const float x = left + cell * static_cast<float>(k % columns_);
    const float y = bottom + cell * static_cast<float>(k / columns_);
    // Each cell draws only its east and north walls, so none is painted twice. Half a thickness
    // added at both ends fills the corners where walls meet.
    if (k % columns_ + 1 < columns_ && !eastOpen_[static_cast<size_t>(k)]) {
      draw.rect({x + cell - wall * 0.5f, y - wall * 0.5f, wall, cell + wall}, wallColor);
    }
    if (k + columns_ < columns_ * rows_ && !northOpen_[static_cast<size_t>(k)]) {
      draw.rect({x - wall * 0.5f, y + cell - wall * 0.5f, cell + wall, wall}, wallColor);
    }
  }
  // The border lies outside the grid; the bottom and top strips run one thickness further at each
  // end to close the corners.
  draw.rect({left - wall, bottom - wall, width + 2.0f * wall, wall}, wallColor);
  draw.rect({left - wall, bottom + height, width + 2.0f * wall, wall}, wallColor);
  draw.rect({left - wall, bottom, wall, height}, wallColor);
  draw.rect({left + width, bottom, wall, height}, wallColor);
  // No head before the first passage or after the last.
  if (shown_ > 0 && shown_ < passageCount()) {  // where the walk stands now
    const int head = passages_[static_cast<size_t>(shown_ - 1)].second;
    const float inset = cell * 0.22f;
    draw.rect({left + cell * static_cast<float>(head % columns_) + inset,
               bottom + cell * static_cast<float>(head / columns_) + inset, cell - 2.0f * inset, cell - 2.0f * inset},
              faded(kHead, opacity), cell * 0.2f);
  }
}

}  // namespace mz::maze
