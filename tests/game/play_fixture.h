// Shared pieces of the level-play tests: a headless engine, frames that add no game time, and the
// sounds the audio system recorded.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_fixture.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"

namespace mz::testing {

class PlayTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(engine.ok()); }

  platform::World& world() { return engine->world(); }
  platform::PrefStore& prefs() { return engine->prefs(); }
  platform::Time& time() { return engine->time(); }

  // One frame at time scale 0: every step runs, game time stands still.
  void standingFrame() {
    const float scale = time().timeScale();
    time().setTimeScale(0.0f);
    engine.frames(1);
    time().setTimeScale(scale);
  }

  // The clips played since the last call, oldest first.
  std::vector<std::string> takeSounds() {
    std::vector<std::string> clips;
    for (const platform::PlayedSound& sound : engine->audio().takePlayed()) clips.push_back(sound.clip);
    return clips;
  }

  HeadlessEngine engine{"play"};
};

}  // namespace mz::testing
