/*
 * Lets the player give a key slot a new key. RebindPressed() marks a slot as waiting and starts a
 * capture, onFrame() polls for the captured key, and take() cancels, asks again or binds it.
 * Changes pass through keep(), which updates the input, the preferences and the labels in that
 * order. waiting_ holds the state between frames: -1 when idle, otherwise an index into both
 * kAllKeySlots and KeyButtons.
 */
#include "settings/key_rebinder.h"

#include "platform/core/scene_object.h"
#include "platform/engine/engine_services.h"
#include "platform/input/input.h"
#include "platform/store/pref_store.h"
#include "platform/ui/ui_query.h"
#include "state/key_binding_prefs.h"

namespace mz::settings {

namespace {

using platform::kAllKeySlots;
using platform::KeyAction;
using platform::KeySlot;

constexpr int kEscape = platform::keyIndexExact("Escape");

std::string name(int key) { return std::string(platform::keyLabel(key)); }

// Null when the button is gone or has no text below it; callers then skip the label and carry on.
platform::UiText* labelOf(const platform::ObjectRef& button) {
  const platform::SceneObject* object = button.get();
  return object ? platform::firstTextInChildren(*object) : nullptr;
}

}  // namespace

// The switch has no default, so a compiler that checks enum switches can point out a new action
// without a label.
std::string_view keyActionLabel(KeyAction action) {
  switch (action) {
    case KeyAction::WalkForward:
      return "Walk forward";
    case KeyAction::WalkBack:
      return "Walk back";
    case KeyAction::WalkLeft:
      return "Walk left";
    case KeyAction::WalkRight:
      return "Walk right";
    case KeyAction::TurnLeft:
      return "Turn left";
    case KeyAction::TurnRight:
      return "Turn right";
    case KeyAction::Pause:
      return "Pause";
    case KeyAction::Hint:
      return "Hint";
  }
  return "";
}

void KeyRebinder::bindActions(platform::ActionTable& actions) {
  actions.addWithValue("RebindPressed", [this](float slot) {
    // The range is tested on the float, before the cast: NaN fails the first comparison, and -0.5
    // is refused instead of being cut to slot 0.
    if (slot >= 0.0f && slot < static_cast<float>(kAllKeySlots.size())) RebindPressed(static_cast<int>(slot));
  });
  actions.add("ResetKeysPressed", [this] { ResetKeysPressed(); });
  actions.add("OpenKeys", [this] { OpenKeys(); });
  actions.add("CloseKeys", [this] { CloseKeys(); });
}

void KeyRebinder::OpenKeys() {
  if (platform::SceneObject* box = SettingsBox.get()) box->setActive(false);
  object().setActive(true);
}

void KeyRebinder::CloseKeys() {
  object().setActive(false);
  if (platform::SceneObject* box = SettingsBox.get()) box->setActive(true);
}

void KeyRebinder::onStart() { showKeys(); }

void KeyRebinder::RebindPressed(int slot) {
  if (slot < 0 || slot >= static_cast<int>(kAllKeySlots.size())) return;
  // Ends an earlier wait first, which gives that button its key label back; otherwise two buttons
  // would show the prompt.
  stopWaiting();
  waiting_ = slot;
  engine().input().beginKeyCapture();
  if (platform::UiText* label = labelOf(KeyButtons[static_cast<size_t>(slot)])) label->setText(kPressAKey);
  say("Press a key for " + std::string(keyActionLabel(kAllKeySlots[static_cast<size_t>(slot)].action)) +
      ". Escape or gamepad B cancels.");
}

void KeyRebinder::ResetKeysPressed() {
  // Without this a pending capture would go on after the reset and the next key would overwrite a
  // default.
  stopWaiting();
  keep(platform::KeyBindings());
  say("Every key is back to its default.");
}

void KeyRebinder::onFrame() {
  if (waiting_ < 0) return;
  const int key = engine().input().capturedKey();
  if (key != platform::kNoKey) take(key);
}

// The test holds when this object's own flag is still on but something above it was hidden.
// CloseKeys() turns the flag off before anything else, so hiding the box that way does not lead
// back into CloseKeys() from here.
void KeyRebinder::onDisabled() {
  stopWaiting();
  // Hidden with its panel rather than closed (a level's pause key leaves the settings from here):
  // the settings open on their own box next time.
  if (object().activeSelf() && !object().isShown()) CloseKeys();
}

// Expects waiting_ to be a valid slot, which onFrame() checks.
void KeyRebinder::take(int key) {
  const KeySlot slot = kAllKeySlots[static_cast<size_t>(waiting_)];
  const std::string action(keyActionLabel(slot.action));
  // Tested before bind(), so Escape always cancels and never becomes a binding here.
  if (key == kEscape) {
    stopWaiting();
    say(action + " keeps " + name(engine().input().bindings().key(slot)) + ".");
    return;
  }
  // Works on a copy, so a refused key leaves the bindings in force as they were.
  platform::KeyBindings bindings = engine().input().bindings();
  const platform::BindResult result = bindings.bind(slot, key);
  if (result.kind == platform::BindResult::Kind::Refused) {
    // waiting_ is unchanged, so onFrame() goes on polling this new capture for the same slot.
    engine().input().beginKeyCapture();  // still waiting
    say(name(key) + " is kept for the game. Press another key.");
    return;
  }
  // Cleared without stopWaiting(), as keep() refreshes the labels itself, with the new keys.
  waiting_ = -1;
  keep(bindings);
  if (result.kind == platform::BindResult::Kind::Swapped) {
    // bindings already holds the swap, so this lookup names the other action's new key.
    say(name(key) + " was the key of " + std::string(keyActionLabel(result.other.action)) + ", which now has " +
        name(bindings.key(result.other)) + ".");
  } else {
    say(action + ": " + name(key) + ".");
  }
}

void KeyRebinder::stopWaiting() {
  // Makes the call harmless when nothing waits, so callers need not check.
  if (waiting_ < 0) return;
  waiting_ = -1;
  engine().input().endKeyCapture();
  showKeys();
}

void KeyRebinder::keep(const platform::KeyBindings& bindings) {
  // Comes before showKeys(), which reads the keys back from the input.
  engine().input().setBindings(bindings);
  state::saveKeyBindings(engine().prefs(), bindings);
  showKeys();
}

// Rewrites every label, since a swap changes two buttons and a reset may change them all; it also
// replaces the prompt.
void KeyRebinder::showKeys() {
  const platform::KeyBindings& bindings = engine().input().bindings();
  for (size_t i = 0; i < kAllKeySlots.size(); ++i) {
    if (platform::UiText* label = labelOf(KeyButtons[i])) label->setText(name(bindings.key(kAllKeySlots[i])));
  }
}

void KeyRebinder::say(const std::string& text) {
  if (platform::UiText* status = Status.get()) status->setText(text);
}

}  // namespace mz::settings
