// The collision broad phase: a grid of the listed tiles' next rectangles, kept true through the
// frame, that hands the collision step only the entries its mover's rectangle can meet.
//
// Each collisionList entry is filed under the 64-pixel cells its next rectangle (rounded as the
// pair test rounds it) covers; an entry covering too many cells sits in a list tested for every
// mover. A search gathers the entries of the mover's cells whose rectangle meets the mover's, sorts
// them by list index and runs the unchanged per-entry test on each, so the dispatch order is the
// list order. A dispatch may move a later entry into the mover's way: its mark then adds it to
// the candidates still to come (every other entry's standing is as the gathering found it).
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

#include "core/ENV.h"
#include "objects/SGFXCORE.h"
#include "objects/contact_rules.h"

using contact_rules::PixelRect;
using contact_rules::Span;
using contact_rules::spanOf;
using contact_rules::spansMeet;

namespace {

// Cells of 64 x 64 pixels: a listed tile of the shipped levels (about 100 to 150 pixels a side on
// screen) covers a few of them, a small tile one or two. An entry covering more than
// kMaxEntryCells is tested for every mover instead; a mover covering more than kMaxSearchCells
// walks the whole list.
constexpr int32_t kCellShift = 6;
constexpr int64_t kMaxEntryCells = 64;
constexpr int64_t kMaxSearchCells = 256;
constexpr size_t kMinBuckets = 1024;
constexpr std::ptrdiff_t kInsertionSortLimit = 32;  // longer candidate lists take std::sort
constexpr int32_t kNoEntry = -1;

#if defined(QUORVEL_CHECK_COLLISIONS)
constexpr CollisionSearch kDefaultSearch = CollisionSearch::kChecked;
#else
constexpr CollisionSearch kDefaultSearch = CollisionSearch::kBroadPhase;
#endif

// Everything a listed tile's next rectangle is made of, bit for bit: position, size, directions,
// speeds and the two permission flags. An unchanged tile costs one comparison of these.
using Motion = std::array<uint32_t, 9>;

uint32_t permissionBits(const WorldTile& t) {
  return static_cast<uint32_t>(static_cast<uint8_t>(t.worldFTileMoveHAllowed)) |
         static_cast<uint32_t>(static_cast<uint8_t>(t.worldFTileMoveVAllowed)) << 8;
}

Motion motionOf(const WorldTile& t) {
  return Motion{std::bit_cast<uint32_t>(t.worldFTileMapX),
                std::bit_cast<uint32_t>(t.worldFTileMapY),
                std::bit_cast<uint32_t>(t.worldFTileWidth),
                std::bit_cast<uint32_t>(t.worldFTileHeight),
                std::bit_cast<uint32_t>(t.worldFTileMoveH),
                std::bit_cast<uint32_t>(t.worldFTileMoveV),
                std::bit_cast<uint32_t>(t.worldFTileVELOH),
                std::bit_cast<uint32_t>(t.worldFTileVELOV),
                permissionBits(t)};
}

// True when tile t still gives motion m bit for bit: the differences of all nine words are
// gathered first and tested once, without building the tile's motion.
bool sameMotion(const Motion& m, const WorldTile& t) {
  const uint32_t differences = (m[0] ^ std::bit_cast<uint32_t>(t.worldFTileMapX)) |
                               (m[1] ^ std::bit_cast<uint32_t>(t.worldFTileMapY)) |
                               (m[2] ^ std::bit_cast<uint32_t>(t.worldFTileWidth)) |
                               (m[3] ^ std::bit_cast<uint32_t>(t.worldFTileHeight)) |
                               (m[4] ^ std::bit_cast<uint32_t>(t.worldFTileMoveH)) |
                               (m[5] ^ std::bit_cast<uint32_t>(t.worldFTileMoveV)) |
                               (m[6] ^ std::bit_cast<uint32_t>(t.worldFTileVELOH)) |
                               (m[7] ^ std::bit_cast<uint32_t>(t.worldFTileVELOV)) |
                               (m[8] ^ permissionBits(t));
  return differences == 0;
}

// The cells a rectangle covers, by cell column and row (both ends included).
struct CellRange {
  int64_t x0, x1, y0, y1;
  int64_t count() const { return (x1 - x0 + 1) * (y1 - y0 + 1); }
  bool operator==(const CellRange&) const = default;
};
CellRange cellsOf(const Span& x, const Span& y) {
  return CellRange{x.low >> kCellShift, x.high >> kCellShift, y.low >> kCellShift,
                   y.high >> kCellShift};
}

struct Entry {
  int32_t tile = kNoEntry;  // collisionList[g] when the grid was built
  bool filed = false;       // false for a tile number outside the array: never touched
  bool everywhere = false;  // tested for every mover instead of filed under cells
  Motion motion{};
  Span x{}, y{};
  CellRange cells{};
};

// What a gathering reads of an entry, packed apart from the rest: its spans saturated to 32 bits
// (which can only widen them) and the gathering that last took it.
struct Filter {
  int32_t x0, x1, y0, y1;
  uint32_t seen;
};
int32_t saturate(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

struct Grid {
  bool built = false;
  size_t tileLimit = 0;            // engine.tiles.size() when built
  int32_t last = -1;               // the last list index when built
  std::vector<int32_t> builtList;  // collisionList[0..last] when built
  std::vector<Entry> entries;
  std::vector<int32_t> nextEntry;  // per list index, the next index of the same tile
  std::vector<std::vector<int32_t>> buckets;
  uint64_t bucketMask = 0;
  std::vector<int32_t> everywhere;
  std::vector<Filter> filters;  // per list index, what a gathering looks at
  uint32_t gathering = 0;
  bool inFrame = false;
  // The search under way: its mover, the list index it reached, the mover's spans and cells.
  bool searching = false;
  int32_t mover = kNoEntry;
  int32_t reached = kNoEntry;
  Span searchX{}, searchY{};
  CellRange searchCells{};
  std::vector<int32_t> arrivals;  // later entries moved into the mover's way by a dispatch
  std::vector<int32_t> candidates;
};

Grid grid;
CollisionSearch chosenSearch = kDefaultSearch;

std::vector<int32_t>& bucketOf(int64_t cx, int64_t cy) {
  const uint64_t h = static_cast<uint64_t>(cx) * 0x9E3779B97F4A7C15ull ^
                     static_cast<uint64_t>(cy) * 0xC2B2AE3D27D4EB4Full;
  return grid.buckets[(h >> 32) & grid.bucketMask];
}

void removeOne(std::vector<int32_t>& list, int32_t g) {
  const auto it = std::find(list.begin(), list.end(), g);
  if (it == list.end()) return;
  *it = list.back();
  list.pop_back();
}

// Takes entry g out of the cells it was filed under (or out of the list tested everywhere).
void unfile(int32_t g, const CellRange& cells, bool everywhere) {
  if (everywhere) {
    removeOne(grid.everywhere, g);
    return;
  }
  for (int64_t cy = cells.y0; cy <= cells.y1; ++cy) {
    for (int64_t cx = cells.x0; cx <= cells.x1; ++cx) removeOne(bucketOf(cx, cy), g);
  }
}

void file(int32_t g) {
  Entry& e = grid.entries[g];
  e.filed = true;
  e.everywhere = e.cells.count() > kMaxEntryCells;
  if (e.everywhere) {
    grid.everywhere.push_back(g);
    return;
  }
  for (int64_t cy = e.cells.y0; cy <= e.cells.y1; ++cy) {
    for (int64_t cx = e.cells.x0; cx <= e.cells.x1; ++cx) bucketOf(cx, cy).push_back(g);
  }
}

bool tileInArray(int32_t tile) {
  return static_cast<uint32_t>(tile) < static_cast<uint32_t>(engine.tiles.size());
}

// Takes entry g's rectangle from its tile as it stands now.
void measure(int32_t g) {
  Entry& e = grid.entries[g];
  const WorldTile& t = engine.tiles[e.tile];
  e.motion = motionOf(t);
  const PixelRect r = contact_rules::listedRect(t);
  e.x = spanOf(r.x, r.w);
  e.y = spanOf(r.y, r.h);
  e.cells = cellsOf(e.x, e.y);
  Filter& f = grid.filters[g];
  f.x0 = saturate(e.x.low);
  f.x1 = saturate(e.x.high);
  f.y0 = saturate(e.y.low);
  f.y1 = saturate(e.y.high);
}

void build() {
  const int32_t last = contact_rules::lastCollisionEntry();
  grid.built = true;
  grid.tileLimit = engine.tiles.size();
  grid.last = last;
  grid.builtList.assign(engine.collisionList.begin(),
                        engine.collisionList.begin() + (last >= 0 ? last + 1 : 0));
  const size_t count = last >= 0 ? static_cast<size_t>(last) + 1 : 0;
  grid.entries.assign(count, Entry{});
  collision_grid::firstListIndex.assign(grid.tileLimit, kNoEntry);
  grid.nextEntry.assign(count, kNoEntry);
  grid.filters.assign(count, Filter{});
  grid.gathering = 0;
  grid.everywhere.clear();
  const size_t buckets = std::bit_ceil(std::max(kMinBuckets, 2 * count));
  grid.buckets.assign(buckets, {});
  grid.bucketMask = buckets - 1;
  for (int32_t g = last; g >= 0; --g) {
    Entry& e = grid.entries[g];
    e.tile = engine.collisionList[g];
    if (!tileInArray(e.tile)) continue;
    grid.nextEntry[g] = collision_grid::firstListIndex[e.tile];
    collision_grid::firstListIndex[e.tile] = g;
    measure(g);
    file(g);
  }
}

bool outOfDate() {
  return !grid.built || grid.tileLimit != engine.tiles.size() ||
         grid.last != contact_rules::lastCollisionEntry();
}

// Entry g's tile has changed since it was measured: measures it again and files it anew where
// its cells changed. During a search, a later entry that now meets the mover's rectangle joins
// the search's arrivals.
[[gnu::noinline]] void remeasure(int32_t g) {
  Entry& e = grid.entries[g];
  const CellRange before = e.cells;
  const bool wasEverywhere = e.everywhere;
  measure(g);
  if (!(e.cells == before)) {
    unfile(g, before, wasEverywhere);
    file(g);
  }
  if (grid.searching && g > grid.reached && e.tile != grid.mover && spansMeet(e.x, grid.searchX) &&
      spansMeet(e.y, grid.searchY)) {
    grid.arrivals.push_back(g);
  }
}

// Brings entry g up to date with its tile; an unchanged tile (nearly all of them) costs the one
// comparison.
void refresh(int32_t g) {
  const Entry& e = grid.entries[g];
  if (!sameMotion(e.motion, engine.tiles[e.tile])) remeasure(g);
}

// Compares every entry with its tile; rebuilds when the list or the array changed.
void bringUpToDate() {
  if (outOfDate()) {
    build();
    return;
  }
  // The list as it was built, compared as one block of memory.
  if (!std::equal(grid.builtList.begin(), grid.builtList.end(), engine.collisionList.begin())) {
    build();
    return;
  }
  for (int32_t g = 0; g <= grid.last; ++g) {
    if (grid.entries[g].filed) refresh(g);
  }
}

void take(int32_t g, const Filter& search) {
  Filter& f = grid.filters[g];
  if (f.seen == grid.gathering) return;
  f.seen = grid.gathering;
  if (f.x0 <= search.x1 && search.x0 <= f.x1 && f.y0 <= search.y1 && search.y0 <= f.y1) {
    grid.candidates.push_back(g);
  }
}

// Puts list indices in ascending order. A mover's candidates are a handful, where moving each
// into place costs less than a general sort's set-up.
[[gnu::always_inline]] inline void sortIndices(std::vector<int32_t>::iterator first,
                                               std::vector<int32_t>::iterator last) {
  if (last - first > kInsertionSortLimit) {
    std::sort(first, last);
    return;
  }
  for (auto i = first; i != last; ++i) {
    const int32_t value = *i;
    auto j = i;
    for (; j != first && *(j - 1) > value; --j) *j = *(j - 1);
    *j = value;
  }
}

// The entries whose rectangle meets the mover's, in list order.
void gather() {
  grid.candidates.clear();
  if (++grid.gathering == 0) {
    for (Filter& f : grid.filters) f.seen = 0;
    grid.gathering = 1;
  }
  const Filter search{saturate(grid.searchX.low), saturate(grid.searchX.high),
                      saturate(grid.searchY.low), saturate(grid.searchY.high), 0};
  const CellRange& c = grid.searchCells;
  for (int64_t cy = c.y0; cy <= c.y1; ++cy) {
    for (int64_t cx = c.x0; cx <= c.x1; ++cx) {
      for (const int32_t g : bucketOf(cx, cy)) take(g, search);
    }
  }
  for (const int32_t g : grid.everywhere) take(g, search);
  sortIndices(grid.candidates.begin(), grid.candidates.end());
}

// The per-entry step of the list walk: entry g against the mover's rectangle taken at the start.
void testEntry(int32_t a, int32_t g, const PixelRect& r) {
  const int32_t b = engine.collisionList[g];
  if (!contact_rules::touchable(b, a)) return;
  const PixelRect rb = contact_rules::listedRect(engine.tiles[b]);
  testContact(r.x, r.y, r.w, r.h, rb.x, rb.y, rb.w, rb.h, a, b);
}

// True when entry g would dispatch now: what the walk does at g, without doing it.
bool entryTouches(int32_t a, int32_t g, const PixelRect& r) {
  const int32_t b = engine.collisionList[g];
  if (!contact_rules::touchable(b, a)) return false;
  const contact_rules::PairTest test =
      contact_rules::testPair(r, contact_rules::listedRect(engine.tiles[b]));
  return test.blocksH || test.blocksV;
}

[[noreturn]] void stopAtDifference(int32_t a, int32_t g) {
  std::fprintf(stderr,
               "collision broad phase: tile %d touches list entry %d (tile %d), which the grid "
               "does not offer\n",
               a, g, engine.collisionList[g]);
  std::abort();
}

// Merges the arrivals into the candidates from position `from` on, which all lie after the entry
// just tested (as the arrivals do), keeping them in list order and each once. A candidate that
// a dispatch moved away stays: the per-entry test passes over it as the walk would.
void takeArrivals(size_t from) {
  std::vector<int32_t>& c = grid.candidates;
  c.insert(c.end(), grid.arrivals.begin(), grid.arrivals.end());
  grid.arrivals.clear();
  const auto start = c.begin() + static_cast<std::ptrdiff_t>(from);
  sortIndices(start, c.end());
  c.erase(std::unique(start, c.end()), c.end());
}

void searchCandidates(int32_t a, const PixelRect& r) {
  gather();
  for (size_t i = 0; i < grid.candidates.size(); ++i) {
    const int32_t g = grid.candidates[i];
    grid.reached = g;
    testEntry(a, g, r);
    if (!grid.arrivals.empty()) takeArrivals(i + 1);
  }
}

// The whole list in order, as the reference walks it, stopping the program at the first entry
// that dispatches without being among the grid's candidates.
void searchChecked(int32_t a, const PixelRect& r) {
  gather();
  size_t next = 0;
  for (int32_t g = 0; g <= grid.last; ++g) {
    grid.reached = g;
    while (next < grid.candidates.size() && grid.candidates[next] < g) ++next;
    const bool offered = next < grid.candidates.size() && grid.candidates[next] == g;
    if (!offered && entryTouches(a, g, r)) stopAtDifference(a, g);
    testEntry(a, g, r);
    if (!grid.arrivals.empty()) {
      // candidates[next] is the first candidate from g on; every arrival lies after g.
      takeArrivals(next);
    }
  }
}

}  // namespace

void setCollisionSearch(CollisionSearch search) {
  chosenSearch = search;
  grid.built = false;  // marks were not kept under the other search
}

CollisionSearch collisionSearch() { return chosenSearch; }

void beginCollisionFrame() {
  if (chosenSearch == CollisionSearch::kBruteForce) return;
  bringUpToDate();
  grid.inFrame = true;
}

void endCollisionFrame() { grid.inFrame = false; }

namespace collision_grid {

std::vector<int32_t> firstListIndex;

void markListedTile(int32_t first) {
  // The table may be left from an earlier grid: a grid of another array (or none now) is rebuilt
  // by the next search instead.
  if (!grid.built || chosenSearch == CollisionSearch::kBruteForce ||
      grid.tileLimit != engine.tiles.size()) {
    return;
  }
  for (int32_t g = first; g != kNoEntry; g = grid.nextEntry[g]) refresh(g);
}

}  // namespace collision_grid

int64_t collisionGridFilings() {
  if (!grid.built) return 0;
  int64_t filings = static_cast<int64_t>(grid.everywhere.size());
  for (const std::vector<int32_t>& bucket : grid.buckets) {
    filings += static_cast<int64_t>(bucket.size());
  }
  return filings;
}

void searchBroadPhase(int32_t a) {
  // A search started from a dispatch (no action does so) walks the list instead of disturbing
  // the search under way.
  if (grid.searching || chosenSearch == CollisionSearch::kBruteForce) {
    searchAllEntries(a);
    return;
  }
  if (!grid.inFrame || outOfDate()) bringUpToDate();
  const PixelRect r = contact_rules::moverRect(engine.tiles[a]);
  grid.searchX = spanOf(r.x, r.w);
  grid.searchY = spanOf(r.y, r.h);
  grid.searchCells = cellsOf(grid.searchX, grid.searchY);
  if (grid.searchCells.count() > kMaxSearchCells) {
    searchAllEntries(a);
    return;
  }
  grid.searching = true;
  grid.mover = a;
  grid.arrivals.clear();
  if (chosenSearch == CollisionSearch::kChecked) {
    searchChecked(a, r);
  } else {
    searchCandidates(a, r);
  }
  grid.searching = false;
  grid.mover = kNoEntry;
  grid.reached = kNoEntry;
}
