// Inspection of the SDL backend for its tests and benchmarks: screen pixels, windows, renderer,
// switches for atlases, pacing, streaming and glyph text, and counts. Linked only into those.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform::sdl {

// The screen's pixel at (x, y) as drawn so far, packed 0xRRGGBB; 0 outside the screen or without
// one.
uint32_t screenPixel(int32_t x, int32_t y);

// The whole screen as drawn so far, row by row from the top, each pixel packed 0xRRGGBB; empty
// without a screen.
std::vector<uint32_t> screenPixels();

// Client size of window `window`; false for an unknown number.
bool windowClientSize(int32_t window, int32_t* width, int32_t* height);

// The X11 window id of window `window` (for xdotool); 0 for an unknown number or another video
// driver.
int64_t windowNativeHandle(int32_t window);

// Name of the renderer the screen draws with; empty before openScreen.
std::string rendererName();

// Turns atlas pages on (the default) or off for images loaded from now on; off, every image gets
// a texture of its own. Pictures already made stay where they are.
void setAtlasesEnabled(bool enabled);

// Turns the 60-a-second pacing of flips on (the default) or off, for measurements of the bare
// draw path. Kept across shutdownAll.
void setFramePacing(bool enabled);

// Sounds at least `seconds` long (from their headers) loaded into a number the platform chooses
// stream from their file, from the next load on; 5 unless set. Kept across shutdownAll.
void setStreamSeconds(int32_t seconds);

// Whether sound `sound` streams from its file, and whether it is playing now.
bool soundStreams(int32_t sound);
bool soundPlaying(int32_t sound);

// Live sprites, quads and atlas contents, and the bytes of every live texture.
struct GraphicsCounts {
  int32_t sprites = 0;
  int32_t quads = 0;
  int32_t pages = 0;          // atlas pages in use
  int32_t sparePages = 0;     // an emptied page's texture kept for the next page (0 or 1)
  int64_t pageBytes = 0;      // bytes of one page's texture
  int32_t entries = 0;        // images on them
  int32_t holders = 0;        // sprites and quads drawing those images
  int64_t usedPixels = 0;     // page area the entries take, borders included
  int64_t freePixels = 0;     // page area later images could still take
  int64_t textureBytes = 0;   // screen, pages and textures of their own
  int64_t quadDrawCalls = 0;  // geometry calls the quads have gone out in since start-up
};
GraphicsCounts graphicsCounts();

// Side of the atlas pages in pixels; 0 before the first page.
int32_t atlasPageSide();

// Line height of the system font in pixels; 0 when no system font could be opened.
int32_t systemTextHeight();

// Turns drawing system-font text as runs of cached glyphs on (the default) or off; off, every
// text is rendered as a whole line and cached as one. Kept across shutdownAll.
void setGlyphTextEnabled(bool enabled);

// The system-font text caches: whole lines kept; and since the last shutdownAll, glyphs and
// pieces of text rendered for the text atlas, and times the full atlas was emptied.
struct TextCounts {
  int32_t cachedLines = 0;
  int64_t glyphRenders = 0;
  int64_t atlasResets = 0;
};
TextCounts textCounts();

}  // namespace platform::sdl
