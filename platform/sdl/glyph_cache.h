// System-font text on SDL from cached pieces: glyphs measured once, strips of them in one atlas.
//
// The overlay's labels change every frame as tiles move, so a cache of whole rendered lines misses
// every frame. The font is monospace: a text is its glyphs side by side at a fixed advance, so it
// can be cut into pieces that recur (the words between numbers, and numbers two digits at a time),
// each rendered once, white, into one atlas texture, and drawn as a run of quads tinted in the
// text's colour. Glyphs are cut no finer: a software renderer pays for every quad, so one quad per
// glyph costs more than rendering the whole line. Texts a run cannot draw exactly as a rendered
// line would (see layOutGlyphRun) go to the line cache.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform::sdl {

// What is known of one byte's glyph.
enum class GlyphStatus : uint8_t {
  kUnknown,      // not measured yet
  kReady,        // measured: it keeps the font's advance and starts at the pen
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

// Where a rendered piece of text lies in the atlas.
struct Strip {
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
};

// One piece of the text being drawn: its first glyph's index in the text and its strip.
struct RunPiece {
  int32_t firstGlyph = 0;
  Strip strip;
};

struct GlyphCache {
  bool enabled = true;    // off, every text goes through the line cache
  bool prepared = false;  // the atlas below was set up for the open font
  bool usable = false;    // the font is monospace and the atlas texture exists
  int32_t advance = 0;    // the font's one advance in pixels
  int32_t rowHeight = 0;  // atlas rows hold strips up to this height; taller glyphs are unsupported
  std::array<Glyph, 256> glyphs{};
  SDL_Texture* texture = nullptr;  // white strips, alpha as rendered; nullptr before the first text
  int32_t textureSide = 0;
  int32_t nextX = 0;  // where the next strip goes: filled left to right, rows top to bottom
  int32_t nextY = 0;
  std::unordered_map<std::string, Strip> strips;  // by the bytes of the piece
  std::vector<RunPiece> pieces;                   // of the text laid out last
  std::vector<SDL_Vertex> vertices;               // scratch for one run, kept to avoid allocations
  std::vector<int> indices;
  int64_t glyphRenders = 0;  // glyphs and strips rendered by the font, for the backend's tests
  int64_t atlasResets = 0;   // times the full atlas was emptied
};

// The system font, opened on first use; nullptr when none could be opened.
TTF_Font* systemFont();

// Lays `text` (code page 1252) out as a run of atlas strips, rendering pieces not seen before,
// and gives the size a rendered line of it has: the back box. Returns false when the text must go
// through the line cache instead: the path is off, the font is not monospace, a byte's glyph is
// unsupported, ink overlaps across two pieces (a rendered line merges overlapping glyph pixels in
// a way that blending cannot reproduce), or a piece does not fit the atlas.
bool layOutGlyphRun(const std::string& text, int32_t* width, int32_t* height);

// Draws the text laid out last with its top-left at (x, y) in `front` (0xRRGGBB) as one geometry
// call; only right after layOutGlyphRun accepted it.
void drawGlyphRun(int32_t x, int32_t y, uint32_t front);

// Frees the atlas texture and forgets every glyph and strip; called before the font or renderer
// goes.
void releaseGlyphCache();

}  // namespace platform::sdl
