#include "maze/in_game_star_disp.h"

#include "platform/engine/engine.h"
#include "state/pref_keys.h"

namespace mz::maze {

namespace {

void showIf(const platform::ObjectRef& star, bool shown) {
  if (platform::SceneObject* object = star.get()) object->setActive(shown);
}

}  // namespace

void InGameStarDisp::onFrame() {
  const int stars = engine().prefs().getInt(state::kThisLevelStar);
  if (stars < 0 || stars > 4) return;  // not a count the clock writes: leave the row as it is
  showIf(FirstStar, stars >= 1);
  showIf(SecondStar, stars >= 2);
  showIf(ThirdStar, stars >= 3);
  showIf(BonusStar, stars >= 4);
}

}  // namespace mz::maze
