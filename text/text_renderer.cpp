// The text renderer: pen movement and glyph display.
#include <algorithm>
#include <cmath>

#include "core/ENV.h"
#include "core/numbers.h"
#include "platform/quad.h"
#include "text/TEXT_ENGINE.h"

namespace {

// The glyph whose zoom width sets the line height.
constexpr int32_t kLineHeightGlyph = 'A';
// The glyph whose advance is the space's advance.
constexpr int32_t kSpaceWidthGlyph = 'I';
// Line height as a multiple of the line-height glyph's zoom width.
constexpr float kLineSpacing = 1.2f;
// Glyphs are displayed fully opaque.
constexpr int32_t kGlyphAlpha = 255;

// The glyph record of `code`, or nullptr when the code or the table is out of range.
const FontGlyph* glyphFor(int32_t code) {
  if (code < 0 || static_cast<size_t>(code) >= engine.fontGlyphs.size()) return nullptr;
  return &engine.fontGlyphs[static_cast<size_t>(code)];
}

// One size field of the glyph record of `code`; 0 when the code or the table is out of range.
float glyphSize(int32_t code, float FontGlyph::*size) {
  const FontGlyph* glyph = glyphFor(code);
  return glyph == nullptr ? 0.0f : glyph->*size;
}

float effectiveScale(float scale) { return scale < 0.0f ? 1.0f : scale; }

// How far a line break moves the pen down at scale `s`.
float lineStep(float s) {
  return glyphSize(kLineHeightGlyph, &FontGlyph::drawWidth) * kLineSpacing * s;
}

// The glyph that character `code` displays, nullptr for the control characters, the space and
// characters without a quad sprite.
const FontGlyph* displayedGlyph(int32_t code) {
  if (code == kTextLineBreak || code == kTextPenReset || code == kTextSpace) return nullptr;
  const FontGlyph* glyph = glyphFor(code);
  return glyph == nullptr || glyph->quad == 0 ? nullptr : glyph;
}

// Moves the pen past character `code` at scale `s`, as drawing it does.
void advancePen(int32_t code, float s) {
  switch (code) {
    case kTextLineBreak:
      engine.textCursorX = 0.0f;
      engine.textCursorY += lineStep(s);
      return;
    case kTextPenReset:
      engine.textCursorX = 0.0f;
      engine.textCursorY = 0.0f;
      return;
    case kTextSpace:
      engine.textCursorX += glyphSize(kSpaceWidthGlyph, &FontGlyph::drawHeight);
      return;
    default:
      if (const FontGlyph* glyph = displayedGlyph(code))
        engine.textCursorX += glyph->drawHeight * s;
      return;
  }
}

// True when a glyph of `width` by `height` pixels with its top-left at (x, y) covers any pixel of
// the screen.
bool onScreen(int32_t x, int32_t y, int32_t width, int32_t height) {
  if (width <= 0 || height <= 0) return false;
  return x < engine.screenWidth && y<engine.screenHeight&& static_cast<int64_t>(x) + width> 0 &&
         static_cast<int64_t>(y) + height > 0;
}

// True when nothing drawn from here on can show until the pen is reset: the pen's line lies below
// the screen and line breaks only move it further down.
bool belowScreenForGood(float y, float s) {
  const float step = lineStep(s);
  if (!std::isfinite(step) || step < 0.0f) return false;
  return roundToInt(engine.textCursorY + y) >= engine.screenHeight;
}

}  // namespace

void drawText(std::string_view text, float x, float y, float scale) {
  const size_t length = text.size();
  if (length == 0) return;
  const float s = effectiveScale(scale);
  // Position 0 and position 1 both name the first character.
  for (size_t position = 0; position <= length; ++position) {
    const size_t index = position == 0 ? 0 : position - 1;
    if (position > 1 && belowScreenForGood(y, s)) {
      // Up to the next pen reset nothing shows: only the pen moves.
      const size_t reset = text.find(static_cast<char>(kTextPenReset), index);
      const size_t until = reset == std::string_view::npos ? length : reset;
      for (size_t i = index; i < until; ++i) advancePen(static_cast<uint8_t>(text[i]), s);
      if (reset == std::string_view::npos) return;
      position = reset + 1;
    }
    drawGlyph(static_cast<uint8_t>(text[position == 0 ? 0 : position - 1]), x, y, scale);
  }
}

void drawGlyph(int32_t code, float x, float y, float scale) {
  const float s = effectiveScale(scale);
  if (const FontGlyph* glyph = displayedGlyph(code)) {
    const int32_t width = roundToInt(glyph->drawWidth * s);
    const int32_t height = roundToInt(glyph->drawHeight * s);
    const int32_t left = roundToInt(engine.textCursorX + x);
    const int32_t top = roundToInt(engine.textCursorY + y);
    if (onScreen(left, top, width, height)) {
      platform::zoomQuad(glyph->quad, width, height);
      platform::displayQuad(glyph->quad, left, top, kGlyphAlpha);
    }
  }
  advancePen(code, s);
}

void addTextLine(TextLines* text, std::string_view line) {
  text->bytes.append(line);
  TextLines::Line entry;
  entry.end = text->bytes.size();
  entry.resetsPen = line.find(static_cast<char>(kTextPenReset)) != std::string_view::npos;
  entry.endsWithBreak = !line.empty() && static_cast<uint8_t>(line.back()) == kTextLineBreak;
  entry.lineBreaks = static_cast<uint32_t>(
      std::count(line.begin(), line.end(), static_cast<char>(kTextLineBreak)));
  if (!line.empty() && static_cast<uint8_t>(line.front()) == kTextLineBreak) ++entry.lineBreaks;
  text->lines.push_back(entry);
}

void drawTextLines(const TextLines& text, float x, float y, float scale) {
  const std::string_view bytes = text.bytes;
  const float s = effectiveScale(scale);
  const float step = lineStep(s);
  // Once the pen is below the screen only a pen reset brings it back.
  bool below = belowScreenForGood(y, s);
  size_t start = 0;
  for (const TextLines::Line& line : text.lines) {
    // A line without a pen reset that ends with a line break leaves the pen at the left, its
    // breaks lower: below the screen that is all drawing it would do.
    if (below && !line.resetsPen && line.endsWithBreak) {
      for (uint32_t n = 0; n < line.lineBreaks; ++n) engine.textCursorY += step;
      engine.textCursorX = 0.0f;
    } else {
      drawText(bytes.substr(start, line.end - start), x, y, scale);
      below = belowScreenForGood(y, s);
    }
    start = line.end;
  }
}
