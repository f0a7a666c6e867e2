// One interface frame (layout, then every element submitted to the 2D list) of a busy screen: the
// level selection's 5 × 5 grid of buttons with stars and locks, the counters along the top and an
// info card. Beside it the baseline: submitting the same items straight to the list.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/world.h"
#include "platform/render/draw2d_list.h"
#include "platform/render/font.h"
#include "platform/ui/ui_builder.h"
#include "platform/ui/ui_system.h"

namespace {

using namespace mz::platform;

struct LevelSelection {
  World world;
  UiSystem ui{world};
  Font font;
  Draw2DList list{font};

  LevelSelection() {
    SceneObject& canvas = ui::canvas(world, "Canvas");
    SceneObject& panel = ui::panel(canvas, "LevelSelectionPannel", true);
    for (int i = 0; i < 25; ++i) {
      const glm::vec2 at{-400.0f + 110.0f * static_cast<float>(i % 5), 220.0f - 110.0f * static_cast<float>(i / 5)};
      SceneObject& b = ui::button(panel, "Level_" + std::to_string(i + 1) + "_Button", std::to_string(i + 1),
                                  ui::ButtonStyle::Menu, {ui::Anchor::Center, at, {96, 96}});
      for (int s = 0; s < 3; ++s) {
        ui::icon(b, "Star" + std::to_string(s), Icon::Star, {ui::Anchor::Bottom, {-24.0f + 24.0f * s, 4}, {20, 20}},
                 ui::kGold);
      }
      if (i > 0) ui::icon(b, "Lock", Icon::Lock, {ui::Anchor::TopRight, {-4, -4}, {24, 24}}, ui::kWhite);
    }
    int slot = 0;
    for (Icon icon : {Icon::Energy, Icon::Coin, Icon::Star, Icon::HintBulb, Icon::HintBulb}) {
      ui::counter(panel, "Counter" + std::to_string(slot), icon, "1250",
                  {ui::Anchor::Top, {-400.0f + 200.0f * static_cast<float>(slot), -16}, {180, 64}});
      ++slot;
    }
    SceneObject& info = ui::card(panel, "InfoBox", {ui::Anchor::Right, {-40, 0}, {320, 420}});
    ui::title(info, "LevelNumberText", "Level 12");
    ui::text(info, "BestTime", "Best time 02:41", {ui::Anchor::Center, {0, 40}, {280, 40}});
    ui::button(info, "PlayButton", "Play", ui::ButtonStyle::Play, {ui::Anchor::Bottom, {0, 24}, {240, 80}}, Icon::Play);
    frame();  // texts break their lines once
  }

  void frame() {
    list.clear();
    ui.draw(list, font);
  }
};

void BM_UiFrameLevelSelection(benchmark::State& state) {
  LevelSelection screen;
  for (auto _ : state) {
    screen.frame();
    benchmark::DoNotOptimize(screen.list.items().data());
  }
  state.counters["items"] = static_cast<double>(screen.list.items().size());
}
BENCHMARK(BM_UiFrameLevelSelection);

// The same number and kinds of items submitted directly: what any interface costs at least.
void BM_UiFrameBaselineDirectItems(benchmark::State& state) {
  LevelSelection screen;
  const std::vector<Draw2DItem> items = screen.list.items();
  std::vector<std::string> texts;
  for (const Draw2DItem& item : items) texts.emplace_back(screen.list.textOf(item));
  Draw2DList list(screen.font);
  for (auto _ : state) {
    list.clear();
    for (size_t i = 0; i < items.size(); ++i) {
      const Draw2DItem& item = items[i];
      switch (item.kind) {
        case Draw2DItem::Kind::Rect:
          list.rect(item.rect, item.color, item.cornerRadius);
          break;
        case Draw2DItem::Kind::Image:
          list.image(item.texture, item.rect, item.color, item.uv);
          break;
        case Draw2DItem::Kind::Icon:
          list.icon(item.icon, item.rect, item.color);
          break;
        case Draw2DItem::Kind::Text:
          list.text(texts[i], item.rect.x, item.baselineY, item.pixelSize, item.color);
          break;
      }
    }
    benchmark::DoNotOptimize(list.items().data());
  }
  state.counters["items"] = static_cast<double>(items.size());
}
BENCHMARK(BM_UiFrameBaselineDirectItems);

}  // namespace
