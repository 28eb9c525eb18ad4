// The text renderer: pen movement and glyph display.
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

// True when a glyph of `width` by `height` pixels with its top-left at (x, y) covers any pixel of
// the screen; glyphs off the screen are neither zoomed nor displayed, so a text far longer than
// the screen costs only its pen movement.
bool onScreen(int32_t x, int32_t y, int32_t width, int32_t height) {
  if (width <= 0 || height <= 0) return false;
  return x < engine.screenWidth && y<engine.screenHeight&& static_cast<int64_t>(x) + width> 0 &&
         static_cast<int64_t>(y) + height > 0;
}

}  // namespace

void drawText(const std::string& text, float x, float y, float scale) {
  const size_t length = text.size();
  if (length == 0) return;
  // Position 0 and position 1 both name the first character.
  for (size_t position = 0; position <= length; ++position) {
    const size_t index = position == 0 ? 0 : position - 1;
    drawGlyph(static_cast<uint8_t>(text[index]), x, y, scale);
  }
}

void drawGlyph(int32_t code, float x, float y, float scale) {
  const float s = scale < 0.0f ? 1.0f : scale;
  switch (code) {
    case kTextLineBreak:
      engine.textCursorX = 0.0f;
      engine.textCursorY += glyphSize(kLineHeightGlyph, &FontGlyph::drawWidth) * kLineSpacing * s;
      return;
    case kTextPenReset:
      engine.textCursorX = 0.0f;
      engine.textCursorY = 0.0f;
      return;
    case kTextSpace:
      engine.textCursorX += glyphSize(kSpaceWidthGlyph, &FontGlyph::drawHeight);
      return;
    default:
      break;
  }
  const FontGlyph* glyph = glyphFor(code);
  if (glyph == nullptr || glyph->quad == 0) return;
  const int32_t width = roundToInt(glyph->drawWidth * s);
  const int32_t height = roundToInt(glyph->drawHeight * s);
  const int32_t left = roundToInt(engine.textCursorX + x);
  const int32_t top = roundToInt(engine.textCursorY + y);
  if (onScreen(left, top, width, height)) {
    platform::zoomQuad(glyph->quad, width, height);
    platform::displayQuad(glyph->quad, left, top, kGlyphAlpha);
  }
  engine.textCursorX += glyph->drawHeight * s;
}
