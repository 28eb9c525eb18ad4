// Inspection of the SDL backend for its own tests: pixels of the screen and the renderer in use.
#pragma once

#include <cstdint>
#include <string>

namespace platform::sdl {

// The screen's pixel at (x, y) as drawn so far, packed 0xRRGGBB; 0 outside the screen or without
// one.
uint32_t screenPixel(int32_t x, int32_t y);

// Client size of window `window`; false for an unknown number.
bool windowClientSize(int32_t window, int32_t* width, int32_t* height);

// Name of the renderer the screen draws with; empty before openScreen.
std::string rendererName();

}  // namespace platform::sdl
