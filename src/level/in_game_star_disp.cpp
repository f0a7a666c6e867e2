#include "level/in_game_star_disp.h"

#include "platform/engine/engine_services.h"
#include "platform/store/pref_store.h"
#include "state/pref_keys.h"

namespace mz::level {

void InGameStarDisp::onFrame() {
  const int stars = engine().prefs().getInt(state::kThisLevelStar);
  if (stars < 0 || stars > 4) return;  // not a count the clock writes: leave the row as it is
  FirstStar.setActive(stars >= 1);
  SecondStar.setActive(stars >= 2);
  ThirdStar.setActive(stars >= 3);
  BonusStar.setActive(stars >= 4);
}

}  // namespace mz::level
