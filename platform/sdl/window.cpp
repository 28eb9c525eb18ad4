// Desktops, windows, window events and the current directory on SDL.
#include "platform/window.h"

#include <unistd.h>

#include <algorithm>

#include "platform/sdl/sdl_state.h"
#include "platform/sdl/window_icon.h"

namespace platform {

using sdl::sdlState;

int32_t examineDesktops() {
  sdlState.desktops.clear();
  // Works before any layer was started: the video subsystem comes up here then, and stays.
  if (!sdl::ensureVideo()) {
    return 0;
  }
  const int count = SDL_GetNumVideoDisplays();
  for (int i = 0; i < count; ++i) {
    SDL_DisplayMode mode;
    SDL_Rect bounds{0, 0, 0, 0};
    if (SDL_GetDesktopDisplayMode(i, &mode) == 0) {
      SDL_GetDisplayBounds(i, &bounds);
      bounds.w = mode.w;
      bounds.h = mode.h;
    }
    sdlState.desktops.push_back(bounds);
  }
  return static_cast<int32_t>(sdlState.desktops.size());
}

int32_t desktopWidth(int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(sdlState.desktops.size())) {
    return 0;
  }
  return sdlState.desktops[index].w;
}

int32_t desktopHeight(int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(sdlState.desktops.size())) {
    return 0;
  }
  return sdlState.desktops[index].h;
}

int32_t openWindow(int32_t x, int32_t y, int32_t width, int32_t height, const std::string& title,
                   int32_t style) {
  if (!sdlState.videoStarted || width <= 0 || height <= 0) {
    return 0;
  }
  SDL_DisplayMode desktop;
  // A borderless window covers the desktop at most; a titled one keeps the size it was asked for.
  if ((style & kWindowBorderless) != 0 && SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
    width = std::min(width, desktop.w);
    height = std::min(height, desktop.h);
  }
  uint32_t flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN;
  if ((style & kWindowBorderless) != 0) {
    flags |= SDL_WINDOW_BORDERLESS;
  }
  if ((style & kWindowCentred) != 0) {
    x = SDL_WINDOWPOS_CENTERED_DISPLAY(0);
    y = SDL_WINDOWPOS_CENTERED_DISPLAY(0);
  }
  SDL_Window* window = SDL_CreateWindow(sdl::toUtf8(title).c_str(), x, y, width, height, flags);
  if (window == nullptr) {
    return 0;
  }
  sdl::setWindowIcon(window);
  const int32_t number = common::takeHandle(sdlState.windowNumbers);
  if (number == 0) {
    SDL_DestroyWindow(window);
    return 0;
  }
  sdlState.windows[number] = window;
  return number;
}

int32_t pollWindowEvent() {
  // Every pending event goes, not only the first, so pointer motion cannot fill SDL's bounded
  // queue; key events among them reach the raw key state.
  return sdl::takeEvents() > 0 ? 1 : 0;
}

int32_t foregroundWindow() {
  for (const auto& [number, window] : sdlState.windows) {
    if ((SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS) != 0) {
      return number;
    }
  }
  return 0;
}

void moveWindow(int32_t window, int32_t x, int32_t y) {
  const auto found = sdlState.windows.find(window);
  if (found != sdlState.windows.end()) {
    SDL_SetWindowPosition(found->second, x, y);
  }
}

std::string currentDirectory() {
  std::vector<char> buffer(PATH_MAX + 1, '\0');
  if (getcwd(buffer.data(), buffer.size()) == nullptr) {
    return std::string();
  }
  std::string path(buffer.data());
  while (path.size() > 1 && path.back() == '/') {
    path.pop_back();
  }
  return path;
}

}  // namespace platform
