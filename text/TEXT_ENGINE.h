// The text renderer: strings drawn glyph by glyph with the bitmap font, inside the quad batch.
//
// The renderer keeps a pen (engine.textCursorX, engine.textCursorY), an offset from each call's
// (x, y) that survives between calls. "\" breaks the line, "|" returns the pen to its origin, " "
// advances by the width of "I". The game's own texts begin with a blank and end with "|".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Line break: the pen returns to the left and moves down one line.
constexpr uint8_t kTextLineBreak = '\\';
// Pen reset: the pen returns to the call's (x, y).
constexpr uint8_t kTextPenReset = '|';
// Space: advances by the unscaled drawHeight of the glyph of "I".
constexpr uint8_t kTextSpace = ' ';

// Draws `text` (code page 1252 bytes) with the pen's origin at (x, y) in screen pixels, at `scale`
// (negative means 1). The first character is handled twice. An empty text does nothing. Call
// between platform::beginBatch and platform::endBatch.
void drawText(std::string_view text, float x, float y, float scale);

// Lines of text drawn one after another from one origin, each as drawText draws it (a text screen).
// Built once with addTextLine and drawn on every frame.
struct TextLines {
  struct Line {
    size_t end = 0;              // where the line's bytes end in `bytes`
    bool resetsPen = false;      // holds "|"
    bool endsWithBreak = false;  // the last character handled is "\"
    uint32_t lineBreaks = 0;     // "\" handled, the first character's second handling included
  };
  std::string bytes;
  std::vector<Line> lines;
};

// Appends `line` to `text`.
void addTextLine(TextLines* text, std::string_view line);

// Draws every line of `text` with drawText(line, x, y, scale), in order. Lines that lie wholly
// below the screen are not looked at: the pen moves over them exactly as drawing them would move
// it, so a text far longer than the screen costs little more than the part on it.
void drawTextLines(const TextLines& text, float x, float y, float scale);

// Upper-cases a code page 1252 text: a..z, the accented small letters from code 224 on (not the
// division sign 247), and y with diaeresis (255) to its capital (159).
std::string upperCase1252(const std::string& text);

// Handles one character `code` (0..255) of a text drawn at (x, y): moves the pen, and for a
// character with a glyph on the screen zooms and displays its quad sprite (a glyph off the screen
// only moves the pen). Called only by drawText.
void drawGlyph(int32_t code, float x, float y, float scale);
