// A fresh engine for a test, fuzz input or benchmark: the headless backend, the decoders and the
// engine state at their start, and a headless screen.
#pragma once

#include <cstdint>

namespace test_support {

// Resets the headless backend and registers the decoders, leaving the engine state alone (the
// platform's own tests, which see the backend before any engine start-up).
void resetBackend();

// Resets the headless backend, registers the decoders, puts the engine state at its defaults
// (initEngineState) and clears the log.
void resetEngine();

// Opens a headless screen of `width` by `height` as start-up would (sprite and quad layers, window,
// screen) and records it in the engine state: gameWindow, screenWidth, screenHeight. Returns the
// window number, 0 when the backend refused.
int32_t openScreen(int32_t width, int32_t height);

// Gives character `code` of the font a drawable glyph of the given scale-1 sizes, made from a
// screen grab (for text tests that need no glyph images).
void makeGlyph(uint8_t code, float drawWidth, float drawHeight);

// Sets the design resolution (SOURCEWIDTH x SOURCEHEIGHT) that content positions are given in.
void setDesignSize(float width, float height);

}  // namespace test_support
