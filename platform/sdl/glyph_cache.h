// System-font glyphs on SDL: each byte rendered once into one atlas texture, texts drawn as runs.
//
// The overlay's labels change every frame as tiles move, so a cache of whole rendered lines misses
// every frame. The system font is monospace: a text is its glyphs side by side at a fixed advance,
// so each glyph is rendered once, white, into a cell of one texture, and a text becomes one run of
// quads tinted in its colour. Texts the run cannot draw exactly as a rendered line would (see
// layOutGlyphRun) go back to the line cache.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace platform::sdl {

// What is known of one byte's glyph.
enum class GlyphStatus : uint8_t {
  kUnknown,      // not rendered yet
  kReady,        // in its atlas cell
  kUnsupported,  // texts holding it go to the line cache
};

struct Glyph {
  GlyphStatus status = GlyphStatus::kUnknown;
  int32_t width = 0;   // of the glyph rendered alone, in pixels: the advance, or one more
  int32_t height = 0;  // the font height, or more where the glyph reaches below the descent
  bool inked = false;  // any pixel not fully transparent (a space has none)
  // Rows with ink in the glyph's first column, and in the column just past its advance, which
  // falls on the next glyph's first column (bit n: row n).
  uint64_t firstColumnRows = 0;
  uint64_t overhangRows = 0;
};

// The glyph atlas: a fixed grid of cells, one per byte of the code page.
struct GlyphCache {
  bool enabled = true;     // off, every text goes through the line cache
  bool prepared = false;   // the cell grid and texture below were set up for the open font
  bool usable = false;     // the font is monospace and the atlas texture exists
  int32_t advance = 0;     // the font's one advance in pixels
  int32_t cellWidth = 0;   // atlas cell in pixels; a glyph that does not fit is unsupported
  int32_t cellHeight = 0;
  SDL_Texture* texture = nullptr;  // white glyphs, alpha as rendered; nullptr before the first text
  int32_t textureWidth = 0;        // of the texture, in pixels
  int32_t textureHeight = 0;
  std::array<Glyph, 256> glyphs{};
  std::vector<SDL_Vertex> vertices;  // scratch for one run, kept to avoid allocations
  std::vector<int> indices;
  int64_t glyphRenders = 0;  // glyphs rendered by the font so far, for the backend's tests
};

// The system font, opened on first use; nullptr when none could be opened.
TTF_Font* systemFont();

// Lays `text` (code page 1252) out as a run of atlas glyphs, rendering glyphs not seen before,
// and gives the size a rendered line of it has: the back box. Returns false when the text must go
// through the line cache instead: the glyph path is off, the font is not monospace, a byte's glyph
// is unsupported, or two neighbours' ink overlaps (a rendered line merges overlapping glyph pixels
// in a way that blending cannot reproduce).
bool layOutGlyphRun(const std::string& text, int32_t* width, int32_t* height);

// Draws `text` with its top-left at (x, y) in `front` (0xRRGGBB) as one geometry call; only after
// layOutGlyphRun accepted the same text.
void drawGlyphRun(int32_t x, int32_t y, const std::string& text, uint32_t front);

// Frees the atlas texture and forgets every glyph; called before the font or renderer goes.
void releaseGlyphCache();

}  // namespace platform::sdl
