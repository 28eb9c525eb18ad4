// Platform service: desktops, the game window, window events and the current directory.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// Window style flags for openWindow.
enum WindowStyle : int32_t {
  kWindowTitled = 1,      // title bar and system menu, placed at the given position
  kWindowBorderless = 2,  // no decoration at all
  kWindowCentred = 4,     // centred on desktop 0 (the position is ignored)
};

// Examines the attached desktops; returns their count (0 when none can be examined). Call before
// desktopWidth and desktopHeight; works before any layer was started.
int32_t examineDesktops();
// Width and height in pixels of desktop `index` as of the last examineDesktops (0 when unknown).
int32_t desktopWidth(int32_t index);
int32_t desktopHeight(int32_t index);

// Opens a window with a client area of `width` by `height` pixels (a borderless one is cut to the
// desktop when larger), with `title` (code page 1252) and `style` (WindowStyle flags). Returns its
// number, 0 on failure. Needs the sprite layer.
int32_t openWindow(int32_t x, int32_t y, int32_t width, int32_t height, const std::string& title,
                   int32_t style);

// Takes the next pending window event off the queue and returns 1, or 0 when there was none. The
// event is consumed, not reported: closing the window does not end anything by itself. A backend
// may take the other pending events at the same time into its raw input state, so that none pile
// up (the SDL backend does).
int32_t pollWindowEvent();

// The number of this program's window that has the input focus, or 0 when none of them has it.
int32_t foregroundWindow();

// Moves window `window` so that its top-left corner is at (x, y) on the desktop.
void moveWindow(int32_t window, int32_t x, int32_t y);

// The process's current directory, without a trailing separator.
std::string currentDirectory();

}  // namespace platform
