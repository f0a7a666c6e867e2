// Keys, mouse, touches and game controllers, the registry of named virtual axes and buttons that
// on-screen controls publish, and the desktop mappings that feed the same names.
//
// Raw state arrives as events, from the SDL event pump or injected by scripts and tests, at any
// time between frames; beginFrame() applies them in order, so "pressed this frame" means "went
// down since the previous frame began", whether events were pumped before or after the frame
// started. Nothing here allocates in the steady per-frame path.
#pragma once

#include <bitset>
#include <cstdint>
#include <glm/vec2.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/key_bindings.h"
#include "platform/input/key_names.h"

namespace mz::platform {

class Input;

enum class MouseButton : uint8_t { Left, Right, Middle };
enum class GamepadButton : uint8_t { A, B, Start, DpadUp, DpadDown, DpadLeft, DpadRight };
// Stick axes in −1 … 1, x right and y up (SDL's y runs down; the pump turns it).
enum class GamepadAxis : uint8_t { LeftX, LeftY, RightX, RightY };
enum class GamepadStick : uint8_t { Left, Right };
enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended };

struct Touch {
  int id = 0;                // small, the lowest free one when the finger went down; the list is sorted by it
  glm::vec2 position{0.0f};  // window pixels, origin bottom-left, y up
  TouchPhase phase = TouchPhase::Began;
};

// A registered axis of the registry, as the control that registered it holds it.
class VirtualAxis {
 public:
  VirtualAxis() = default;
  const std::string& name() const { return name_; }
  void update(float value) const;
  // Unregisters the axis; it reads 0 from then on.
  void remove();

 private:
  friend class Input;
  VirtualAxis(Input& input, std::string name) : input_(&input), name_(std::move(name)) {}
  Input* input_ = nullptr;
  std::string name_;
};

// Hears what reaches the game from outside between frames, where a journal records it: raw events
// as they are queued, and the axis writes and calls that come from outside a frame. `name` is the
// virtual button's, axis's or call's name for those kinds, else empty.
class InputTap;

class Input {
 public:
  struct Event {
    enum class Kind : uint8_t {
      Key,
      Mouse,
      Pointer,
      Wheel,
      Touch,
      PadAdded,
      PadRemoved,
      PadButton,
      PadAxis,
      Button,
      ReleaseAll,
      // Only journalled: an axis written between frames (the pilot), a component's named operation
      // called from outside (a script, the pilot), the platform's pause and focus reports (code 1:
      // reported by the platform inside a frame), a script's pointer straight to the interface
      // (code: 0 down, 1 move, 2 up; id: the pointer).
      AxisSet,
      Call,
      AppPause,
      AppFocus,
      UiPointer
    };
    Kind kind;
    bool down = false;
    int code = 0;    // key, button or axis index; the pad or virtual button for their events
    int64_t id = 0;  // finger or pad
    glm::vec2 value{0.0f};
  };

  static constexpr float kStickDeadZone = 0.2f;
  // Right-stick camera turning, in pixels of horizontal drag per second at full tilt.
  static constexpr float kStickTurnPixelsPerSecond = 600.0f;
  static constexpr std::string_view kHorizontal = "Horizontal";
  static constexpr std::string_view kVertical = "Vertical";
  static constexpr std::string_view kJump = "Jump";

  Input();

  // Starts a frame of `realSeconds`: forgets the last frame's presses, releases, wheel and ended
  // touches, then applies the events that came since.
  void beginFrame(float realSeconds = 0.0f);

  // --- Raw state, applied at the next beginFrame() ---
  // False for a name that is not a key (key_names.h).
  bool pressKey(std::string_view name);
  bool releaseKey(std::string_view name);
  void setMouseButton(MouseButton button, bool down);
  void setPointerPosition(glm::vec2 position);
  // The mouse or single emulated pointer: its position and whether the left button is down.
  void setPointer(bool down, glm::vec2 position);
  void addWheel(glm::vec2 delta);
  // A finger by the platform's id: down (or moved while down), or lifted.
  void setTouch(int64_t finger, bool down, glm::vec2 position);
  void connectGamepad(int pad);
  void disconnectGamepad(int pad);
  void setGamepadButton(int pad, GamepadButton button, bool down);
  void setGamepadAxis(int pad, GamepadAxis axis, float value);
  // Lets go of every key and mouse button (the window lost focus, so their releases never come).
  void releaseAll();

  // --- This frame ---
  // Nothing arrived this frame and nothing is held down or pushed over: the player is not acting.
  bool untouched() const;
  bool keyHeld(std::string_view name) const;
  bool keyPressed(std::string_view name) const;
  bool keyReleased(std::string_view name) const;
  bool mouseButtonHeld(MouseButton button) const { return mouseHeld_[index(button)]; }
  bool mouseButtonPressed(MouseButton button) const { return mousePressed_[index(button)]; }
  bool mouseButtonReleased(MouseButton button) const { return mouseReleased_[index(button)]; }
  // Window pixels, origin bottom-left, y up: the convention of the interface.
  glm::vec2 pointerPosition() const { return pointer_; }
  glm::vec2 wheel() const { return wheel_; }
  std::span<const Touch> touches() const { return touches_; }
  int gamepadCount() const { return static_cast<int>(pads_.size()); }
  bool gamepadButtonHeld(GamepadButton button) const;
  bool gamepadButtonPressed(GamepadButton button) const { return padPressed_[index(button)]; }
  // Summed over the connected pads, dead zone removed, length at most 1.
  glm::vec2 stick(GamepadStick stick) const;

  // --- The registry of virtual axes and buttons ---
  // Registering a name twice gives the same axis.
  VirtualAxis registerVirtualAxis(std::string name);
  void setAxis(std::string_view name, float value);
  void removeAxis(std::string_view name);
  // A finger or the mouse is dragging the control behind the axis; desktop keys and the left
  // stick feed "Horizontal" and "Vertical" only while no one drags their control.
  void setAxisDrivenByPointer(std::string_view name, bool driven);
  // 0 for a name that no control registered. See the desktop mappings below.
  float axis(std::string_view name) const;
  // Whether a control registered the axis and has not removed it (the joystick is shown).
  bool hasAxis(std::string_view name) const { return findAxis(name) != nullptr; }
  // Virtual buttons, pressed by on-screen controls or scripts; they apply at the next beginFrame().
  void pressButton(std::string_view name);
  void releaseButton(std::string_view name);
  // Went down in this frame: the virtual button, or its desktop keys ("Jump": Space, gamepad A).
  bool buttonPressed(std::string_view name) const;
  bool buttonHeld(std::string_view name) const;

  // --- Journals ---
  // Between the engine's beginFrame() and the end of its frame: what is queued then comes from the
  // game itself (a control pressing its button), so a replay makes it again and no tap hears it.
  void setInsideFrame(bool inside) { insideFrame_ = inside; }
  void setTap(InputTap* tap) { tap_ = tap; }
  // Tells the tap of something from outside that is not an input event of its own (a call, a
  // platform report); nothing else happens.
  void noteOutside(const Event& event, std::string_view name = {});
  // Forgets the events that wait for beginFrame() (a replay plays its own).
  void discardPending() { pending_.clear(); }
  // A recorded event again, as it came: axis writes at once, the rest queued for beginFrame().
  void replay(const Event& event, std::string_view name);

  // --- Desktop mappings ---
  // Escape or gamepad B went down this frame.
  bool backPressed() const;
  // The back press of this frame was taken (an ad overlay closed): nothing after sees it.
  void consumeBack();
  // Gamepad Start went down this frame.
  bool pausePressed() const;
  // The right stick's horizontal tilt, and the camera-turning keys, as pixels of horizontal drag
  // over this frame.
  float cameraTurnPixels() const;

  // --- The player's keys (key_bindings.h) ---
  const KeyBindings& bindings() const { return bindings_; }
  void setBindings(const KeyBindings& bindings) { bindings_ = bindings; }
  // One of the action's keys is held, or went down this frame.
  bool actionHeld(KeyAction action) const;
  bool actionPressed(KeyAction action) const;
  // For a rebinding: the next key that goes down among the events not yet applied is taken
  // (capturedKey() names it for that frame) and nobody sees it pressed; gamepad B is taken as
  // Escape, the way to cancel. One key ends the capture.
  void beginKeyCapture() { capturing_ = true; }
  void endKeyCapture() { capturing_ = false; }
  bool capturingKeys() const { return capturing_; }
  // The key taken this frame, or kNoKey.
  int capturedKey() const { return capturedKey_; }

 private:
  struct Pad {
    int id = 0;
    std::bitset<7> held;
    glm::vec2 sticks[2]{};
  };
  struct Axis {
    std::string name;
    float value = 0.0f;
    bool drivenByPointer = false;
  };
  struct Button {
    std::string name;
    bool held = false, pressed = false, released = false;
  };
  struct Finger {
    int64_t finger;
    int id;
  };

  template <class E>
  static constexpr size_t index(E e) {
    return static_cast<size_t>(e);
  }

  void queue(const Event& event, std::string_view name = {});
  void apply(const Event& event);
  void applyTouch(const Event& event);
  void applyPadButton(const Event& event);
  bool capture(const Event& event);
  bool anyHeld(const std::array<int, kKeysPerAction>& keys) const;
  Pad* findPad(int64_t id);
  Pad& padFor(int64_t id);
  const Axis* findAxis(std::string_view name) const;
  Axis* findAxis(std::string_view name);
  const Button* findButton(std::string_view name) const;
  int buttonSlot(std::string_view name);
  float desktopAxis(std::string_view name) const;

  std::vector<Event> pending_;
  bool eventsApplied_ = false;  // this frame
  std::bitset<kKeyCount> keysHeld_, keysPressed_, keysReleased_;
  std::bitset<3> mouseHeld_, mousePressed_, mouseReleased_;
  glm::vec2 pointer_{0.0f};
  glm::vec2 wheel_{0.0f};
  std::vector<Touch> touches_;
  std::vector<Finger> fingers_;
  std::vector<Pad> pads_;
  std::bitset<7> padPressed_;
  std::vector<Axis> axes_;
  std::vector<Button> buttons_;
  float frameSeconds_ = 0.0f;
  KeyBindings bindings_;
  bool capturing_ = false;
  int capturedKey_ = kNoKey;
  bool insideFrame_ = false;
  InputTap* tap_ = nullptr;
};

class InputTap {
 public:
  virtual void outsideEvent(const Input::Event& event, std::string_view name) = 0;

 protected:
  ~InputTap() = default;
};

}  // namespace mz::platform
