// Shelf packing of rectangles into a square atlas page, with space handed back on release.
#include "platform/sdl/atlas_packer.h"

#include <algorithm>
#include <limits>

namespace platform::sdl {

namespace {

// A shelf serves cells this much lower than itself before a shelf of their own is opened: a
// quarter of the cell's height.
constexpr int32_t kShelfSlackDivisor = 4;

bool shelfEmpty(const Shelf& shelf, int32_t side) {
  return shelf.free.size() == 1 && shelf.free[0].x == 0 && shelf.free[0].width == side;
}

// Index of the first free run of `shelf` at least `width` wide; -1 when none is.
int32_t findSpan(const Shelf& shelf, int32_t width) {
  for (size_t i = 0; i < shelf.free.size(); ++i) {
    if (shelf.free[i].width >= width) {
      return static_cast<int32_t>(i);
    }
  }
  return -1;
}

// The shelf of least spare height that takes the cell, counting only shelves whose spare height is
// at most `maxSlack`; -1 when none does.
int32_t findShelf(const ShelfPacker& packer, int32_t width, int32_t height, int32_t maxSlack) {
  int32_t best = -1;
  int32_t bestSlack = std::numeric_limits<int32_t>::max();
  for (size_t i = 0; i < packer.shelves.size(); ++i) {
    const Shelf& shelf = packer.shelves[i];
    const int32_t slack = shelf.height - height;
    if (slack < 0 || slack > maxSlack || slack >= bestSlack || findSpan(shelf, width) < 0) {
      continue;
    }
    best = static_cast<int32_t>(i);
    bestSlack = slack;
  }
  return best;
}

PackedCell takeFromShelf(ShelfPacker& packer, int32_t shelfIndex, int32_t width, int32_t height) {
  Shelf& shelf = packer.shelves[static_cast<size_t>(shelfIndex)];
  const int32_t spanIndex = findSpan(shelf, width);
  ShelfSpan& span = shelf.free[static_cast<size_t>(spanIndex)];
  const PackedCell cell{shelfIndex, span.x, shelf.y, width, height};
  span.x += width;
  span.width -= width;
  if (span.width == 0) {
    shelf.free.erase(shelf.free.begin() + spanIndex);
  }
  packer.usedPixels += int64_t{width} * height;
  return cell;
}

// Puts the columns [x, x + width) back among the shelf's free runs, merging with neighbours.
void returnSpan(Shelf& shelf, int32_t x, int32_t width) {
  auto next = std::find_if(shelf.free.begin(), shelf.free.end(),
                           [x](const ShelfSpan& span) { return span.x > x; });
  next = shelf.free.insert(next, ShelfSpan{x, width});
  if (next + 1 != shelf.free.end() && next->x + next->width == (next + 1)->x) {
    next->width += (next + 1)->width;
    shelf.free.erase(next + 1);
  }
  if (next != shelf.free.begin() && (next - 1)->x + (next - 1)->width == next->x) {
    (next - 1)->width += next->width;
    shelf.free.erase(next);
  }
}

}  // namespace

ShelfPacker makeShelfPacker(int32_t side) {
  ShelfPacker packer;
  packer.side = std::max(side, 0);
  return packer;
}

bool packCell(ShelfPacker& packer, int32_t width, int32_t height, PackedCell* cell) {
  if (width <= 0 || height <= 0 || width > packer.side || height > packer.side) {
    return false;
  }
  int32_t shelf = findShelf(packer, width, height, height / kShelfSlackDivisor);
  if (shelf < 0 && packer.side - packer.nextShelfY >= height) {
    packer.shelves.push_back(Shelf{packer.nextShelfY, height, {ShelfSpan{0, packer.side}}});
    packer.nextShelfY += height;
    shelf = static_cast<int32_t>(packer.shelves.size()) - 1;
  }
  if (shelf < 0) {
    // The page is covered with shelves: any shelf tall enough will do.
    shelf = findShelf(packer, width, height, packer.side);
  }
  if (shelf < 0) {
    return false;
  }
  *cell = takeFromShelf(packer, shelf, width, height);
  return true;
}

void releaseCell(ShelfPacker& packer, const PackedCell& cell) {
  if (cell.shelf < 0 || static_cast<size_t>(cell.shelf) >= packer.shelves.size()) {
    return;
  }
  returnSpan(packer.shelves[static_cast<size_t>(cell.shelf)], cell.x, cell.width);
  packer.usedPixels -= int64_t{cell.width} * cell.height;
  while (!packer.shelves.empty() && shelfEmpty(packer.shelves.back(), packer.side)) {
    packer.nextShelfY = packer.shelves.back().y;
    packer.shelves.pop_back();
  }
}

int64_t freePixels(const ShelfPacker& packer) {
  int64_t free = int64_t{packer.side - packer.nextShelfY} * packer.side;
  for (const Shelf& shelf : packer.shelves) {
    for (const ShelfSpan& span : shelf.free) {
      free += int64_t{span.width} * shelf.height;
    }
  }
  return free;
}

}  // namespace platform::sdl
