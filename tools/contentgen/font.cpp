// The bitmap font: 8 x 8 glyph grids drawn at double size with a drop shadow, and the character
// list.
#include "contentgen.h"

namespace contentgen {

namespace {

// Reads the glyph grids from the source text, then turns them into the font's images and character
// list. readGlyphs needs the palette loaded first, because it stores each grid as palette indices
// in src->glyphs. writeFont adds the shadow and doubles the size on the way to the PNG files,
// while the stored grids stay unshadowed. drawGlyphText works from those same grids, at a scale
// and in a colour of the caller's choice.
constexpr int kGlyphGrid = 8;                // glyph grids are 8 x 8 source pixels
constexpr int kGlyphScale = 2;               // drawn as 16 x 16 images
constexpr char kInkChar = '#';               // the font's ink colour in glyph grids
constexpr char kInkColour = 'W';             // palette character of the ink
constexpr char kShadowColour = 'K';          // palette character of the drop shadow
constexpr unsigned char kHeartCode = 0xC4;   // the heart glyph's character
constexpr unsigned char kIdCardCode = 0xD6;  // the ID-card glyph's character

// File name of a character's glyph image, as the font loader builds it.
std::string glyphFileName(unsigned char ch) {
  switch (ch) {
    case '.':
      return "POINT";
    case '-':
      return "MINUS";
    case '(':
      return "LEFT";
    case ')':
      return "RIGHT";
    case ':':
      return "POINTPOINT";
    case '*':
      return "STERN";
    case '+':
      return "PLUS";
    case kHeartCode:
      return "HERZ";
    case kIdCardCode:
      return "IDCARD";
    default:
      break;
  }
  // The underscore keeps "_a" and "A" apart even on file systems that ignore case.
  if (ch >= 'a' && ch <= 'z') return std::string("_") + static_cast<char>(ch);
  return std::string(1, static_cast<char>(ch));
}

Canvas shadowedGlyph(const Palette& p, const Canvas& grid) {
  Canvas out = makeCanvas(grid.width, grid.height, kTransparentIndex);
  // The palette must define the shadow character, as at() throws when it is absent.
  int shadow = p.indexOfChar.at(kShadowColour);
  for (int y = 0; y < grid.height; ++y) {
    for (int x = 0; x < grid.width; ++x) {
      // The shadow lies one source pixel right and down, two after scaling. For ink in the last
      // column or row it falls outside and setPixel drops it.
      if (pixelAt(grid, x, y) != kTransparentIndex) setPixel(&out, x + 1, y + 1, shadow);
    }
  }
  // The glyph goes on last, or the shadow would cover ink that has other ink up and to the left of
  // it.
  blitCanvas(&out, grid, 0, 0);
  return out;
}

}  // namespace

bool readGlyphs(Sources* src) {
  std::vector<SourceLine> lines = readSourceLines(src->sourceDir + "/glyphs.txt", &src->errors);
  for (size_t i = 0; i < lines.size(); ++i) {
    const SourceLine& head = lines[i];
    if (head.words.empty()) continue;
    if (head.words[0] != "glyph" || head.words.size() != 2) {
      reportError(src, head, "expected: glyph CHAR (or HERZ, IDCARD), then 8 rows");
      continue;
    }
    const std::string& name = head.words[1];
    // Only provisional for longer names: the two special names replace it below and others are
    // rejected.
    unsigned char code = static_cast<unsigned char>(name[0]);
    if (name == "HERZ") {
      code = kHeartCode;
    } else if (name == "IDCARD") {
      code = kIdCardCode;
    } else if (name.size() != 1) {
      reportError(src, head, "a glyph is named by its character");
      continue;
    }
    Canvas c = makeCanvas(kGlyphGrid, kGlyphGrid, kTransparentIndex);
    for (int y = 0; y < kGlyphGrid; ++y) {
      // The offending line is not consumed, so the outer loop looks at it next as a possible
      // heading.
      if (i + 1 >= lines.size() || static_cast<int>(lines[i + 1].line.size()) != kGlyphGrid) {
        reportError(src, head, "glyph rows must be 8 characters, 8 rows");
        break;
      }
      const std::string& row = lines[++i].line;
      for (int x = 0; x < kGlyphGrid; ++x) {
        // Only the ink character is translated. Others are looked up as they stand, so a grid may
        // hold several colours.
        char ch = row[x] == kInkChar ? kInkColour : row[x];
        auto it = src->palette.indexOfChar.find(ch);
        if (it == src->palette.indexOfChar.end()) {
          reportError(src, head, std::string("unknown colour '") + ch + "'");
          continue;
        }
        setPixel(&c, x, y, it->second);
      }
    }
    if (src->glyphs.count(static_cast<char>(code)) != 0) reportError(src, head, "glyph twice");
    src->glyphs[static_cast<char>(code)] = c;
  }
  // The error list is shared, so this is also false after a problem found by an earlier reader.
  return src->errors.empty();
}

void writeFont(Sources* src) {
  std::string list;
  for (const auto& [ch, grid] : src->glyphs) {
    unsigned char code = static_cast<unsigned char>(ch);
    list += ch;
    Canvas image = scaleCanvas(shadowedGlyph(src->palette, grid), kGlyphScale);
    std::string path = src->gameDir + "/FONT/" + glyphFileName(code) + ".png";
    if (!writeIndexedPng(path, image, src->palette, true)) {
      src->errors.push_back("cannot write " + path);
    }
  }
  if (!writeTextFile(src->gameDir + "/FONT/charlist.txt", {list})) {
    src->errors.push_back("cannot write the character list");
  }
}

void drawGlyphText(const Sources& src, Canvas* c, int x, int y, int scale, int colour,
                   const std::string& text) {
  int pen = x;
  for (char ch : text) {
    auto it = src.glyphs.find(ch);
    if (it != src.glyphs.end()) {
      const Canvas& g = it->second;
      for (int j = 0; j < g.height; ++j) {
        for (int i = 0; i < g.width; ++i) {
          if (pixelAt(g, i, j) == kTransparentIndex) continue;
          fillRect(c, pen + i * scale, y + j * scale, scale, scale, colour);
        }
      }
    }
    // The pen moves on even for a character without a glyph, leaving a gap. At scale 2 each step
    // is 16 pixels, so the third character starts at x + 32.
    pen += kGlyphGrid * scale;
  }
}

}  // namespace contentgen
