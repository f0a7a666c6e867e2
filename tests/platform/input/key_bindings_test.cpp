// The player's keys: binding with swaps and refusals, and what the input reads through them.
#include "platform/input/key_bindings.h"

#include <gtest/gtest.h>

#include "platform/input/input.h"

namespace mz::platform {
namespace {

// Frame length for tests where elapsed time plays no part; the camera tests pass 0.5 s themselves,
// because turning scales with it.
constexpr float kFrame = 1.0f / 60.0f;
using Kind = BindResult::Kind;

int key(const char* name) { return keyIndexExact(name); }

// The number in a slot picks one of the two keys an action may have. By default W and Up sit in
// slots 0 and 1 of WalkForward, and Q in slot 0 of TurnLeft.
constexpr KeySlot kForward{KeyAction::WalkForward, 0};
constexpr KeySlot kTurnLeft{KeyAction::TurnLeft, 0};
// This slot is empty by default, so binding a taken key here leaves the key's former slot with
// kNoKey.
constexpr KeySlot kHintOther{KeyAction::Hint, 1};

TEST(KeyBindings, BindingSwapsRefusesOrSimplyBinds) {
  // One bind() on default bindings and what it must leave behind. Rows that swap nothing fill the
  // last two fields with {} and kNoKey, which the loop does not read.
  struct Case {
    const char* name;
    KeySlot slot;
    int key;
    Kind kind;
    int slotAfter;   // the slot's key afterwards
    KeySlot other;   // for a swap: the slot that held the key
    int otherAfter;  // … and its key afterwards
  };
  const Case cases[] = {
      {"a free key", kForward, key("I"), Kind::Bound, key("I"), {}, kNoKey},
      {"its own key", kForward, key("W"), Kind::Unchanged, key("W"), {}, kNoKey},
      {"another action's key", kForward, key("Q"), Kind::Swapped, key("Q"), kTurnLeft, key("W")},
      {"the other key of the same action",
       kForward,
       key("Up"),
       Kind::Swapped,
       key("Up"),
       {KeyAction::WalkForward, 1},
       key("W")},
      {"a taken key on an empty slot",
       kHintOther,
       key("E"),
       Kind::Swapped,
       key("E"),
       {KeyAction::TurnRight, 0},
       kNoKey},
      {"Return", kForward, key("Return"), Kind::Refused, key("W"), {}, kNoKey},
      {"Space", kForward, key("Space"), Kind::Refused, key("W"), {}, kNoKey},
      {"C", kForward, key("C"), Kind::Refused, key("W"), {}, kNoKey},
      {"F12", kForward, key("F12"), Kind::Refused, key("W"), {}, kNoKey},
      {"no key", kForward, kNoKey, Kind::Refused, key("W"), {}, kNoKey},
      {"past the keys", kForward, kKeyCount, Kind::Refused, key("W"), {}, kNoKey},
  };
  // Each row gets new bindings, so no swap carries over into the next row and a refusal can be
  // measured against the defaults.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeyBindings bindings;
    const BindResult result = bindings.bind(c.slot, c.key);
    EXPECT_EQ(result.kind, c.kind);
    EXPECT_EQ(bindings.key(c.slot), c.slotAfter);
    if (c.kind == Kind::Swapped) {
      EXPECT_EQ(result.other, c.other);
      EXPECT_EQ(bindings.key(c.other), c.otherAfter);
    }
    // Comparing the whole object also catches a refused bind that changed some slot other than the
    // one asked for.
    if (c.kind == Kind::Refused || c.kind == Kind::Unchanged) {
      EXPECT_EQ(bindings, KeyBindings());
    }
  }
}

TEST(KeyBindings, NoKeyEverDoesTwoThingsAndResetBringsTheDefaultsBack) {
  KeyBindings bindings;
  // Each bind displaces the key before it. Q goes to forward and W to TurnLeft; then Up goes to
  // forward and Q to the action's second slot, and so on down the chain.
  for (int k : {key("Q"), key("Up"), key("H"), key("Escape"), key("1")}) bindings.bind(kForward, k);
  // W has been in TurnLeft since the first swap, so it must leave that slot when Hint takes it.
  bindings.bind(kHintOther, key("W"));
  for (int k = 0; k < kKeyCount; ++k) {
    int holders = 0;
    for (const KeySlot& slot : kAllKeySlots) holders += bindings.key(slot) == k ? 1 : 0;
    EXPECT_LE(holders, 1) << keyLabel(k);
  }
  // Shows that the binds changed something, without which the check after reset() would prove
  // nothing.
  EXPECT_NE(bindings, KeyBindings());
  bindings.reset();
  EXPECT_EQ(bindings, KeyBindings());
  EXPECT_EQ(bindings.key(kForward), key("W"));
  EXPECT_EQ(bindings.key({KeyAction::Pause, 0}), key("Escape"));
}

class BoundInputTest : public ::testing::Test {
 protected:
  BoundInputTest() {
    input.registerVirtualAxis(std::string(Input::kHorizontal));
    input.registerVirtualAxis(std::string(Input::kVertical));
  }
  // Key events count only from the next beginFrame(), so a test calls this between an event and
  // the read that depends on it.
  void frame() { input.beginFrame(kFrame); }
  // Presses without releasing: the key stays down through later frames until the test releases it
  // by name.
  void tap(const char* name) {
    input.pressKey(name);
    frame();
  }
  Input input;
};

TEST_F(BoundInputTest, ARebindingIsInForceInTheNextFrame) {
  KeyBindings bindings;
  bindings.bind(kForward, key("I"));
  input.setBindings(bindings);
  input.pressKey("I");
  input.pressKey("W");  // W walks no more
  frame();
  EXPECT_EQ(input.axis(Input::kVertical), 1.0f);
  input.releaseKey("I");
  frame();
  EXPECT_EQ(input.axis(Input::kVertical), 0.0f) << "W is no longer a walking key";
  input.pressKey("Up");
  frame();
  EXPECT_EQ(input.axis(Input::kVertical), 1.0f) << "the other key of the action still walks";
}

TEST_F(BoundInputTest, TurningKeysTurnTheCameraLikeTheRightStick) {
  input.pressKey("E");
  // Half a second at the full rate gives half of kStickTurnPixelsPerSecond.
  input.beginFrame(0.5f);
  EXPECT_NEAR(input.cameraTurnPixels(), Input::kStickTurnPixelsPerSecond * 0.5f, 1e-3f);
  input.pressKey("Q");
  input.beginFrame(0.5f);
  EXPECT_EQ(input.cameraTurnPixels(), 0.0f) << "both ways at once turn nowhere";
  input.connectGamepad(0);
  // E is still held, so key and stick both ask for a full turn to the right. The sum is capped at
  // one full tilt, not doubled.
  input.setGamepadAxis(0, GamepadAxis::RightX, 1.0f);
  input.releaseKey("Q");
  input.beginFrame(0.5f);
  EXPECT_NEAR(input.cameraTurnPixels(), Input::kStickTurnPixelsPerSecond * 0.5f, 1e-3f) << "never past full tilt";
}

TEST_F(BoundInputTest, PauseAndHintKeysArePressedForOneFrame) {
  tap("P");
  EXPECT_TRUE(input.actionPressed(KeyAction::Pause));
  EXPECT_FALSE(input.actionPressed(KeyAction::Hint));
  // A frame without new events ends the press but not the hold, as P was never released.
  frame();
  EXPECT_FALSE(input.actionPressed(KeyAction::Pause));
  EXPECT_TRUE(input.actionHeld(KeyAction::Pause));
  tap("H");
  EXPECT_TRUE(input.actionPressed(KeyAction::Hint));
}

TEST_F(BoundInputTest, ACaptureTakesTheNextKeyFromEveryoneElse) {
  tap("D");  // applied before the capture begins: not taken
  input.beginKeyCapture();
  // No new key arrives in this frame, so the capture goes on waiting, and D, already down, does
  // not end it.
  frame();
  EXPECT_EQ(input.capturedKey(), kNoKey);
  EXPECT_TRUE(input.keyHeld("D"));
  EXPECT_TRUE(input.capturingKeys());

  tap("W");
  EXPECT_EQ(input.capturedKey(), key("W"));
  EXPECT_FALSE(input.keyPressed("W")) << "taken by the capture";
  EXPECT_TRUE(input.keyHeld("W"));
  EXPECT_FALSE(input.capturingKeys()) << "one key ends it";
  frame();
  EXPECT_EQ(input.capturedKey(), kNoKey) << "named for one frame";

  // W is still down from the first tap, so it has to come up before another tap can count as a
  // press.
  input.releaseKey("W");
  frame();
  tap("W");
  EXPECT_TRUE(input.keyPressed("W")) << "the capture is over";
}

TEST_F(BoundInputTest, GamepadBCancelsACaptureAsEscapeWould) {
  input.connectGamepad(0);
  frame();
  input.beginKeyCapture();
  input.setGamepadButton(0, GamepadButton::B, true);
  frame();
  // B is reported as the Escape key's index, so whoever reads capturedKey() sees one cancel key
  // for both devices.
  EXPECT_EQ(input.capturedKey(), key("Escape"));
  EXPECT_FALSE(input.backPressed()) << "the press is the capture's";
  input.beginKeyCapture();
  input.endKeyCapture();
  tap("K");
  EXPECT_EQ(input.capturedKey(), kNoKey) << "an ended capture takes nothing";
}

}  // namespace
}  // namespace mz::platform
