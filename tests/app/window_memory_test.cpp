// The window opens as the game last closed it, unless the command line chose, and no damaged
// stored value opens a window the player cannot use.
#include "app/window_memory.h"

#include <gtest/gtest.h>

#include "app/command_line.h"
#include "platform/store/pref_store.h"
#include "state/pref_keys.h"

namespace mz::app {
namespace {

// An empty field means that the key is not in the store at all, which differs from a stored 0.
struct Stored {
  std::optional<int> width, height, x, y, fullscreen;
};

// The stored values and the arguments go in; size, corner and fullscreen are what the engine
// options must hold afterwards. An empty corner means that no position is set.
struct Case {
  const char* name;
  Stored stored;
  std::vector<std::string> args;
  glm::ivec2 size;
  std::optional<glm::ivec2> corner;
  bool fullscreen;
};

// Builds a new in-memory store for each case, so no value leaks from one case into the next. The
// arguments must parse, because the result is dereferenced unchecked.
platform::EngineOptions recalled(const Case& c) {
  platform::PrefStore prefs;
  prefs.keepInMemory("test");
  const auto put = [&prefs](std::string_view key, std::optional<int> value) {
    if (value) prefs.setInt(key, *value);
  };
  put(state::kWindowWidth, c.stored.width);
  put(state::kWindowHeight, c.stored.height);
  put(state::kWindowX, c.stored.x);
  put(state::kWindowY, c.stored.y);
  put(state::kWindowFullscreen, c.stored.fullscreen);
  const CommandLine line = *parseCommandLine(c.args).options;
  // The options start as a copy of what the command line gave. recallWindow also gets the parsed
  // line itself, since the copy alone cannot tell a chosen 1280x720 from the default one.
  platform::EngineOptions options = line.engine;
  recallWindow(prefs, line, options);
  return options;
}

TEST(WindowMemory, OpensAsRememberedUnlessTheCommandLineChoseOrTheValueIsDamaged) {
  // Size and corner stand or fall together in one direction only: a damaged, missing or overruled
  // size drops the corner too, but a bad corner leaves the size at 1600x900. --fullscreen
  // overrules just the flag, and a stored 7 counts as not full screen.
  const Case cases[] = {
      {"nothing stored", {}, {}, {1280, 720}, std::nullopt, false},
      {"all stored", {1600, 900, 40, 30, 0}, {}, {1600, 900}, glm::ivec2(40, 30), false},
      {"full screen", {1600, 900, 40, 30, 1}, {}, {1600, 900}, glm::ivec2(40, 30), true},
      {"--window wins", {1600, 900, 40, 30, 0}, {"--window", "800x600"}, {800, 600}, std::nullopt, false},
      {"--fullscreen wins", {1600, 900, 40, 30, 0}, {"--fullscreen"}, {1600, 900}, glm::ivec2(40, 30), true},
      {"too small", {100, 50, 40, 30, 0}, {}, {1280, 720}, std::nullopt, false},
      {"too large", {1600, 900000, 40, 30, 0}, {}, {1280, 720}, std::nullopt, false},
      {"a corner without a size", {std::nullopt, std::nullopt, 40, 30, 0}, {}, {1280, 720}, std::nullopt, false},
      {"a corner far away", {1600, 900, -2000000000, 30, 0}, {}, {1600, 900}, std::nullopt, false},
      {"a flag that is no flag", {1600, 900, 40, 30, 7}, {}, {1600, 900}, glm::ivec2(40, 30), false},
  };
  for (const Case& c : cases) {
    const platform::EngineOptions o = recalled(c);
    EXPECT_EQ(glm::ivec2(o.width, o.height), c.size) << c.name;
    EXPECT_EQ(o.windowPosition, c.corner) << c.name;
    EXPECT_EQ(o.fullscreen, c.fullscreen) << c.name;
  }
}

TEST(WindowMemory, WhatIsRememberedOpensTheSameWindow) {
  platform::PrefStore prefs;
  prefs.keepInMemory("test");
  // A negative corner is legitimate, as on a screen to the left of the main one, so -300 must
  // survive the round trip although -2000000000 is refused above.
  rememberWindow(prefs, {{-300, 120}, {1024, 600}, true});
  const CommandLine line = *parseCommandLine({}).options;
  platform::EngineOptions options = line.engine;
  recallWindow(prefs, line, options);
  EXPECT_EQ(glm::ivec2(options.width, options.height), glm::ivec2(1024, 600));
  EXPECT_EQ(options.windowPosition, glm::ivec2(-300, 120));
  EXPECT_TRUE(options.fullscreen);
}

}  // namespace
}  // namespace mz::app
