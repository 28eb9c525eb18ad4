// Palette, pixel-art grids and the images composed from them (still images and frame sets).
#include "contentgen.h"

namespace contentgen {

namespace {

// Builds indexed PNG pictures from text sources. Data flows through the shared Sources:
// readPalette gives each accepted character a colour index, readGrids uses these indexes to turn
// rows of characters into named canvases, and writeImages composes the canvases into files under
// gameDir. They have to run in that order, since each looks up what the one before it stored.
// Reading goes on after a faulty entry, so one run can show several problems. The two readers
// return false if src->errors holds anything, including errors from earlier steps.
constexpr int kMaxScale = 16;

// Applies the ":fx", ":r90", ":r180", ":r270" options of a layer or image.
bool applyTransform(const std::string& option, Canvas* c) {
  if (option == "fx") {
    *c = flipCanvasX(*c);
  } else if (option == "r90") {
    *c = rotateCanvas90(*c);
  } else if (option == "r180") {
    *c = rotateCanvas90(rotateCanvas90(*c));
  } else if (option == "r270") {
    *c = rotateCanvas90(rotateCanvas90(rotateCanvas90(*c)));
  } else {
    return false;
  }
  return true;
}

// Must name the same options as applyTransform. writeImage takes words as options for as long as
// this returns true, so an option missing here would be looked up as a grid name.
bool isImageOption(const std::string& w) {
  return w == "fx" || w == "r90" || w == "r180" || w == "r270";
}

// A layer word: name[@x,y][:option]...
bool parseLayer(Sources* src, const SourceLine& at, const std::string& word, Canvas* layer, int* x,
                int* y) {
  std::string rest = word;
  std::vector<std::string> options;
  size_t colon;
  // Options are peeled off from the right and inserted at the front, which restores the written
  // order: NAME@1,2:fx:r90 gives fx, then r90. The order matters, as a flip before a quarter turn
  // gives another picture than one after it.
  while ((colon = rest.rfind(':')) != std::string::npos) {
    options.insert(options.begin(), rest.substr(colon + 1));
    rest = rest.substr(0, colon);
  }
  *x = 0;
  *y = 0;
  size_t atSign = rest.find('@');
  std::string name = rest.substr(0, atSign);
  if (atSign != std::string::npos) {
    std::string pos = rest.substr(atSign + 1);
    size_t comma = pos.find(',');
    if (comma == std::string::npos || !parseInt(pos.substr(0, comma), x) ||
        !parseInt(pos.substr(comma + 1), y)) {
      reportError(src, at, "bad layer position in " + word);
      return false;
    }
  }
  auto it = src->grids.find(name);
  if (it == src->grids.end()) {
    reportError(src, at, "unknown grid " + name);
    return false;
  }
  *layer = it->second;
  for (const std::string& o : options) {
    if (!applyTransform(o, layer)) {
      reportError(src, at, "unknown option " + o);
      return false;
    }
  }
  return true;
}

void writeImage(Sources* src, const SourceLine& l) {
  // image OUT SCALE [options] LAYERS...
  int scale = 0;
  if (l.words.size() < 4 || !parseInt(l.words[2], &scale) || scale < 1 || scale > kMaxScale) {
    reportError(src, l, "expected: image OUT SCALE [fx|r90|r180|r270] LAYER...");
    return;
  }
  size_t i = 3;
  std::vector<std::string> options;
  while (i < l.words.size() && isImageOption(l.words[i])) {
    options.push_back(l.words[i]);
    ++i;
  }
  Canvas canvas;
  bool first = true;
  for (; i < l.words.size(); ++i) {
    Canvas layer;
    int x = 0, y = 0;
    if (!parseLayer(src, l, l.words[i], &layer, &x, &y)) return;
    // The first layer sizes the picture, after its own options have been applied: a grid 16 wide
    // and 8 high with r90 makes a canvas 8 wide and 16 high.
    if (first) canvas = makeCanvas(layer.width, layer.height, kTransparentIndex);
    first = false;
    blitCanvas(&canvas, layer, x, y);
  }
  if (first) {
    reportError(src, l, "image without layers");
    return;
  }
  // These options turn the composed picture as a whole, whereas those in a layer word turn that
  // layer before it is placed.
  for (const std::string& o : options) {
    if (!applyTransform(o, &canvas)) reportError(src, l, "unknown option " + o);
  }
  canvas = scaleCanvas(canvas, scale);
  if (!writeIndexedPng(src->gameDir + "/" + l.words[1], canvas, src->palette, false)) {
    reportError(src, l, "cannot write " + l.words[1]);
  }
}

void writeTilemap(Sources* src, const SourceLine& l) {
  // tilemap OUT SCALE COLS ROWS MODULE... (modules repeat in row order when fewer are given)
  int scale = 0, cols = 0, rows = 0;
  if (l.words.size() < 6 || !parseInt(l.words[2], &scale) || !parseInt(l.words[3], &cols) ||
      !parseInt(l.words[4], &rows) || scale < 1 || cols < 1 || rows < 1) {
    reportError(src, l, "expected: tilemap OUT SCALE COLS ROWS MODULE...");
    return;
  }
  std::vector<Canvas> modules;
  for (size_t i = 5; i < l.words.size(); ++i) {
    Canvas m;
    int x = 0, y = 0;
    if (!parseLayer(src, l, l.words[i], &m, &x, &y)) return;
    modules.push_back(m);
  }
  // The word count check and the early return above guarantee at least one module here. The first
  // one sets the cell size for the whole map.
  int mw = modules[0].width, mh = modules[0].height;
  Canvas canvas = makeCanvas(mw * cols, mh * rows, kTransparentIndex);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      // The cell's number in row order wraps round the list: two modules in three columns give 0,
      // 1, 0 in the first row and 1, 0, 1 in the second.
      blitCanvas(&canvas, modules[(r * cols + c) % modules.size()], c * mw, r * mh);
    }
  }
  canvas = scaleCanvas(canvas, scale);
  if (!writeIndexedPng(src->gameDir + "/" + l.words[1], canvas, src->palette, false)) {
    reportError(src, l, "cannot write " + l.words[1]);
  }
}

}  // namespace

bool readPalette(Sources* src) {
  std::vector<SourceLine> lines = readSourceLines(src->sourceDir + "/palette.txt", &src->errors);
  for (const SourceLine& l : lines) {
    if (l.words.empty()) continue;
    int r = 0, g = 0, b = 0;
    if (l.words.size() < 4 || l.words[0].size() != 1 || !parseInt(l.words[1], &r) ||
        !parseInt(l.words[2], &g) || !parseInt(l.words[3], &b)) {
      reportError(src, l, "expected: CHAR R G B [name]");
      continue;
    }
    char ch = l.words[0][0];
    if (src->palette.indexOfChar.count(ch) != 0) {
      reportError(src, l, "character used twice");
      continue;
    }
    // Taken before the entry is added, so it holds until a first colour has been accepted. An
    // entry that breaks the green rule is reported but still added, so the next one is not
    // mistaken for the first.
    bool transparent = src->palette.colours.empty();
    bool pureGreen = r == 0 && g == 255 && b == 0;
    if (transparent != pureGreen) {
      reportError(src, l, "pure green must be the first entry and appear nowhere else");
    }
    if (src->palette.colours.size() >= kMaxPaletteEntries) {
      reportError(src, l, "too many colours");
      continue;
    }
    // The index is the list's size before the push, so these two statements must stay in this
    // order.
    src->palette.indexOfChar[ch] = static_cast<int>(src->palette.colours.size());
    src->palette.colours.push_back(
        {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)});
  }
  return src->errors.empty();
}

bool readGrids(Sources* src, const std::string& file) {
  std::vector<SourceLine> lines = readSourceLines(src->sourceDir + "/" + file, &src->errors);
  for (size_t i = 0; i < lines.size(); ++i) {
    const SourceLine& head = lines[i];
    if (head.words.empty()) continue;
    if (head.words[0] != "grid" || head.words.size() != 2) {
      reportError(src, head, "expected: grid NAME, then its rows");
      continue;
    }
    // Collecting rows moves i on, so the outer loop resumes at the empty line that ended the grid.
    std::vector<std::string> rows;
    while (i + 1 < lines.size() && !lines[i + 1].line.empty()) rows.push_back(lines[++i].line);
    if (rows.empty()) {
      reportError(src, head, "grid without rows");
      continue;
    }
    Canvas c = makeCanvas(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), 0);
    for (size_t y = 0; y < rows.size(); ++y) {
      if (rows[y].size() != rows[0].size()) {
        reportError(src, head, "row " + std::to_string(y + 1) + " has another width");
        break;
      }
      for (size_t x = 0; x < rows[y].size(); ++x) {
        auto it = src->palette.indexOfChar.find(rows[y][x]);
        if (it == src->palette.indexOfChar.end()) {
          reportError(src, head, std::string("unknown colour '") + rows[y][x] + "'");
          continue;
        }
        setPixel(&c, static_cast<int>(x), static_cast<int>(y), it->second);
      }
    }
    if (src->grids.count(head.words[1]) != 0) reportError(src, head, "grid defined twice");
    // A grid with a bad row or character is stored as well, so a later lookup still finds its
    // name. Of two grids with the same name the later one stays.
    src->grids[head.words[1]] = c;
  }
  return src->errors.empty();
}

void writeImages(Sources* src, const std::string& file) {
  std::vector<SourceLine> lines = readSourceLines(src->sourceDir + "/" + file, &src->errors);
  for (const SourceLine& l : lines) {
    if (l.words.empty()) continue;
    if (l.words[0] == "image") {
      writeImage(src, l);
    } else if (l.words[0] == "tilemap") {
      writeTilemap(src, l);
    } else {
      reportError(src, l, "expected image or tilemap");
    }
  }
}

}  // namespace contentgen
