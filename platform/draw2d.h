// Platform service: two-dimensional drawing on the screen after the quad batch of a frame.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// Colours are packed 0xRRGGBB (both backends through platform/common/colour.h); the byte above red
// is ignored.
using Rgb = uint32_t;

// Starts and stops drawing; the calls below draw only between the two, after endBatch.
void startDrawing();
void stopDrawing();

// With `transparent`, text is drawn without its background box.
void setTextTransparent(bool transparent);

// Fills the box (x, y, width, height) with `colour`; a negative or zero size draws nothing, and
// each side is clamped to 32768 (common::kMaxSide, platform/common/sizes.h).
void drawBox(int32_t x, int32_t y, int32_t width, int32_t height, Rgb colour);

// Draws `text` (code page 1252) in the system's monospace font with its top-left at (x, y), in
// `front` over a `back` box (no box in transparent mode).
void drawSystemText(int32_t x, int32_t y, const std::string& text, Rgb front, Rgb back);

}  // namespace platform
