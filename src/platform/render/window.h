// The SDL window with its OpenGL 3.3 core context (through libepoxy): resizable, vsync, high-DPI
// aware. With `offscreen` it draws into SDL's offscreen driver (EGL), for screenshots without a
// display. Only src/platform/ sees SDL; others get the window as an opaque handle.
#pragma once

#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <string>

struct SDL_Window;

namespace mz::platform {

// Where the window stands, to open it there again: the size and corner it has out of full screen
// (in screen coordinates), and whether it is in full screen.
struct WindowPlacement {
  glm::ivec2 position{0};
  glm::ivec2 size{0};
  bool fullscreen = false;
};

struct WindowOptions {
  std::string title = "Mazeline";
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  // Top-left corner in screen coordinates; centred when absent or on no display.
  std::optional<glm::ivec2> position;
  bool offscreen = false;
  bool vsync = true;
  int msaaSamples = 0;  // of the window's own framebuffer; the renderer multisamples offscreen
};

class Window {
 public:
  // Null, with a log line naming what is missing (and suggesting --headless), on failure.
  static std::unique_ptr<Window> create(const WindowOptions& options);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Pixels of the drawable surface (larger than the window size on high-DPI screens).
  glm::ivec2 drawableSize() const;
  // Window size in screen coordinates, as mouse events report them.
  glm::ivec2 windowSize() const;
  void setSize(int width, int height);
  void toggleFullscreen();
  bool fullscreen() const { return fullscreen_; }
  WindowPlacement placement() const;
  void swap();
  // The refresh rate of the display the window is on; 0 when unknown (and offscreen).
  double refreshHz() const;

 private:
  Window() = default;

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool fullscreen_ = false;
  WindowPlacement restored_;  // out of full screen, as it was when full screen began
  bool ownsVideo_ = false;
  bool offscreen_ = false;
};

}  // namespace mz::platform
