// The text renderer: strings drawn glyph by glyph with the bitmap font, inside the quad batch.
//
// The renderer keeps a pen (engine.textCursorX, engine.textCursorY), an offset from each call's
// (x, y) that survives between calls. "\" breaks the line, "|" returns the pen to its origin, " "
// advances by the width of "I". The game's own texts begin with a blank and end with "|".
#pragma once

#include <cstdint>
#include <string>

// Line break: the pen returns to the left and moves down one line.
constexpr uint8_t kTextLineBreak = '\\';
// Pen reset: the pen returns to the call's (x, y).
constexpr uint8_t kTextPenReset = '|';
// Space: advances by the unscaled drawHeight of the glyph of "I".
constexpr uint8_t kTextSpace = ' ';

// Draws `text` (code page 1252 bytes) with the pen's origin at (x, y) in screen pixels, at `scale`
// (negative means 1). The first character is handled twice. An empty text does nothing. Call
// between platform::beginBatch and platform::endBatch.
void drawText(const std::string& text, float x, float y, float scale);

// Upper-cases a code page 1252 text: a..z, the accented small letters from code 224 on (not the
// division sign 247), and y with diaeresis (255) to its capital (159).
std::string upperCase1252(const std::string& text);

// Handles one character `code` (0..255) of a text drawn at (x, y): moves the pen, and for a
// character with a glyph zooms and displays its quad sprite. Called only by drawText.
void drawGlyph(int32_t code, float x, float y, float scale);
