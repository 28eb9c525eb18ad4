// Shared records and operations of the content generator: palette, pixel canvases, source text.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace contentgen {

// Palette index 0 is the transparent colour: pure green in tile images, alpha 0 in glyphs.
constexpr int kTransparentIndex = 0;
constexpr int kMaxPaletteEntries = 256;

struct Rgb {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
};

// The one palette of the game: a colour per source character.
struct Palette {
  std::vector<Rgb> colours;         // by index
  std::map<char, int> indexOfChar;  // source character -> index
};

// A picture of palette indices, row by row from the top.
struct Canvas {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
};

// One line of a source file, split into words; `line` keeps the raw text for grids and texts.
struct SourceLine {
  std::string file;
  int number = 0;
  std::string line;
  std::vector<std::string> words;
};

// Everything read from the sources, shared by the writers.
struct Sources {
  std::string sourceDir;
  std::string gameDir;
  Palette palette;
  std::map<std::string, Canvas> grids;  // named pixel-art grids
  std::map<char, Canvas> glyphs;        // font glyph grids by code page 1252 byte
  int designWidth = 0;                  // SOURCEWIDTH x SOURCEHEIGHT of config.txt, in pixels:
  int designHeight = 0;                 // what a map's background covers
  std::vector<std::string> errors;      // problems found; any makes the run fail
};

// --- source text (source_text.cpp)
std::vector<SourceLine> readSourceLines(const std::string& path, std::vector<std::string>* errors);
std::vector<std::string> splitWords(const std::string& line);
void reportError(Sources* src, const SourceLine& at, const std::string& message);
bool parseInt(const std::string& word, int* value);
bool parseFloat(const std::string& word, double* value);

// --- canvases (canvas.cpp)
Canvas makeCanvas(int width, int height, int fill);
void setPixel(Canvas* c, int x, int y, int index);
int pixelAt(const Canvas& c, int x, int y);
// Copies the non-transparent pixels of `from` onto `to` at (x, y).
void blitCanvas(Canvas* to, const Canvas& from, int x, int y);
Canvas scaleCanvas(const Canvas& c, int factor);
Canvas flipCanvasX(const Canvas& c);
Canvas rotateCanvas90(const Canvas& c);  // a quarter turn clockwise
void fillRect(Canvas* c, int x, int y, int w, int h, int index);

// --- files (files.cpp)
bool ensureParentFolder(const std::string& path);
bool writeTextFile(const std::string& path, const std::vector<std::string>& lines);  // CR LF
// Tile images: indexed PNG, index 0 pure green. Glyphs: index 0 fully transparent.
bool writeIndexedPng(const std::string& path, const Canvas& c, const Palette& p, bool alphaZero);
bool writeOggVorbis(const std::string& path, const std::vector<float>& samples, int rate);

// --- readers and writers of each source
bool readPalette(Sources* src);
bool readGrids(Sources* src, const std::string& file);
bool readGlyphs(Sources* src);
void writeImages(Sources* src, const std::string& file);
void writeScenes(Sources* src);
void writeFont(Sources* src);
void writeSounds(Sources* src);
void writeDefinitions(Sources* src);
void writeConfiguration(Sources* src);  // also sets designWidth and designHeight
void writeMaps(Sources* src);
// Writes the application icon as iconDir/hicolor/NxN/apps/iconName.png at the usual sizes.
void writeIcons(Sources* src, const std::string& iconDir, const std::string& iconName);

// Draws a text with the glyph grids onto a canvas in one colour (used by scenes).
void drawGlyphText(const Sources& src, Canvas* c, int x, int y, int scale, int colour,
                   const std::string& text);

}  // namespace contentgen
