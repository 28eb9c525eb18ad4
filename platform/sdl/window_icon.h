// The game's icon on the windows of the SDL backend.
#pragma once

#include <SDL.h>

#include <cstddef>

namespace platform::sdl {

// The PNG file of the icon, built into the program (window_icon_png.cpp is generated at build
// time from the 64 x 64 application icon).
extern const unsigned char kWindowIconPng[];
extern const size_t kWindowIconPngSize;

// Gives `window` the game's icon. Decodes the built-in PNG through the codecs once per run; a
// picture that does not decode leaves the window without an icon.
void setWindowIcon(SDL_Window* window);

}  // namespace platform::sdl
