// Backgrounds and larger pictures drawn from scene recipes: gradients, shapes, stars, text, stamps.
#include <algorithm>
#include <cstdint>

#include "contentgen.h"

namespace contentgen {

namespace {

// Draws pictures from the recipes in scenes.txt and writes each one as an indexed PNG. A block
// opens with a scene line, and every command up to its end line paints palette indices onto one
// canvas, so later commands cover earlier ones. Commands read their words through a cursor that
// remembers any failure, which lets them fetch all arguments first and check once. Scattered
// details come from a seeded sequence, so a change in the number or order of draws alters the
// picture. Scaling happens last, so recipes use unscaled coordinates.
constexpr int kBayerSize = 4;
constexpr int kBayerLevels = 16;
// Thresholds for ordered dithering: each value 0 to 15 occurs once, so a level of n picks exactly
// n of the 16 pixels in a block.
constexpr int kBayer[kBayerSize][kBayerSize] = {
    {0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
constexpr int kGlyphAdvance = 8;  // source pixels per character of scene text

// A small reproducible random sequence for the recipes' scattered details.
struct Random {
  uint32_t state;
};

// Xorshift step. A zero state would stay zero for good, so the commands set the lowest bit of
// their seed; seeds 2 and 3 therefore give the same sequence.
uint32_t nextRandom(Random* r) {
  r->state ^= r->state << 13;
  r->state ^= r->state >> 17;
  r->state ^= r->state << 5;
  return r->state;
}

// Gives 0 to n - 1. An empty range gives 0 without advancing the sequence.
int randomBelow(Random* r, int n) { return n <= 0 ? 0 : static_cast<int>(nextRandom(r) % n); }

// Numbers and colours of one recipe line, read in order.
struct Args {
  Sources* src;
  const SourceLine* line;
  // Word 0 is the command itself, so arguments start at 1.
  size_t next = 1;
  bool ok = true;
};

// A missing or malformed word gives 0 and clears ok, but the cursor still moves on, so the
// following arguments stay aligned.
int intArg(Args* a) {
  int v = 0;
  if (a->next >= a->line->words.size() || !parseInt(a->line->words[a->next], &v)) a->ok = false;
  ++a->next;
  return v;
}

// A colour is a single character looked up in the palette. Failure gives index 0 and clears ok, so
// callers must test ok before trusting the result.
int colourArg(Args* a) {
  if (a->next >= a->line->words.size() || a->line->words[a->next].size() != 1) {
    a->ok = false;
    ++a->next;
    return 0;
  }
  auto it = a->src->palette.indexOfChar.find(a->line->words[a->next][0]);
  ++a->next;
  if (it == a->src->palette.indexOfChar.end()) {
    a->ok = false;
    return 0;
  }
  return it->second;
}

// The text after the first `skip` words of a line, as written.
std::string restOfLine(const SourceLine& l, size_t skip) {
  size_t pos = 0;
  for (size_t w = 0; w < skip; ++w) {
    // Searching on from the end of the previous word keeps repeated words apart: in "text 4 4 1 w
    // HI", the second 4 is found after the first.
    pos = l.line.find(l.words[w], pos) + l.words[w].size();
  }
  while (pos < l.line.size() && l.line[pos] == ' ') ++pos;
  return pos < l.line.size() ? l.line.substr(pos) : std::string();
}

void drawCommand(Sources* src, const SourceLine& l, Canvas* c) {
  Args a{src, &l};
  const std::string& cmd = l.words[0];
  if (cmd == "fill") {
    fillRect(c, 0, 0, c->width, c->height, colourArg(&a));
  } else if (cmd == "vgrad") {
    // Declarators are evaluated left to right, which matches the word order of the recipe;
    // function arguments would not guarantee that.
    int y0 = intArg(&a), y1 = intArg(&a), from = colourArg(&a), to = colourArg(&a);
    for (int y = y0; y < y1 && a.ok; ++y) {
      // Over 32 rows, row 0 has level 0 (all `from`), row 16 has level 8 (half of each) and row 31
      // has level 15, so one pixel in 16 still shows `from`.
      int level = (y - y0) * kBayerLevels / std::max(1, y1 - y0);
      for (int x = 0; x < c->width; ++x) {
        setPixel(c, x, y, kBayer[y % kBayerSize][x % kBayerSize] < level ? to : from);
      }
    }
  } else if (cmd == "rect") {
    int x = intArg(&a), y = intArg(&a), w = intArg(&a), h = intArg(&a), col = colourArg(&a);
    if (a.ok) fillRect(c, x, y, w, h, col);
  } else if (cmd == "circle") {
    int cx = intArg(&a), cy = intArg(&a), r = intArg(&a), col = colourArg(&a);
    for (int y = -r; y <= r && a.ok; ++y) {
      for (int x = -r; x <= r; ++x) {
        // The centre pixel counts, so the shape is 2r + 1 wide: radius 2 gives rows of 1, 3, 5, 3
        // and 1 pixels.
        if (x * x + y * y <= r * r) setPixel(c, cx + x, cy + y, col);
      }
    }
  } else if (cmd == "stars" || cmd == "noise") {
    Random r{static_cast<uint32_t>(intArg(&a)) | 1u};
    int n = intArg(&a), x = intArg(&a), y = intArg(&a), w = intArg(&a), h = intArg(&a);
    int col = colourArg(&a);
    // Positions may repeat, so n is the most pixels that change, not an exact count.
    for (int i = 0; i < n && a.ok; ++i) {
      setPixel(c, x + randomBelow(&r, w), y + randomBelow(&r, h), col);
    }
  } else if (cmd == "skyline") {
    // skyline SEED X0 X1 BASE HMIN HMAX WMIN WMAX COLOUR: a row of block buildings.
    Random r{static_cast<uint32_t>(intArg(&a)) | 1u};
    int x0 = intArg(&a), x1 = intArg(&a), base = intArg(&a), hmin = intArg(&a);
    int hmax = intArg(&a), wmin = intArg(&a), wmax = intArg(&a), col = colourArg(&a);
    for (int x = x0; x < x1 && a.ok;) {
      // Both limits are included: 6 to 10 draws 0 to 4 and adds 6. Width is drawn before height,
      // and swapping them would change the skyline of every seed.
      int w = wmin + randomBelow(&r, wmax - wmin + 1);
      int h = hmin + randomBelow(&r, hmax - hmin + 1);
      fillRect(c, x, base - h, w, h, col);
      // Buildings stand edge to edge, and the last one may reach past x1.
      x += w;
    }
  } else if (cmd == "lights") {
    // lights SEED X Y W H N COLOUR FACADE: lit windows of 2 x 3 pixels, only on the facade
    // colour, so that no window hangs in the sky.
    Random r{static_cast<uint32_t>(intArg(&a)) | 1u};
    int x = intArg(&a), y = intArg(&a), w = intArg(&a), h = intArg(&a), n = intArg(&a);
    int col = colourArg(&a), facade = colourArg(&a);
    for (int i = 0; i < n && a.ok; ++i) {
      // Windows snap to cells of 4 x 6 pixels, leaving gaps of 2 across and 3 down. A width of 20
      // gives five columns, at x + 0 to x + 16.
      int wx = x + randomBelow(&r, std::max(1, w / 4)) * 4;
      int wy = y + randomBelow(&r, std::max(1, h / 6)) * 6;
      bool onFacade = true;
      for (int j = 0; j < 3; ++j) {
        // All six pixels must have the facade colour. A window already lit in another colour fails
        // this too, so n is an upper limit.
        for (int k = 0; k < 2; ++k) onFacade = onFacade && pixelAt(*c, wx + k, wy + j) == facade;
      }
      if (onFacade) fillRect(c, wx, wy, 2, 3, col);
    }
  } else if (cmd == "stamp") {
    // stamp GRID X Y SCALE [fx]
    if (l.words.size() < 5) {
      a.ok = false;
    } else {
      auto it = src->grids.find(l.words[1]);
      // Word 1 is the grid's name, so the numbers start at word 2.
      a.next = 2;
      int x = intArg(&a), y = intArg(&a), s = intArg(&a);
      if (it == src->grids.end() || s < 1) {
        a.ok = false;
      } else {
        Canvas g = it->second;
        if (l.words.size() > 5 && l.words[5] == "fx") g = flipCanvasX(g);
        blitCanvas(c, scaleCanvas(g, s), x, y);
      }
    }
  } else if (cmd == "text" || cmd == "textc") {
    // text X Y SCALE COLOUR WORDS...   textc Y SCALE COLOUR WORDS... (centred)
    int x = cmd == "text" ? intArg(&a) : 0;
    int y = intArg(&a), s = intArg(&a), col = colourArg(&a);
    std::string text = restOfLine(l, a.next);
    // Ten characters at scale 1 take 80 pixels, so on a canvas 160 wide they start at 40.
    if (cmd == "textc") x = (c->width - static_cast<int>(text.size()) * kGlyphAdvance * s) / 2;
    if (a.ok) drawGlyphText(*src, c, x, y, s, col, text);
  } else {
    reportError(src, l, "unknown scene command " + cmd);
    return;
  }
  if (!a.ok) reportError(src, l, "bad arguments for " + cmd);
}

}  // namespace

void writeScenes(Sources* src) {
  std::vector<SourceLine> lines = readSourceLines(src->sourceDir + "/scenes.txt", &src->errors);
  for (size_t i = 0; i < lines.size(); ++i) {
    const SourceLine& head = lines[i];
    if (head.words.empty()) continue;
    int w = 0, h = 0, scale = 0;
    if (head.words[0] != "scene" || head.words.size() != 5 || !parseInt(head.words[2], &w) ||
        !parseInt(head.words[3], &h) || !parseInt(head.words[4], &scale) || w < 1 || h < 1 ||
        scale < 1) {
      reportError(src, head, "expected: scene OUT WIDTH HEIGHT SCALE, commands, end");
      continue;
    }
    Canvas c = makeCanvas(w, h, kTransparentIndex);
    bool ended = false;
    // The inner loop moves the outer index, so the outer loop resumes after the end line. Without
    // an end, the following scenes are consumed as commands of this one.
    while (++i < lines.size()) {
      if (lines[i].words.empty()) continue;
      if (lines[i].words[0] == "end") {
        ended = true;
        break;
      }
      drawCommand(src, lines[i], &c);
    }
    // The picture is still written after this error, with whatever was drawn.
    if (!ended) reportError(src, head, "scene without end");
    if (!writeIndexedPng(src->gameDir + "/" + head.words[1], scaleCanvas(c, scale), src->palette,
                         false)) {
      reportError(src, head, "cannot write " + head.words[1]);
    }
  }
}

}  // namespace contentgen
