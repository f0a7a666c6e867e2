/*
 * Opens an SDL window with an OpenGL context and handles its size, full-screen state and buffer
 * swaps. Creation goes through video driver, context attributes, window and context in that order,
 * since each step relies on the ones before. A failure on the way logs the reason and returns
 * null, and the destructor undoes just the steps that were completed. The placement from before
 * full screen is remembered, so it can be reported while the window covers the display.
 */
#include "platform/render/window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"

namespace mz::platform {
namespace {

void logNoGl(const std::string& what) {
#ifdef __EMSCRIPTEN__
  logError(what + ". Mazeline needs WebGL 2; this browser or its settings do not offer it.");
#else
  logError(what + ". Mazeline needs OpenGL 3.3 (core profile); run with --headless to play without drawing.");
#endif
}

// A remembered corner is used only while the window would still show on one of the displays.
bool onADisplay(glm::ivec2 corner, int width, int height) {
  const SDL_Rect window{corner.x, corner.y, width, height};
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect bounds, overlap;
    // At least 64 by 64 units must show on a single display. On one 1920 wide, a window at x =
    // 1850 shows 70 columns and passes, while one at x = 1900 shows 20 and does not.
    if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_IntersectRect(&window, &bounds, &overlap) && overlap.w >= 64 &&
        overlap.h >= 64) {
      return true;
    }
  }
  return false;
}

}  // namespace

std::unique_ptr<Window> Window::create(const WindowOptions& options) {
  // SDL picks its driver when the video subsystem starts, so this must come before that. The final
  // 1 replaces a value already in the environment.
  if (options.offscreen) SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
#ifdef __EMSCRIPTEN__
  // A phone's touches come as touches only: the joystick and the camera drag read them apart.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
#endif
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    logNoGl(std::string("No video device (") + SDL_GetError() + ")");
    return nullptr;
  }
  std::unique_ptr<Window> window(new Window());
  // Set at once, so that each early return below also shuts the video subsystem down through the
  // destructor.
  window->ownsVideo_ = true;
#ifdef __EMSCRIPTEN__
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);  // WebGL 2
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
  // SDL reads these attributes while creating the window and context; setting them later would not
  // change either.
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, options.msaaSamples > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, std::max(options.msaaSamples, 0));
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  glm::ivec2 corner(SDL_WINDOWPOS_CENTERED);
  if (options.position && onADisplay(*options.position, options.width, options.height)) corner = *options.position;
  window->window_ = SDL_CreateWindow(options.title.c_str(), corner.x, corner.y, std::max(options.width, 1),
                                     std::max(options.height, 1), flags);
  if (!window->window_) {
    logNoGl(std::string("Cannot open a window with OpenGL (") + SDL_GetError() + ")");
    return nullptr;
  }
  window->context_ = SDL_GL_CreateContext(window->window_);
  if (!window->context_) {
    logNoGl(std::string("Cannot create an OpenGL 3.3 core context (") + SDL_GetError() + ")");
    return nullptr;
  }
#ifndef __EMSCRIPTEN__
  // Needs the context made just above, which SDL has also made current. The version is ten times
  // the major number plus the minor, so 3.3 reads as 33.
  if (epoxy_gl_version() < 33) {
    logNoGl("Only OpenGL " + std::to_string(epoxy_gl_version() / 10) + "." + std::to_string(epoxy_gl_version() % 10) +
            " is available");
    return nullptr;
  }
#endif
  window->fullscreen_ = options.fullscreen;
  // When the window starts in full screen, this is what placement() reports. The corner may be
  // SDL's centring marker instead of a real coordinate.
  window->restored_ = {corner, {options.width, options.height}, false};
  window->offscreen_ = options.offscreen;
  SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
  logInfo(std::string("OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
          reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  return window;
}

Window::~Window() {
  // Released in reverse order of creation. The checks matter because create() can give up with
  // only some of these in place.
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
  if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 Window::drawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  // Never below 1, so setSize() can divide by it.
  return {std::max(w, 1), std::max(h, 1)};
}

glm::ivec2 Window::windowSize() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {w, h};
}

// Sizes come in drawable pixels; SDL sizes a window in its own units, which a high-density screen
// (a phone's browser, at two or three pixels a CSS pixel) makes larger than a pixel.
void Window::setSize(int width, int height) {
  // Window units per drawable pixel. With a window 1280 units wide and a surface of 2560 pixels
  // the scale is 0.5, so a request for 1920 pixels sets 960 units. A scale of zero falls back to
  // 1, and the result is at least 1 unit.
  const glm::vec2 scale = glm::vec2(windowSize()) / glm::vec2(drawableSize());
  const auto units = [](int pixels, float perPixel) {
    return std::max(static_cast<int>(std::lround(static_cast<float>(pixels) * (perPixel > 0.0f ? perPixel : 1.0f))), 1);
  };
  SDL_SetWindowSize(window_, units(width, scale.x), units(height, scale.y));
}

WindowPlacement Window::placement() const {
  // In full screen SDL would report the size of the covered display, so the remembered placement
  // is returned instead.
  if (fullscreen_) return {restored_.position, restored_.size, true};
  WindowPlacement now;
  SDL_GetWindowPosition(window_, &now.position.x, &now.position.y);
  SDL_GetWindowSize(window_, &now.size.x, &now.size.y);
  return now;
}

void Window::toggleFullscreen() {
  const bool want = !fullscreen_;
  // Must be taken before the switch, while `fullscreen_` is still false and placement() reads the
  // live window.
  if (want) restored_ = placement();
  if (SDL_SetWindowFullscreen(window_, want ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) {
    // Changed only when SDL succeeds, so a refused switch leaves the flag matching the window.
    fullscreen_ = want;
  } else {
    logWarning(std::string("Cannot switch full screen: ") + SDL_GetError());
  }
}

double Window::refreshHz() const {
  SDL_DisplayMode mode;
  if (offscreen_ || SDL_GetWindowDisplayMode(window_, &mode) != 0) return 0.0;
  // SDL gives a rate of 0 when the display does not specify one, which also means unknown to
  // callers.
  return mode.refresh_rate > 0 ? mode.refresh_rate : 0.0;
}

void Window::swap() {
  SDL_GL_SwapWindow(window_);
  // The offscreen surface is a pbuffer, whose swap flushes nothing: without a flush the software
  // renderer queues every frame's work and its memory grows by about a megabyte a frame.
  if (offscreen_) glFlush();
}

}  // namespace mz::platform
