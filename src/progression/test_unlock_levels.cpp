/*
 * Writes one completion flag to all levels, the same flags that LockOrUnlockLevels reads for locks
 * and costs.
 */
#include "progression/test_unlock_levels.h"

#include "platform/engine/engine_services.h"
#include "platform/engine/scene_manager.h"
#include "platform/store/pref_store.h"
#include "state/pref_keys.h"

namespace mz::progression {

void TestUnlockLevels::bindActions(platform::ActionTable& actions) {
  actions.add("UnlockAllLevels", [this] { UnlockAllLevels(); });
  actions.add("LockAllLevels", [this] { LockAllLevels(); });
}

void TestUnlockLevels::UnlockAllLevels() { setAllCompleted(1); }

void TestUnlockLevels::LockAllLevels() { setAllCompleted(0); }

void TestUnlockLevels::setAllCompleted(int32_t flag) {
  platform::EngineServices& e = engine();
  for (int level = 1; level <= state::kLevelCount; ++level) e.prefs().setInt(state::levelPlayedBeforeKey(level), flag);
  // The reload is what makes locking visible: the lock check only ever enables buttons, so they
  // need a fresh scene to start from.
  e.scenes().load(e.scenes().activeIndex());
}

}  // namespace mz::progression
