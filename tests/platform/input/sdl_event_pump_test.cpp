/*
 * Pushes hand-built events into SDL's own queue and lets pumpEvents drain it. Key and controller
 * events end up in an Input, while window, lifecycle and application-key events come back through
 * a callback as AppEvents. The fixture's pump() records their kinds and then begins a frame, which
 * is when the Input shows what arrived. SDL and its queue are shared by the whole suite, whereas
 * the Input and the record are new for each test.
 */
#include "platform/input/sdl_event_pump.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/input/input.h"

namespace mz::platform {
namespace {

// SDL's event queue without a window: events are pushed as the system would send them.
class SdlEventPumpTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
  static void TearDownTestSuite() { SDL_Quit(); }

  // The queue outlives a single test, so whatever SDL_Init or an earlier test left in it is
  // dropped here.
  void SetUp() override { SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); }

  void pump() {
    pumpEvents(input, [this](AppEvent event) { appEvents.push_back(event.kind); });
    input.beginFrame(1.0f / 60.0f);
  }

  // SDL copies the event into its queue, so a local one will do. A return of 1 means queued; 0
  // would mean an event filter dropped it.
  static void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
  // Only the scancode is filled in and the keysym's sym stays zero, so keys have to be recognised
  // by their scancode.
  static void key(Uint32 type, SDL_Scancode code, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.scancode = code;
    event.key.keysym.mod = mod;
    event.key.repeat = repeat;
    push(event);
  }
  static void window(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    push(event);
  }
  static void of(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    push(event);
  }

  Input input;
  std::vector<AppEvent::Kind> appEvents;
};

TEST_F(SdlEventPumpTest, KeysReachInputByTheirNames) {
  key(SDL_KEYDOWN, SDL_SCANCODE_SPACE);
  key(SDL_KEYDOWN, SDL_SCANCODE_W);
  pump();
  EXPECT_TRUE(input.buttonPressed("Jump"));
  EXPECT_TRUE(input.keyHeld("W"));

  // The frame begun by the first pump() has passed, so a repeat taken for a press would show up as
  // a second Jump.
  key(SDL_KEYDOWN, SDL_SCANCODE_SPACE, KMOD_NONE, 1);  // auto-repeat
  pump();
  EXPECT_FALSE(input.buttonPressed("Jump")) << "a held key's repeats are no new presses";

  key(SDL_KEYUP, SDL_SCANCODE_W);
  pump();
  EXPECT_TRUE(input.keyReleased("W"));
  EXPECT_TRUE(appEvents.empty());
}

TEST_F(SdlEventPumpTest, ApplicationKeys) {
  // keyPressed tells whether the key also reaches the Input: F11 does both jobs, while Alt+Enter
  // is kept from the game so that its Return triggers nothing there.
  struct Case {
    const char* name;
    SDL_Scancode code;
    Uint16 mod;
    std::vector<AppEvent::Kind> expected;
    const char* keyName;
    bool keyPressed;
  };
  const Case cases[] = {
      {"F11", SDL_SCANCODE_F11, KMOD_NONE, {AppEvent::Kind::ToggleFullscreen}, "F11", true},
      {"Alt+Enter", SDL_SCANCODE_RETURN, KMOD_LALT, {AppEvent::Kind::ToggleFullscreen}, "Return", false},
      {"Enter", SDL_SCANCODE_RETURN, KMOD_NONE, {}, "Return", true},
      {"F12", SDL_SCANCODE_F12, KMOD_NONE, {AppEvent::Kind::Screenshot}, "F12", true},
      {"Escape", SDL_SCANCODE_ESCAPE, KMOD_NONE, {}, "Escape", true},
  };
  for (const Case& c : cases) {
    appEvents.clear();
    key(SDL_KEYDOWN, c.code, c.mod);
    pump();
    EXPECT_EQ(appEvents, c.expected) << c.name;
    EXPECT_EQ(input.keyPressed(c.keyName), c.keyPressed) << c.name;
    // Return is used by two rows, so it is released before the next row presses it.
    key(SDL_KEYUP, c.code, c.mod);
    pump();
  }
}

TEST_F(SdlEventPumpTest, WindowAndLifecycleEvents) {
  of(SDL_QUIT);
  pump();
  EXPECT_EQ(appEvents, std::vector<AppEvent::Kind>{AppEvent::Kind::Quit});

  appEvents.clear();
  // Five events must come out as two: the second notice of going away and the later ones of coming
  // back repeat a state already reported.
  window(SDL_WINDOWEVENT_MINIMIZED);
  of(SDL_APP_WILLENTERBACKGROUND);  // a phone sends both
  window(SDL_WINDOWEVENT_RESTORED);
  of(SDL_APP_DIDENTERFOREGROUND);
  window(SDL_WINDOWEVENT_RESTORED);  // also sent when a maximised window is restored
  pump();
  EXPECT_EQ(appEvents, (std::vector<AppEvent::Kind>{AppEvent::Kind::Paused, AppEvent::Kind::Resumed}));

  appEvents.clear();
  // D is pumped in first so that it is really held when the focus goes.
  key(SDL_KEYDOWN, SDL_SCANCODE_D);
  pump();
  window(SDL_WINDOWEVENT_FOCUS_LOST);
  window(SDL_WINDOWEVENT_FOCUS_GAINED);
  window(SDL_WINDOWEVENT_EXPOSED);
  pump();
  EXPECT_EQ(appEvents, (std::vector<AppEvent::Kind>{AppEvent::Kind::FocusLost, AppEvent::Kind::FocusGained,
                                                    AppEvent::Kind::Exposed}));
  EXPECT_FALSE(input.keyHeld("D")) << "its release goes to another window";
}

TEST_F(SdlEventPumpTest, ResizeReportsTheNewSize) {
  // pump() keeps only the kinds, so this test collects whole events to read the size.
  std::vector<AppEvent> events;
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  event.window.data1 = 800;
  event.window.data2 = 600;
  push(event);
  pumpEvents(input, [&](AppEvent e) { events.push_back(e); });
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, AppEvent::Kind::Resized);
  EXPECT_EQ(events[0].width, 800);
  EXPECT_EQ(events[0].height, 600);
}

TEST_F(SdlEventPumpTest, ControllerButtonsAndSticks) {
  SDL_Event button{};
  button.type = SDL_CONTROLLERBUTTONDOWN;
  // No device-added event comes before this one: a button or stick event from an unknown id must
  // be enough to bring the controller in.
  button.cbutton.which = 7;
  button.cbutton.button = SDL_CONTROLLER_BUTTON_START;
  push(button);
  SDL_Event axis{};
  axis.type = SDL_CONTROLLERAXISMOTION;
  axis.caxis.which = 7;
  axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
  // SDL counts a stick's Y downwards, so -32767 / 32767 = -1 has its sign turned to give 1 for up.
  axis.caxis.value = -32767;  // pushed away from the player: up
  push(axis);
  pump();
  EXPECT_TRUE(input.pausePressed());
  EXPECT_FLOAT_EQ(input.stick(GamepadStick::Left).y, 1.0f);

  SDL_Event removed{};
  removed.type = SDL_CONTROLLERDEVICEREMOVED;
  removed.cdevice.which = 7;
  push(removed);
  pump();
  EXPECT_EQ(input.gamepadCount(), 0);
}

}  // namespace
}  // namespace mz::platform
