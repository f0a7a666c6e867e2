// The player's keys in the saved state: written by name, read back over the defaults, and bad
// stored values logged and left at the default.
#include "state/key_binding_prefs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/store/pref_store.h"

namespace mz::state {
namespace {

using platform::KeyAction;
using platform::KeyBindings;
using platform::keyIndexExact;
using platform::kNoKey;

// Drives the key bindings through a preference store and back, comparing the key in a slot with
// what was stored or with the default. A log sink held by an object collects lines for as long as
// that object lives, so a test creates it after filling the store and just before the load it
// watches.
class Warnings {
 public:
  // The sink captures this object's address, so the destructor must remove it before the lines go
  // away. The log level is ignored: a line of any level counts.
  Warnings() : id_(platform::addLogSink([this](platform::LogLevel, std::string_view l) { lines.emplace_back(l); })) {}
  ~Warnings() { platform::removeLogSink(id_); }
  std::vector<std::string> lines;

 private:
  int id_;
};

TEST(KeyBindingPrefs, SavedKeysComeBackAsTheyWere) {
  platform::PrefStore prefs;
  KeyBindings bindings;
  bindings.bind({KeyAction::WalkForward, 0}, keyIndexExact("Q"));  // swaps with turning left
  bindings.bind({KeyAction::Hint, 1}, keyIndexExact("Left Shift"));
  saveKeyBindings(prefs, bindings);
  EXPECT_EQ(prefs.getString("KeyWalkForward"), "Q");
  EXPECT_EQ(prefs.getString("KeyTurnLeft"), "W");
  // Turning left had no second key to give away, and an empty slot is written as a word, because
  // an absent entry would load as the default.
  EXPECT_EQ(prefs.getString("KeyTurnLeft2"), "None");
  EXPECT_EQ(prefs.getString("KeyHint2"), "Left Shift");
  Warnings warnings;
  EXPECT_EQ(loadKeyBindings(prefs), bindings);
  EXPECT_TRUE(warnings.lines.empty());

  platform::Input input;
  applyStoredKeyBindings(prefs, input);
  EXPECT_EQ(input.bindings(), bindings);
}

TEST(KeyBindingPrefs, BadStoredValuesAreLoggedAndTheDefaultIsUsed) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, const char*>> stored;
    platform::KeySlot slot;
    int expected;
    bool warns;
  };
  // Slots load in order, and the earlier one keeps a contested key. With Q stored for WalkForward,
  // TurnLeft has nothing stored and finds its default Q taken, so it ends with no key.
  const Case cases[] = {
      {"absent", {}, {KeyAction::WalkBack, 0}, keyIndexExact("S"), false},
      {"a key in another letter case", {{"KeyWalkBack", "k"}}, {KeyAction::WalkBack, 0}, keyIndexExact("K"), false},
      {"no key at all", {{"KeyHint", "None"}}, {KeyAction::Hint, 0}, kNoKey, false},
      {"empty", {{"KeyWalkBack", ""}}, {KeyAction::WalkBack, 0}, keyIndexExact("S"), true},
      {"not a key", {{"KeyWalkBack", "Banana"}}, {KeyAction::WalkBack, 0}, keyIndexExact("S"), true},
      {"a key with blanks", {{"KeyWalkBack", " S"}}, {KeyAction::WalkBack, 0}, keyIndexExact("S"), true},
      {"a reserved key", {{"KeyPause", "Return"}}, {KeyAction::Pause, 0}, keyIndexExact("Escape"), true},
      {"a key an earlier slot holds",
       {{"KeyWalkForward", "Q"}, {"KeyTurnRight", "Q"}},
       {KeyAction::TurnRight, 0},
       keyIndexExact("E"),
       true},
      {"a default an earlier stored slot took", {{"KeyWalkForward", "Q"}}, {KeyAction::TurnLeft, 0}, kNoKey, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::PrefStore prefs;
    for (const auto& [key, value] : c.stored) prefs.setString(key, value);
    Warnings warnings;
    const KeyBindings loaded = loadKeyBindings(prefs);
    EXPECT_EQ(loaded.key(c.slot), c.expected);
    // Compares only whether anything was logged, not how many lines or which slot caused them.
    EXPECT_EQ(!warnings.lines.empty(), c.warns);
  }
}

TEST(KeyBindingPrefs, AValueOfAnotherKindReadsAsAbsentText) {
  platform::PrefStore prefs;
  // The entry exists but holds a number, so reading it as text must leave WalkLeft on its default
  // A.
  prefs.setInt("KeyWalkLeft", 7);
  EXPECT_EQ(loadKeyBindings(prefs).key({KeyAction::WalkLeft, 0}), keyIndexExact("A"));
}

}  // namespace
}  // namespace mz::state
