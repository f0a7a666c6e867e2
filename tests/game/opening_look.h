// Every level opens with a free look at the maze from above, game time stopped: tests of the play
// after it close the look as the player does, with the panel's Play button, and let it go out.
#pragma once

#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "hints/hint_manager_opener.h"

namespace mz::testing {

inline void closeOpeningLook(HeadlessEngine& engine) {
  auto* look = engine->world().findComponent<hints::HintManagerOpener>();
  ASSERT_NE(look, nullptr) << "the level has no hint panel";
  ASSERT_TRUE(look->actions().call("CloseHintPannel"));
  engine.frames(30);  // the panel's exit: 0.35 s of real time
}

}  // namespace mz::testing
