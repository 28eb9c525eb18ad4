// Maps: level layouts drawn as character grids, and screen maps listed tile by tile, written as
// the engine's segment files.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <tuple>

#include "contentgen.h"

namespace contentgen {

namespace {

// Turns each text file in the maps folder into the numbered tile files of one map. buildMap
// collects directives and layout rows in a MapSource; addFloors, addWalls and addCellsAndObjects
// then translate the character grid into tiles, and writeSegments writes the lists out. Tiles
// listed one by one go straight into the same lists while the directives are read, so a map needs
// no layout. The background takes its size from designWidth and designHeight, which must be set
// before writeMaps runs. Problems are gathered in src->errors.
constexpr int kCell = 32;                 // design pixels per layout character
constexpr char kVoid = ' ';               // nothing at all: the night background shows
constexpr int kFloorSizes[] = {4, 2, 1};  // floor pieces in cells, largest first

// Segments, in the order the engine numbers (and draws) their tiles. Blockers come after every
// tile that collides, so that a wall always has the last word when a figure touches a floor and
// a wall at once. Screen pieces are drawn after everything else, pools included.
enum Segment {
  // The value is also the file name under the map's folder: floors go to "0" and screen pieces to
  // "7". Moving an entry therefore renames files as well as changing the drawing order.
  kSegFloors,
  kSegCells,
  kSegWalls,
  kSegObjects,
  kSegActors,
  kSegPools,
  kSegBlockers,
  kSegScreen,
  kSegmentCount
};

// Position and size are in design pixels, not cells. Layout tiles left of or above the origin get
// negative coordinates.
struct Tile {
  std::string name;
  int x = 0, y = 0, w = 0, h = 0;
};

// What an object or actor character stands for. The size is in design pixels, and dx and dy shift
// the tile from the upper left corner of its cell.
struct Placement {
  std::string name;
  int w = 0, h = 0, dx = 0, dy = 0;
  Segment segment = kSegObjects;
};

struct MapSource {
  // Stays negative until a map directive sets it; buildMap writes nothing for such a map.
  int number = -1;
  int originCol = 0, originRow = 0;
  std::string background, wallArt;
  std::map<char, std::string> floors;  // floor character -> floor family; '.' is the default
  char wallChar = '#';
  std::map<char, std::string> cells, overlays, merges;
  std::map<char, Placement> objects;
  std::vector<std::tuple<std::string, int, int, int>> pools;  // name, count, w, h
  char playerChar = 'P';
  std::vector<std::string> rows;
  std::vector<Tile> segments[kSegmentCount];
};

// Anything outside the grid, or past the end of a short row, counts as void. Rows may thus differ
// in length, and the scans for runs of equal characters stop at the edges without checks of their
// own.
char cellAt(const MapSource& m, int col, int row) {
  if (row < 0 || row >= static_cast<int>(m.rows.size())) return kVoid;
  const std::string& r = m.rows[row];
  return col >= 0 && col < static_cast<int>(r.size()) ? r[col] : kVoid;
}

// The origin cell lies at design position 0. With originCol 2, column 5 gives 96 and column 0
// gives -64.
int designX(const MapSource& m, int col) { return (col - m.originCol) * kCell; }
int designY(const MapSource& m, int row) { return (row - m.originRow) * kCell; }

bool bearsFloor(const MapSource& m, char ch) {
  // Cell characters take the place of the floor. Overlays, merges and objects are not excluded, so
  // floor is laid beneath them.
  return ch != kVoid && ch != m.wallChar && m.cells.count(ch) == 0;
}

// The floor family of a cell: its own floor character, else that of the nearest floor cell to
// its left (objects stand on the floor around them), else the default.
std::string floorFamilyAt(const MapSource& m, int col, int row) {
  // The scan does not stop at walls or gaps: an object at the left end of a room can take its
  // family from the room further left.
  for (int c = col; c >= 0; --c) {
    auto it = m.floors.find(cellAt(m, c, row));
    if (it != m.floors.end()) return it->second;
  }
  // buildMap checks that '.' has a family before any layout is processed, so at() finds it.
  return m.floors.at('.');
}

void addFloors(MapSource* m) {
  int rows = static_cast<int>(m->rows.size());
  // Families are settled for the whole grid first, because fitting a large piece looks at cells to
  // the right and below that the scan has not reached yet.
  std::map<std::pair<int, int>, std::string> family;
  for (int row = 0; row < rows; ++row) {
    for (int col = 0; col < static_cast<int>(m->rows[row].size()); ++col) {
      if (bearsFloor(*m, cellAt(*m, col, row))) family[{col, row}] = floorFamilyAt(*m, col, row);
    }
  }
  std::set<std::pair<int, int>> covered;
  for (int row = 0; row < rows; ++row) {
    for (int col = 0; col < static_cast<int>(m->rows[row].size()); ++col) {
      auto here = family.find({col, row});
      if (here == family.end() || covered.count({col, row})) continue;
      // The first size that fits wins, and size 1 fits any cell that gets here, so no floor cell
      // stays bare. An area 5 wide and 4 high of one family becomes one piece of size 4 and four
      // of size 1 in the last column.
      for (int size : kFloorSizes) {
        bool fits = true;
        for (int j = 0; j < size && fits; ++j) {
          for (int i = 0; i < size && fits; ++i) {
            auto f = family.find({col + i, row + j});
            fits = f != family.end() && f->second == here->second &&
                   !covered.count({col + i, row + j});
          }
        }
        if (!fits) continue;
        for (int j = 0; j < size; ++j) {
          for (int i = 0; i < size; ++i) covered.insert({col + i, row + j});
        }
        m->segments[kSegFloors].push_back({here->second + "_" + std::to_string(size),
                                           designX(*m, col), designY(*m, row), size * kCell,
                                           size * kCell});
        break;
      }
    }
  }
}

// Wall art per cell, and invisible blockers: every maximal vertical and horizontal run of wall
// cells is one blocker, so a figure walking into a wall finds one long rectangle in its way.
void addWalls(MapSource* m) {
  int rows = static_cast<int>(m->rows.size());
  // Every cell of a run finds the same rectangle; the set keeps it once.
  std::set<std::tuple<int, int, int, int>> blockers;
  auto isWall = [&](int c, int r) { return cellAt(*m, c, r) == m->wallChar; };
  for (int row = 0; row < rows; ++row) {
    for (int col = 0; col < static_cast<int>(m->rows[row].size()); ++col) {
      if (!isWall(col, row)) continue;
      char below = cellAt(*m, col, row + 1);
      // The front art is chosen only where something other than wall or void lies below. A wall at
      // the lower edge of the layout gets the top art.
      bool front = below != m->wallChar && below != kVoid;
      m->segments[kSegWalls].push_back({m->wallArt + (front ? "_FRONT" : "_TOP"), designX(*m, col),
                                        designY(*m, row), kCell, kCell});
      int top = row, bottom = row, left = col, right = col;
      while (isWall(col, top - 1)) --top;
      while (isWall(col, bottom + 1)) ++bottom;
      while (isWall(left - 1, row)) --left;
      while (isWall(right + 1, row)) ++right;
      // A corner cell belongs to both of its runs. An L with 3 cells down and 4 across from its
      // corner gives two overlapping blockers, 1 x 3 and 4 x 1. A lone wall cell still gets its
      // own 1 x 1 blocker.
      bool vertical = bottom > top, horizontal = right > left;
      if (vertical) blockers.insert({col, top, 1, bottom - top + 1});
      if (horizontal) blockers.insert({left, row, right - left + 1, 1});
      if (!vertical && !horizontal) blockers.insert({col, row, 1, 1});
    }
  }
  for (const auto& [c, r, w, h] : blockers) {
    m->segments[kSegBlockers].push_back(
        {"BLOCK", designX(*m, c), designY(*m, r), w * kCell, h * kCell});
  }
}

// The cell an object stands in when it interrupts a run of cells (a figure on a grating, a basket
// on a belt): the cell character on both sides of it, across or along, else none.
char cellAround(const MapSource& m, int col, int row) {
  char left = cellAt(m, col - 1, row), up = cellAt(m, col, row - 1);
  // Across is tried before along, so where both would match, the left and right neighbours decide.
  if (m.cells.count(left) && cellAt(m, col + 1, row) == left) return left;
  if (m.cells.count(up) && cellAt(m, col, row + 1) == up) return up;
  return kVoid;
}

void addCellsAndObjects(MapSource* m, Sources* src) {
  int rows = static_cast<int>(m->rows.size());
  std::set<std::pair<int, int>> merged;
  bool playerFound = false;
  int playerX = 0, playerY = 0;
  for (int row = 0; row < rows; ++row) {
    for (int col = 0; col < static_cast<int>(m->rows[row].size()); ++col) {
      char ch = cellAt(*m, col, row);
      int x = designX(*m, col), y = designY(*m, row);
      // The order of these tests settles a character that was given several roles: void, wall and
      // floor come first, then cell, overlay, merge and object.
      if (ch == kVoid || ch == m->wallChar || m->floors.count(ch)) continue;
      if (m->cells.count(ch)) {
        m->segments[kSegCells].push_back({m->cells[ch], x, y, kCell, kCell});
      } else if (m->overlays.count(ch)) {
        // Shares the segment of the cells, which comes after the floors, so the overlay is drawn
        // over the floor piece laid by addFloors.
        m->segments[kSegCells].push_back({m->overlays[ch], x, y, kCell, kCell});
      } else if (m->merges.count(ch)) {
        // Already part of a tile begun further left or above.
        if (merged.count({col, row})) continue;
        int w = 1, h = 1;
        while (cellAt(*m, col + w, row) == ch) ++w;
        // A run grows downwards only if it is one cell wide. A column of 4 gives one tile of 32 x
        // 128, while a block 3 wide and 2 high gives two tiles of 96 x 32, one per row.
        if (w == 1) {
          while (cellAt(*m, col, row + h) == ch) ++h;
        }
        for (int j = 0; j < h; ++j) {
          for (int i = 0; i < w; ++i) merged.insert({col + i, row + j});
        }
        m->segments[kSegObjects].push_back({m->merges[ch], x, y, w * kCell, h * kCell});
      } else if (m->objects.count(ch)) {
        const Placement& p = m->objects[ch];
        char under = cellAround(*m, col, row);
        // Without this the object would leave a hole in the grating or belt, as its own character
        // has replaced the cell's.
        if (under != kVoid) m->segments[kSegCells].push_back({m->cells[under], x, y, kCell, kCell});
        m->segments[p.segment].push_back({p.name, x + p.dx, y + p.dy, p.w, p.h});
        // If the player character occurs more than once, the last one in reading order sets the
        // place of the pools.
        if (ch == m->playerChar) {
          playerFound = true;
          playerX = x + p.dx;
          playerY = y + p.dy;
        }
      } else {
        src->errors.push_back("map " + std::to_string(m->number) + ": unknown character '" +
                              std::string(1, ch) + "' in row " + std::to_string(row + 1));
      }
    }
  }
  if (!m->pools.empty() && !playerFound) {
    src->errors.push_back("map " + std::to_string(m->number) + ": pools need the player");
  }
  // Dormant pools wait under the player, inside the view.
  for (const auto& [name, count, w, h] : m->pools) {
    for (int i = 0; i < count; ++i)
      m->segments[kSegPools].push_back({name, playerX, playerY, w, h});
  }
}

bool parsePlacement(const SourceLine& l, Placement* p) {
  // object|actor CHAR NAME W H [DX DY]
  if (l.words.size() != 5 && l.words.size() != 7) return false;
  p->name = l.words[2];
  p->segment = l.words[0] == "actor" ? kSegActors : kSegObjects;
  if (!parseInt(l.words[3], &p->w) || !parseInt(l.words[4], &p->h)) return false;
  if (l.words.size() == 7) return parseInt(l.words[5], &p->dx) && parseInt(l.words[6], &p->dy);
  return true;
}

// Stores one directive in the map. Where a character is given twice in the same table, the later
// line replaces the earlier one. Values parsed before a bad number stay stored, but the reported
// error makes the run fail.
void readDirective(Sources* src, MapSource* m, const SourceLine& l) {
  const auto& w = l.words;
  bool ok = true;
  if (w[0] == "map" && w.size() == 2) {
    ok = parseInt(w[1], &m->number);
  } else if (w[0] == "origin" && w.size() == 3) {
    ok = parseInt(w[1], &m->originCol) && parseInt(w[2], &m->originRow);
  } else if (w[0] == "background" && w.size() == 2) {
    m->background = w[1];
  } else if (w[0] == "floor" && w.size() == 2) {
    // The short form sets the default family, which every layout needs.
    m->floors['.'] = w[1];
  } else if (w[0] == "floor" && w.size() == 3 && w[1].size() == 1) {
    m->floors[w[1][0]] = w[2];
  } else if (w[0] == "wall" && w.size() == 3 && w[1].size() == 1) {
    m->wallChar = w[1][0];
    m->wallArt = w[2];
  } else if ((w[0] == "cell" || w[0] == "overlay" || w[0] == "merge") && w.size() == 3 &&
             w[1].size() == 1) {
    auto& table = w[0] == "cell" ? m->cells : w[0] == "overlay" ? m->overlays : m->merges;
    table[w[1][0]] = w[2];
  } else if ((w[0] == "object" || w[0] == "actor" || w[0] == "player") && w.size() >= 5 &&
             w[1].size() == 1) {
    Placement p;
    SourceLine copy = l;
    // A player is an actor whose character is also remembered. Only the copy is reworded, so an
    // error message still refers to the original line.
    if (w[0] == "player") copy.words[0] = "actor";
    ok = parsePlacement(copy, &p);
    m->objects[w[1][0]] = p;
    if (w[0] == "player") m->playerChar = w[1][0];
  } else if (w[0] == "pool" && w.size() == 5) {
    int count = 0, pw = 0, ph = 0;
    ok = parseInt(w[2], &count) && parseInt(w[3], &pw) && parseInt(w[4], &ph);
    m->pools.push_back({w[1], count, pw, ph});
  } else if ((w[0] == "tile" || w[0] == "screen") && w.size() == 6) {
    Tile t{w[1]};
    ok = parseInt(w[2], &t.x) && parseInt(w[3], &t.y) && parseInt(w[4], &t.w) &&
         parseInt(w[5], &t.h);
    // These tiles are stored at once and so precede the layout's own objects in the segment.
    m->segments[w[0] == "tile" ? kSegObjects : kSegScreen].push_back(t);
  } else {
    ok = false;
  }
  if (!ok) reportError(src, l, "bad map directive");
}

// Writes two "0" lines, then eight lines per tile, then the end mark. An empty segment is skipped
// without renumbering the others, because the file name comes from the enum value.
void writeSegments(Sources* src, const MapSource& m) {
  std::string folder = src->gameDir + "/MAPS/" + std::to_string(m.number) + "/";
  for (int s = 0; s < kSegmentCount; ++s) {
    if (m.segments[s].empty()) continue;
    std::vector<std::string> out = {"0", "0"};
    for (const Tile& t : m.segments[s]) {
      out.insert(out.end(), {"TILE", t.name, "-", std::to_string(t.x), std::to_string(t.y),
                             std::to_string(t.w), std::to_string(t.h), "0"});
    }
    out.push_back("ENGINETILEINFOEND");
    if (!writeTextFile(folder + std::to_string(s), out)) {
      src->errors.push_back("cannot write " + folder + std::to_string(s));
    }
  }
}

// One line per tile that a play-through looks for, so the route can be written down.
void printLandmarks(const MapSource& m) {
  static const std::set<std::string> kLandmarks = {"PLAYER",      "IDCARD",       "SECUDOOR",
                                                   "EXITSTAGE",   "ZOMBIE_GUARD", "PISTOL",
                                                   "FINALPLAQUE", "EXIT_GATE",    "EXIT_LIFT"};
  for (const auto& seg : m.segments) {
    for (const Tile& t : seg) {
      if (kLandmarks.count(t.name)) {
        std::printf("map %d: %-12s at (%d, %d) size %d x %d\n", m.number, t.name.c_str(), t.x, t.y,
                    t.w, t.h);
      }
    }
  }
}

void buildMap(Sources* src, const std::string& file) {
  std::vector<SourceLine> lines = readSourceLines(src->sourceDir + "/maps/" + file, &src->errors);
  MapSource m;
  bool inLayout = false;
  for (const SourceLine& l : lines) {
    if (inLayout) {
      // Layout lines are kept raw, since spaces in them are void cells. Only a line that is
      // exactly "end" closes the layout, and directives may follow it.
      if (l.line == "end") {
        inLayout = false;
      } else {
        m.rows.push_back(l.line);
      }
      continue;
    }
    if (l.words.empty()) continue;
    if (l.words[0] == "layout") {
      inLayout = true;
    } else {
      readDirective(src, &m, l);
    }
  }
  if (m.number < 0) {
    src->errors.push_back(file + ": no map number");
    return;
  }
  if (!m.background.empty()) {
    // The background goes to the front of the first segment, so that it is drawn before the floor
    // pieces and does not cover them.
    m.segments[kSegFloors].insert(m.segments[kSegFloors].begin(),
                                  {m.background, 0, 0, src->designWidth, src->designHeight});
  }
  if (!m.rows.empty()) {
    if (m.floors.count('.') == 0 || m.wallArt.empty()) {
      src->errors.push_back(file + ": a layout needs floor and wall");
      return;
    }
    addFloors(&m);
    addWalls(&m);
    addCellsAndObjects(&m, src);
  }
  writeSegments(src, m);
  printLandmarks(m);
}

}  // namespace

void writeMaps(Sources* src) {
  std::vector<std::string> files;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(src->sourceDir + "/maps", ec)) {
    if (entry.path().extension() == ".txt") files.push_back(entry.path().filename().string());
  }
  // Directory order is unspecified; sorting keeps the order of messages and landmarks the same
  // from run to run.
  std::sort(files.begin(), files.end());
  for (const std::string& file : files) buildMap(src, file);
}

}  // namespace contentgen
