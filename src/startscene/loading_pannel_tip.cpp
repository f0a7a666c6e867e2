/*
 * Picks one tip at random each time a loading panel's component starts and writes it into the
 * panel's text. addLoadingPannelTip attaches the component and fills its fields from the fixed
 * list; onStart later reads them, so both must be set before it runs.
 */
#include "startscene/loading_pannel_tip.h"

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene_object.h"
#include "platform/engine/engine_services.h"
#include "platform/ui/ui_text.h"

namespace mz::startscene {

void LoadingPannelTip::onStart() {
  // Guards the unchecked subscript below: with 9 tips a draw of 9 would read past the end, so the
  // text is left as it was.
  if (static_cast<int>(Tips.size()) < kTipsShown) {
    platform::logError("LoadingPannelTip: the scene gives " + std::to_string(Tips.size()) + " tips, " +
                       std::to_string(kTipsShown) + " are needed");
    return;
  }
  const int r = engine().random().range(0, kTipsShown);
  if (platform::UiText* text = TipText.get()) text->setText(Tips[static_cast<size_t>(r)]);
}

const std::vector<std::string>& loadingTips() {
  // Built on the first call and kept for the program's life, so the returned reference stays
  // valid. It holds exactly kTipsShown entries: dropping one makes onStart log and show nothing.
  static const std::vector<std::string> kTips = {
      "Tip: the faster you reach the exit, the more stars and coins you earn.",
      "Tip: finish in bonus time for a fourth star and a free energy star.",
      "Tip: drag anywhere on the screen to look around.",
      "Tip: the first look at the maze from above is free; study the route before you run.",
      "Tip: a level-complete hint keeps the view from above free for the rest of the level.",
      "Tip: energy refills by itself, also while the game is closed.",
      "Tip: three energy stars open a level when you are out of energy.",
      "Tip: a level you have finished before costs only half the energy.",
      "Tip: the exit always lies in the corner across from the start.",
      "Tip: new outfits and specks lights wait in the shop.",
  };
  return kTips;
}

void addLoadingPannelTip(platform::SceneObject& loadingPannel, platform::UiText& tipText) {
  auto& tip = loadingPannel.addComponent<LoadingPannelTip>();
  tip.Tips = loadingTips();
  tip.TipText = &tipText;
}

}  // namespace mz::startscene
