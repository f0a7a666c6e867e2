// Drains SDL's event queue into Input and reports what the application must act on.
// Call it once a frame, before or after Input::beginFrame() (input events wait for the next one).
#pragma once

#include <functional>

namespace mz::platform {

class Input;

struct AppEvent {
  enum class Kind {
    Quit,
    Paused,   // minimised, or sent to the background on a phone
    Resumed,  // back from either
    FocusLost,
    FocusGained,
    Resized,           // width and height: the new drawable size in pixels
    ToggleFullscreen,  // F11 or Alt+Enter
    Screenshot,        // F12
    Exposed,           // the window's picture was lost (uncovered) and must be drawn again
  };
  Kind kind = Kind::Quit;
  int width = 0;
  int height = 0;
};

// Also opens game controllers as they are connected (and closes them as they go); initialises
// SDL's controller subsystem on first use.
void pumpEvents(Input& input, const std::function<void(AppEvent)>& onAppEvent);

// Waits up to `seconds` for the next platform event (leaving it for pumpEvents), so a frame paced
// to a low rate still answers the player at once.
void waitForEvent(double seconds);

}  // namespace mz::platform
