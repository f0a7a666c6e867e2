/*
 * Turns SDL's queued events into calls on Input and into AppEvent reports through a callback.
 * pumpEvents() drains the queue and hands each event to translate(), which picks a handler by
 * type, brings positions to window pixels with y up, and drops what has no counterpart in Input.
 * What Input is given waits for its next beginFrame(), while app events reach the callback at
 * once, during the pump. waitForEvent() sleeps until something is queued but leaves it there for
 * the next pump.
 */
#include "platform/input/sdl_event_pump.h"

#include <SDL.h>

#include <algorithm>
#include <glm/vec2.hpp>
#include <optional>
#include <string>

#include "platform/core/log.h"
#include "platform/input/input.h"

namespace mz::platform {
namespace {

// SDL's event queue is one per process, and so is this: minimising and going to the background
// both pause, and a phone sends both, but the game hears of one pause only.
bool gPaused = false;

// How long a wait sleeps between looks at the pads (see waitForEvent).
constexpr Uint64 kPadWaitSliceMs = 10;

// SDL window coordinates (points, origin top-left) to drawable pixels with origin bottom-left.
std::optional<glm::vec2> toWindowPixels(Uint32 windowId, Sint32 pointX, Sint32 pointY) {
  const auto x = static_cast<float>(pointX), y = static_cast<float>(pointY);
  SDL_Window* window = SDL_GetWindowFromID(windowId);
  // With no window for that id, the one under the mouse stands in.
  if (!window) window = SDL_GetMouseFocus();
  if (!window) return std::nullopt;
  glm::ivec2 points, pixels;
  SDL_GetWindowSize(window, &points.x, &points.y);
  SDL_GetWindowSizeInPixels(window, &pixels.x, &pixels.y);
  // A window without area would make the scale below divide by zero.
  if (points.x <= 0 || points.y <= 0) return std::nullopt;
  const glm::vec2 scale = glm::vec2(pixels) / glm::vec2(points);  // above 1 on high-density screens
  // With 800x600 points and 1600x1200 pixels the scale is 2, so point (100, 50) becomes (200, 1200
  // - 100) = (200, 1100).
  return glm::vec2(x * scale.x, static_cast<float>(pixels.y) - y * scale.y);
}

// A finger's position, which SDL gives normalised to the window.
std::optional<glm::vec2> fingerPixels(const SDL_TouchFingerEvent& finger) {
  SDL_Window* window = SDL_GetWindowFromID(finger.windowID);
  if (!window) window = SDL_GetKeyboardFocus();
  if (!window) return std::nullopt;
  glm::ivec2 pixels;
  SDL_GetWindowSizeInPixels(window, &pixels.x, &pixels.y);
  // In a 1600x1200 pixel window, (0.25, 0.25) from the top left becomes (0.25, 0.75) of the size:
  // (400, 900).
  return glm::vec2(finger.x, 1.0f - finger.y) * glm::vec2(pixels);
}

std::optional<MouseButton> mouseButtonOf(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return MouseButton::Left;
    case SDL_BUTTON_RIGHT:
      return MouseButton::Right;
    case SDL_BUTTON_MIDDLE:
      return MouseButton::Middle;
    default:
      return std::nullopt;
  }
}

std::optional<GamepadButton> gamepadButtonOf(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return GamepadButton::A;
    case SDL_CONTROLLER_BUTTON_B:
      return GamepadButton::B;
    case SDL_CONTROLLER_BUTTON_START:
      return GamepadButton::Start;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return GamepadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return GamepadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return GamepadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return GamepadButton::DpadRight;
    default:
      return std::nullopt;
  }
}

// Stick axes only; SDL's y runs down, ours up.
void forwardAxis(Input& input, const SDL_ControllerAxisEvent& axis) {
  const float value = static_cast<float>(axis.value) / 32767.0f;
  switch (axis.axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      input.setGamepadAxis(axis.which, GamepadAxis::LeftX, value);
      break;
    case SDL_CONTROLLER_AXIS_LEFTY:
      input.setGamepadAxis(axis.which, GamepadAxis::LeftY, -value);
      break;
    case SDL_CONTROLLER_AXIS_RIGHTX:
      input.setGamepadAxis(axis.which, GamepadAxis::RightX, value);
      break;
    case SDL_CONTROLLER_AXIS_RIGHTY:
      input.setGamepadAxis(axis.which, GamepadAxis::RightY, -value);
      break;
    // The triggers are axes to SDL too; they end here.
    default:
      break;
  }
}

void openController(Input& input, int deviceIndex) {
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (!controller) {
    logWarning(std::string("Cannot open game controller: ") + SDL_GetError());
    return;
  }
  // The device index serves only to open the pad. SDL's later events name it by instance id, so
  // Input has to know it by that id as well.
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  input.connectGamepad(id);
  const char* name = SDL_GameControllerName(controller);
  logInfo(std::string("Game controller connected: ") + (name ? name : "unnamed"));
}

void closeController(Input& input, SDL_JoystickID id) {
  // The handle from opening is not kept; SDL finds it again by instance id. Input is told of the
  // removal even when no controller is open under that id.
  if (SDL_GameController* controller = SDL_GameControllerFromInstanceID(id)) SDL_GameControllerClose(controller);
  input.disconnectGamepad(id);
}

void keyEvent(Input& input, const SDL_KeyboardEvent& key, const std::function<void(AppEvent)>& report) {
  const bool down = key.type == SDL_KEYDOWN;
  // Auto-repeat of a held key is no new press.
  if (down && key.repeat) return;
  const SDL_Scancode code = key.keysym.scancode;
  // F11 and F12 are reported and still go on to Input as key presses below.
  if (down && code == SDL_SCANCODE_F11) report({AppEvent::Kind::ToggleFullscreen});
  if (down && code == SDL_SCANCODE_F12) report({AppEvent::Kind::Screenshot});
  if (down && code == SDL_SCANCODE_RETURN && (key.keysym.mod & KMOD_ALT)) {
    report({AppEvent::Kind::ToggleFullscreen});
    return;  // not also a press of Return
  }
  // The scancode's name stands for a physical position, so it does not change with the keyboard
  // layout. Input ignores names outside key_names.h.
  const char* name = SDL_GetScancodeName(code);
  if (down) {
    input.pressKey(name);
  } else {
    input.releaseKey(name);
  }
}

void setPaused(bool paused, const std::function<void(AppEvent)>& report) {
  // Minimising and then entering the background reports Paused once; the first of the two opposite
  // events to arrive reports Resumed, and the second finds nothing to change.
  if (paused == gPaused) return;
  gPaused = paused;
  report({paused ? AppEvent::Kind::Paused : AppEvent::Kind::Resumed});
}

void windowEvent(Input& input, const SDL_WindowEvent& window, const std::function<void(AppEvent)>& report) {
  switch (window.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
      setPaused(true, report);
      break;
    case SDL_WINDOWEVENT_RESTORED:
      setPaused(false, report);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      input.releaseAll();  // their key-up events will go to another window
      report({AppEvent::Kind::FocusLost});
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      report({AppEvent::Kind::Exposed});
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      report({AppEvent::Kind::FocusGained});
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
      // The event carries the size in points; the window, if it still exists, overwrites it with
      // the size in pixels.
      int width = window.data1, height = window.data2;
      if (SDL_Window* w = SDL_GetWindowFromID(window.windowID)) SDL_GetWindowSizeInPixels(w, &width, &height);
      report({AppEvent::Kind::Resized, width, height});
      break;
    }
    default:
      break;
  }
}

void translate(Input& input, const SDL_Event& event, const std::function<void(AppEvent)>& report) {
  switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      report({AppEvent::Kind::Quit});
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      setPaused(true, report);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      setPaused(false, report);
      break;
    case SDL_WINDOWEVENT:
      windowEvent(input, event.window, report);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      keyEvent(input, event.key, report);
      break;
    case SDL_MOUSEMOTION:
      if (auto at = toWindowPixels(event.motion.windowID, event.motion.x, event.motion.y)) {
        input.setPointerPosition(*at);
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const auto button = mouseButtonOf(event.button.button);
      const auto at = toWindowPixels(event.button.windowID, event.button.x, event.button.y);
      // Queued ahead of the button, so that the press takes effect where the click happened and
      // not where the last motion ended. A button without a counterpart still moves the pointer.
      if (at) input.setPointerPosition(*at);
      if (button) input.setMouseButton(*button, event.type == SDL_MOUSEBUTTONDOWN);
      break;
    }
    case SDL_MOUSEWHEEL: {
      // A flipped wheel (natural scrolling) reports opposite signs; the factor turns them back.
      // The precise values keep the fractions of a notch.
      const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      input.addWheel({flip * event.wheel.preciseX, flip * event.wheel.preciseY});
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      // Down and motion both pass true; Input tells a new finger from a moved one by whether its
      // id is already down.
      if (auto at = fingerPixels(event.tfinger))
        input.setTouch(event.tfinger.fingerId, event.type != SDL_FINGERUP, *at);
      break;
    case SDL_CONTROLLERDEVICEADDED:
      // Here `which` is a device index, but in the removal event below it is an instance id.
      openController(input, event.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      closeController(input, event.cdevice.which);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (const auto button = gamepadButtonOf(event.cbutton.button)) {
        input.setGamepadButton(event.cbutton.which, *button, event.type == SDL_CONTROLLERBUTTONDOWN);
      }
      break;
    case SDL_CONTROLLERAXISMOTION:
      forwardAxis(input, event.caxis);
      break;
    default:
      break;
  }
}

bool initControllers() {
  // The subsystem may already be running, in which case it is left as it is.
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) || SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) return true;
  logWarning(std::string("Game controllers unavailable: ") + SDL_GetError());  // the game plays on without
  return false;
}

}  // namespace

void pumpEvents(Input& input, const std::function<void(AppEvent)>& onAppEvent) {
  // A function-local static, so this runs once, at the first pump; a failed start is not tried
  // again.
  static const bool controllers = initControllers();  // connected ones arrive as DEVICEADDED events
  (void)controllers;
  SDL_Event event;
  while (SDL_PollEvent(&event)) translate(input, event, onAppEvent);
}

void waitForEvent(double seconds) {
  // Written as a negation so that NaN returns here too, before the cast to an integer.
  if (!(seconds > 0.0)) return;
  // Rounds to the nearest millisecond: 0.0167 s gives 17, and anything under half a millisecond
  // gives 0.
  const auto ms = static_cast<Uint32>(seconds * 1000.0 + 0.5);
  if (SDL_NumJoysticks() <= 0) {
    // With a null event SDL leaves what arrived in the queue, for pumpEvents() to read.
    SDL_WaitEventTimeout(nullptr, static_cast<int>(ms));
    return;
  }
  // While a joystick is open, SDL's own wait pumps every millisecond (some 4 % of a core with one
  // pad); this one sleeps in slices and pumps between them. A press ends it within a slice.
  const Uint64 until = SDL_GetTicks64() + ms;
  for (;;) {
    SDL_PumpEvents();
    // Only looks, without removing anything. It comes before the deadline check, so even a wait of
    // 0 ms pumps once and notices what is there.
    if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return;
    const Uint64 now = SDL_GetTicks64();
    if (now >= until) return;
    // The last slice is cut to the time left: 25 ms sleeps about 10, 10 and 5. The unsigned
    // difference cannot wrap, since `now` is below `until` here.
    SDL_Delay(static_cast<Uint32>(std::min<Uint64>(kPadWaitSliceMs, until - now)));
  }
}

}  // namespace mz::platform
