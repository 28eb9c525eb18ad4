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
  platform::zoomQuad(glyph->quad, roundToInt(glyph->drawWidth * s),
                     roundToInt(glyph->drawHeight * s));
  platform::displayQuad(glyph->quad, roundToInt(engine.textCursorX + x),
                        roundToInt(engine.textCursorY + y), kGlyphAlpha);
  engine.textCursorX += glyph->drawHeight * s;
}
