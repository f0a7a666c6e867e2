/*
 * Builds a hidden bar on a canvas of its own and shows it when the store reports a saving problem.
 * addSavingNotice() sets up the objects and the component; onFrame() then asks the store until the
 * first problem, when it switches itself off, fills in the text and shows the bar for a while.
 */
#include "app/saving_notice.h"

#include <string>

#include "platform/ui/ui_builder.h"
#include "platform/ui/ui_image.h"

namespace mz::app {
namespace {

constexpr int kAboveEveryScene = 1000;

}  // namespace

void SavingNotice::onFrame() {
  const std::string& problem = engine().prefs().savingProblem();
  if (problem.empty()) return;
  // Once a run: the player knows, and the log keeps the details.
  setEnabled(false);
  platform::SceneObject* shown = bar.get();
  if (!shown) return;
  if (auto* text = shown->findDescendant("SavingNoticeText")) {
    text->getComponent<platform::UiText>()->setText("Progress will not be saved: " + problem + ".");
  }
  shown->setActive(true);
  // Real time, so the bar also goes away while the game's clock stands still. The reference is
  // resolved again because the bar may be gone by then.
  after(platform::TimeKind::Real, kShowSeconds, [this] {
    if (platform::SceneObject* hidden = bar.get()) hidden->setActive(false);
  });
}

void addSavingNotice(platform::Engine& engine) {
  namespace ui = platform::ui;
  platform::SceneObject& canvas = ui::canvas(engine.world(), "SavingNotice", kAboveEveryScene);
  engine.world().setSurviving(canvas, true);
  platform::SceneObject& bar =
      ui::card(canvas, "SavingNoticeBar", {ui::Anchor::Bottom, {0.0f, 56.0f}, {900.0f, 76.0f}}, ui::kDanger);
  // Keeps the bar from catching presses meant for what lies under it.
  bar.getComponent<platform::UiImage>()->raycastTarget = false;
  ui::text(bar, "SavingNoticeText", "", {ui::Anchor::Stretch, {0.0f, 0.0f}, {-48.0f, 0.0f}}, 28.0f, ui::kWhite);
  bar.setActive(false);
  canvas.addComponent<SavingNotice>().bar = bar.ref();
}

}  // namespace mz::app
