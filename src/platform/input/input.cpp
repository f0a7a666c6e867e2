/*
 * Collects input from keys, mouse, touch, gamepads and on-screen controls and turns it into a
 * state that holds still for a frame. Setters only queue events; beginFrame() clears what lasted
 * one frame and then applies the queue in order, so queries see a change from the next
 * beginFrame() on. Virtual axes are the exception, as setAxis() writes them at once. Queries then
 * combine the sources: a named axis or button answers for the on-screen control as well as for the
 * keys and pads mapped to it. A tap, when set, is told of the events that arrive outside the
 * frame, and replay() feeds such events back in.
 */
#include "platform/input/input.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace mz::platform {
namespace {

constexpr size_t kExpectedEventsPerFrame = 64;
// This and kEscape index the key bitsets without a check, so both names must resolve to a key.
constexpr int kSpace = keyIndexExact("Space");
constexpr int kEscape = keyIndexExact("Escape");

// The player's keys and the d-pad directions that push the joystick's axes, beside the left stick.
struct AxisKeys {
  std::string_view axis;
  KeyAction negative, positive;
  GamepadButton negativePad, positivePad;
  GamepadAxis stickAxis;
};
constexpr AxisKeys kAxisKeys[] = {
    {Input::kHorizontal, KeyAction::WalkLeft, KeyAction::WalkRight, GamepadButton::DpadLeft, GamepadButton::DpadRight,
     GamepadAxis::LeftX},
    {Input::kVertical, KeyAction::WalkBack, KeyAction::WalkForward, GamepadButton::DpadDown, GamepadButton::DpadUp,
     GamepadAxis::LeftY},
};

// Virtual buttons that desktop keys and gamepad buttons also press.
struct ButtonKeys {
  std::string_view button;
  int key;
  GamepadButton pad;
};
constexpr ButtonKeys kButtonKeys[] = {{Input::kJump, kSpace, GamepadButton::A}};

bool finite(glm::vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Radial dead zone, rescaled so that the tilt still reaches 1.
glm::vec2 withoutDeadZone(glm::vec2 stick) {
  const float length = std::sqrt(stick.x * stick.x + stick.y * stick.y);
  if (length <= Input::kStickDeadZone) return glm::vec2(0.0f);
  // Tilt grows from 0 at the edge of the zone instead of jumping. Were the zone 0.2, a tilt of 0.6
  // would give 0.4 / 0.8 = 0.5. The cap covers corners, where a stick with both axes at 1 has a
  // length of about 1.41.
  const float scaled = std::min((length - Input::kStickDeadZone) / (1.0f - Input::kStickDeadZone), 1.0f);
  return stick * (scaled / length);
}

}  // namespace

// After remove() the handle holds null, so a late update is ignored.
void VirtualAxis::update(float value) const {
  if (input_) input_->setAxis(name_, value);
}

void VirtualAxis::remove() {
  if (input_) input_->removeAxis(name_);
  input_ = nullptr;
}

Input::Input() {
  // clear() keeps this capacity, so frames with no more events than this queue them without
  // allocating.
  pending_.reserve(kExpectedEventsPerFrame);
  touches_.reserve(10);
  fingers_.reserve(10);
}

// The order matters: presses, releases and the wheel of the last frame go first, then the queued
// events set new ones. Each edge is therefore visible for exactly one frame.
void Input::beginFrame(float realSeconds) {
  // A negative or non-finite time counts as 0, which keeps cameraTurnPixels() finite.
  frameSeconds_ = std::isfinite(realSeconds) && realSeconds > 0.0f ? realSeconds : 0.0f;
  keysPressed_.reset();
  keysReleased_.reset();
  mousePressed_.reset();
  mouseReleased_.reset();
  padPressed_.reset();
  wheel_ = glm::vec2(0.0f);
  capturedKey_ = kNoKey;
  for (Button& button : buttons_) button.pressed = button.released = false;
  // An ended touch stays in the list for the frame it ended in, so readers can see the end, and
  // goes here.
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
  for (Touch& touch : touches_) touch.phase = TouchPhase::Stationary;

  // Taken before the queue is emptied. An event counts even if it changes nothing.
  eventsApplied_ = !pending_.empty();
  for (const Event& event : pending_) apply(event);
  pending_.clear();
}

// A key held down without moving sends no events, so the held state is asked as well as the queue.
// Sticks may drift inside the dead zone and still count as at rest.
bool Input::untouched() const {
  const auto padAtRest = [](const Pad& pad) {
    return pad.held.none() && glm::length(pad.sticks[0]) < kStickDeadZone &&
           glm::length(pad.sticks[1]) < kStickDeadZone;
  };
  return !eventsApplied_ && keysHeld_.none() && mouseHeld_.none() && touches_.empty() &&
         std::all_of(pads_.begin(), pads_.end(), padAtRest);
}

// --- Raw state ------------------------------------------------------------------------------

bool Input::pressKey(std::string_view name) {
  // An unknown name queues nothing and is reported by the false return.
  const int key = keyIndex(name);
  if (key >= 0) queue({Event::Kind::Key, true, key});
  return key >= 0;
}

bool Input::releaseKey(std::string_view name) {
  const int key = keyIndex(name);
  if (key >= 0) queue({Event::Kind::Key, false, key});
  return key >= 0;
}

void Input::setMouseButton(MouseButton button, bool down) {
  queue({Event::Kind::Mouse, down, static_cast<int>(button)});
}

void Input::setPointerPosition(glm::vec2 position) {
  if (finite(position)) queue({Event::Kind::Pointer, false, 0, 0, position});
}

void Input::setPointer(bool down, glm::vec2 position) {
  // The position goes first, so the press is applied with the pointer already in place. A position
  // that is not finite is dropped, but the button event still goes out.
  setPointerPosition(position);
  setMouseButton(MouseButton::Left, down);
}

void Input::addWheel(glm::vec2 delta) {
  if (finite(delta)) queue({Event::Kind::Wheel, false, 0, 0, delta});
}

void Input::setTouch(int64_t finger, bool down, glm::vec2 position) {
  if (finite(position)) queue({Event::Kind::Touch, down, 0, finger, position});
}

void Input::connectGamepad(int pad) { queue({Event::Kind::PadAdded, false, 0, pad}); }
void Input::disconnectGamepad(int pad) { queue({Event::Kind::PadRemoved, false, 0, pad}); }

void Input::setGamepadButton(int pad, GamepadButton button, bool down) {
  queue({Event::Kind::PadButton, down, static_cast<int>(button), pad});
}

void Input::setGamepadAxis(int pad, GamepadAxis axis, float value) {
  // Has to come before the clamp, which would let NaN through.
  if (!std::isfinite(value)) return;
  queue({Event::Kind::PadAxis, false, static_cast<int>(axis), pad, {std::clamp(value, -1.0f, 1.0f), 0.0f}});
}

void Input::releaseAll() { queue({Event::Kind::ReleaseAll}); }

// The name goes to the tap because a button event carries only its slot, and slots depend on the
// order in which names were first used.
void Input::queue(const Event& event, std::string_view name) {
  pending_.push_back(event);
  if (tap_ && !insideFrame_) tap_->outsideEvent(event, name);
}

// Tells the tap of an event that is neither queued nor applied here. Unlike queue() it does not
// look at insideFrame_.
void Input::noteOutside(const Event& event, std::string_view name) {
  if (tap_) tap_->outsideEvent(event, name);
}

void Input::replay(const Event& event, std::string_view name) {
  switch (event.kind) {
    case Event::Kind::AxisSet:
      setAxis(name, event.value.x);
      break;
    case Event::Kind::Button:
      // The slot is looked up anew by name, since the recorded number may belong to another button
      // in this run.
      queue({Event::Kind::Button, event.down, buttonSlot(name)}, name);
      break;
    case Event::Kind::Call:
    case Event::Kind::AppPause:
    case Event::Kind::AppFocus:
    case Event::Kind::UiPointer:
      break;  // the journal's player does these itself
    case Event::Kind::Key:
    case Event::Kind::Mouse:
      // These codes index bitsets directly when applied, so one out of range must not reach the
      // queue.
      if (event.code >= 0 && event.code < (event.kind == Event::Kind::Key ? kKeyCount : 3)) queue(event);
      break;
    case Event::Kind::PadButton:
    case Event::Kind::PadAxis:
      // Seven buttons and four axes; apply() splits the axis codes 0 to 3 into sticks 0 and 1.
      if (event.code >= 0 && event.code < (event.kind == Event::Kind::PadButton ? 7 : 4)) queue(event);
      break;
    default:
      queue(event);
  }
}

// --- Applying events ------------------------------------------------------------------------

namespace {

// Edges come from a change of the held state, so a repeated down event gives no second press. A
// down and an up within one frame set both pressed and released and leave held false, so a quick
// tap is not lost.
template <size_t N>
void setHeld(std::bitset<N>& held, std::bitset<N>& pressed, std::bitset<N>& released, size_t bit, bool down) {
  if (down && !held[bit]) pressed[bit] = true;
  if (!down && held[bit]) released[bit] = true;
  held[bit] = down;
}

}  // namespace

// A key or gamepad B taken by a rebinding: held as usual, pressed for nobody.
bool Input::capture(const Event& event) {
  // Runs ahead of apply()'s normal handling, and true means the event is used up. Releases pass
  // through, so keys held from before still come up.
  if (!capturing_ || !event.down) return false;
  if (event.kind == Event::Kind::Key && !keysHeld_[event.code]) {
    // Set here without a pressed flag, so that repeats of this key find it held and give no press
    // either.
    keysHeld_[event.code] = true;
    capturedKey_ = event.code;
  } else if (event.kind == Event::Kind::PadButton && event.code == static_cast<int>(GamepadButton::B)) {
    padFor(event.id).held[event.code] = true;
    // Gamepad B is reported as Escape, the key it is paired with in backPressed().
    capturedKey_ = kEscape;
  } else {
    return false;
  }
  // One capture ends the mode; later events of the same frame are applied normally.
  capturing_ = false;
  return true;
}

void Input::apply(const Event& event) {
  if (capture(event)) return;
  switch (event.kind) {
    case Event::Kind::Key:
      setHeld(keysHeld_, keysPressed_, keysReleased_, event.code, event.down);
      break;
    case Event::Kind::Mouse:
      setHeld(mouseHeld_, mousePressed_, mouseReleased_, event.code, event.down);
      break;
    case Event::Kind::Pointer:
      pointer_ = event.value;
      break;
    case Event::Kind::Wheel:
      wheel_ += event.value;
      break;
    case Event::Kind::Touch:
      applyTouch(event);
      break;
    case Event::Kind::PadAdded:
      // Finds or creates the pad, so a second announcement keeps its state.
      padFor(event.id);
      break;
    case Event::Kind::PadRemoved:
      // Its held buttons and stick tilt vanish with it, and no release is recorded.
      std::erase_if(pads_, [&](const Pad& pad) { return pad.id == event.id; });
      break;
    case Event::Kind::PadButton:
      applyPadButton(event);
      break;
    case Event::Kind::PadAxis: {
      Pad& pad = padFor(event.id);
      // Even codes are x and odd ones y: code 2 is x of stick 1, code 3 is y of stick 1.
      const int stick = event.code / 2;
      (event.code % 2 == 0 ? pad.sticks[stick].x : pad.sticks[stick].y) = event.value.x;
      break;
    }
    case Event::Kind::Button: {
      // The slot was made when the event was queued, and nothing here removes buttons, so it still
      // fits.
      Button& button = buttons_[event.code];
      if (event.down && !button.held) button.pressed = true;
      if (!event.down && button.held) button.released = true;
      button.held = event.down;
      break;
    }
    case Event::Kind::ReleaseAll:
      // Joined with OR to keep releases already noted this frame. Keys pressed earlier in the
      // queue are let go as well; pads, touches and virtual buttons stay as they are.
      keysReleased_ |= keysHeld_;
      keysHeld_.reset();
      mouseReleased_ |= mouseHeld_;
      mouseHeld_.reset();
      break;
    // No call here queues these kinds: setAxis() writes the axis itself, and replay() leaves the
    // rest to the journal's player.
    case Event::Kind::AxisSet:
    case Event::Kind::Call:
    case Event::Kind::AppPause:
    case Event::Kind::AppFocus:
    case Event::Kind::UiPointer:
      break;
  }
}

// fingers_ maps the platform's finger numbers to small ids while a finger is down; touches_ is
// what readers see.
void Input::applyTouch(const Event& event) {
  auto finger = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.finger == event.id; });
  if (finger == fingers_.end()) {
    // A finger that was never seen going down has nothing to end.
    if (!event.down) return;
    int id = 0;  // the lowest id no finger holds
    while (std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == id; })) ++id;
    fingers_.push_back({event.id, id});
    // Keeps the list sorted by id. With ids 0 and 2 held, a new finger gets 1 and lands between
    // them.
    const auto at = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.id > id; });
    touches_.insert(at, Touch{id, event.value, TouchPhase::Began});
    return;
  }
  // Copied first, because the erase below invalidates the iterator.
  const int id = finger->id;
  if (!event.down) fingers_.erase(finger);
  auto touch = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.id == id; });
  if (touch == touches_.end()) return;
  if (!event.down) {
    touch->phase = TouchPhase::Ended;
  } else if (touch->phase != TouchPhase::Began && event.value != touch->position) {
    // Not reached by a touch that began this frame: it stays Began, so its start is seen, and only
    // its position changes.
    touch->phase = TouchPhase::Moved;
  }
  touch->position = event.value;
}

void Input::applyPadButton(const Event& event) {
  Pad& pad = padFor(event.id);
  // Pads act as one: pressing A on a second pad while the first holds A gives no new press. This
  // must be asked before held changes below.
  if (event.down && !pad.held[event.code] && !gamepadButtonHeld(static_cast<GamepadButton>(event.code))) {
    padPressed_[event.code] = true;
  }
  pad.held[event.code] = event.down;
}

Input::Pad* Input::findPad(int64_t id) {
  for (Pad& pad : pads_) {
    if (pad.id == id) return &pad;
  }
  return nullptr;
}

// An event from a pad not yet announced creates it, so input that comes before the connection is
// kept.
Input::Pad& Input::padFor(int64_t id) {
  if (Pad* pad = findPad(id)) return *pad;
  pads_.push_back(Pad{static_cast<int>(id)});
  return pads_.back();
}

// --- Queries --------------------------------------------------------------------------------

bool Input::keyHeld(std::string_view name) const {
  const int key = keyIndex(name);
  return key >= 0 && keysHeld_[key];
}

bool Input::keyPressed(std::string_view name) const {
  const int key = keyIndex(name);
  return key >= 0 && keysPressed_[key];
}

bool Input::keyReleased(std::string_view name) const {
  const int key = keyIndex(name);
  return key >= 0 && keysReleased_[key];
}

bool Input::gamepadButtonHeld(GamepadButton button) const {
  return std::any_of(pads_.begin(), pads_.end(), [&](const Pad& pad) { return pad.held[index(button)]; });
}

glm::vec2 Input::stick(GamepadStick which) const {
  glm::vec2 sum(0.0f);
  // The dead zone is taken off each pad before adding, so the drift of idle pads does not pile up.
  for (const Pad& pad : pads_) sum += withoutDeadZone(pad.sticks[index(which)]);
  const float length = std::sqrt(sum.x * sum.x + sum.y * sum.y);
  // Two pads pushed fully right add up to 2 and are scaled back to 1; the direction is kept.
  return length > 1.0f ? sum / length : sum;
}

// --- Registry -------------------------------------------------------------------------------

VirtualAxis Input::registerVirtualAxis(std::string name) {
  // A name already registered is shared, with its current value, by the new handle. The name is
  // copied here before the next line moves it away.
  if (!findAxis(name)) axes_.push_back(Axis{name});
  return VirtualAxis(*this, std::move(name));
}

void Input::setAxis(std::string_view name, float value) {
  Axis* axis = findAxis(name);
  if (!axis || !std::isfinite(value)) return;
  axis->value = value;
  // The tap hears only of values that were accepted, as unknown axes and non-finite numbers have
  // returned above.
  if (tap_ && !insideFrame_) tap_->outsideEvent({Event::Kind::AxisSet, false, 0, 0, {value, 0.0f}}, name);
}

void Input::removeAxis(std::string_view name) {
  std::erase_if(axes_, [&](const Axis& axis) { return axis.name == name; });
}

void Input::setAxisDrivenByPointer(std::string_view name, bool driven) {
  if (Axis* axis = findAxis(name)) axis->drivenByPointer = driven;
}

float Input::axis(std::string_view name) const {
  const Axis* axis = findAxis(name);
  if (!axis) return 0.0f;
  // While the pointer drives the axis, keys and sticks are left out. Otherwise they win over the
  // stored value unless they come to 0.
  if (axis->drivenByPointer) return axis->value;
  const float desktop = desktopAxis(name);
  return desktop != 0.0f ? desktop : axis->value;
}

float Input::desktopAxis(std::string_view name) const {
  for (const AxisKeys& keys : kAxisKeys) {
    if (keys.axis != name) continue;
    // Opposite inputs cancel: left and right together give 0, and axis() then falls back to the
    // stored value. Key, d-pad and stick all pushed right make 3, clamped to 1.
    float value = 0.0f;
    value -= actionHeld(keys.negative) ? 1.0f : 0.0f;
    value += actionHeld(keys.positive) ? 1.0f : 0.0f;
    value += gamepadButtonHeld(keys.positivePad) ? 1.0f : 0.0f;
    value -= gamepadButtonHeld(keys.negativePad) ? 1.0f : 0.0f;
    const glm::vec2 left = stick(GamepadStick::Left);
    value += keys.stickAxis == GamepadAxis::LeftX ? left.x : left.y;
    return std::clamp(value, -1.0f, 1.0f);
  }
  return 0.0f;
}

void Input::pressButton(std::string_view name) { queue({Event::Kind::Button, true, buttonSlot(name)}, name); }
void Input::releaseButton(std::string_view name) { queue({Event::Kind::Button, false, buttonSlot(name)}, name); }

bool Input::buttonPressed(std::string_view name) const {
  const Button* button = findButton(name);
  // The on-screen button is asked first, but a name without one can still be pressed through its
  // mapped key or pad button.
  if (button && button->pressed) return true;
  for (const ButtonKeys& keys : kButtonKeys) {
    if (keys.button == name && (keysPressed_[keys.key] || padPressed_[index(keys.pad)])) return true;
  }
  return false;
}

bool Input::buttonHeld(std::string_view name) const {
  const Button* button = findButton(name);
  if (button && button->held) return true;
  for (const ButtonKeys& keys : kButtonKeys) {
    if (keys.button == name && (keysHeld_[keys.key] || gamepadButtonHeld(keys.pad))) return true;
  }
  return false;
}

const Input::Axis* Input::findAxis(std::string_view name) const {
  for (const Axis& axis : axes_) {
    if (axis.name == name) return &axis;
  }
  return nullptr;
}

Input::Axis* Input::findAxis(std::string_view name) {
  // Casting const away is allowed, as this overload runs on a non-const object.
  return const_cast<Axis*>(static_cast<const Input*>(this)->findAxis(name));
}

const Input::Button* Input::findButton(std::string_view name) const {
  for (const Button& button : buttons_) {
    if (button.name == name) return &button;
  }
  return nullptr;
}

// Gives the button's index, creating it on first use: with three buttons known, a new name gets 3.
// An index stays usable when the list grows, where a pointer might not.
int Input::buttonSlot(std::string_view name) {
  if (const Button* button = findButton(name)) return static_cast<int>(button - buttons_.data());
  buttons_.push_back(Button{std::string(name)});
  return static_cast<int>(buttons_.size()) - 1;
}

// --- Desktop mappings -----------------------------------------------------------------------

bool Input::backPressed() const { return keysPressed_[kEscape] || padPressed_[index(GamepadButton::B)]; }

// Clears the press but not the held state, so later readers this frame see no back press and a new
// one needs a release first.
void Input::consumeBack() {
  keysPressed_[kEscape] = false;
  padPressed_[index(GamepadButton::B)] = false;
}

bool Input::pausePressed() const { return padPressed_[index(GamepadButton::Start)]; }

float Input::cameraTurnPixels() const {
  const float keys = (actionHeld(KeyAction::TurnRight) ? 1.0f : 0.0f) - (actionHeld(KeyAction::TurnLeft) ? 1.0f : 0.0f);
  // A stick at 0.5 and the right key make 1.5, clamped to 1, so using both turns no faster than
  // full tilt.
  const float tilt = std::clamp(stick(GamepadStick::Right).x + keys, -1.0f, 1.0f);
  // Scaled by the frame's time, so the turn per second does not depend on the frame rate.
  return tilt * kStickTurnPixelsPerSecond * frameSeconds_;
}

bool Input::anyHeld(const std::array<int, kKeysPerAction>& keys) const {
  // Unused binding places hold kNoKey, which must not be used as an index into the bitset.
  return std::any_of(keys.begin(), keys.end(), [&](int key) { return key != kNoKey && keysHeld_[key]; });
}

bool Input::actionHeld(KeyAction action) const { return anyHeld(bindings_.keys(action)); }

bool Input::actionPressed(KeyAction action) const {
  const auto& keys = bindings_.keys(action);
  return std::any_of(keys.begin(), keys.end(), [&](int key) { return key != kNoKey && keysPressed_[key]; });
}

}  // namespace mz::platform
