// Shelf packing of rectangles into a square atlas page, with space handed back on release.
#pragma once

#include <cstdint>
#include <vector>

namespace platform::sdl {

// A run of free columns on a shelf.
struct ShelfSpan {
  int32_t x = 0;
  int32_t width = 0;
};

// A horizontal band of the page; cells of up to its height sit on it side by side.
struct Shelf {
  int32_t y = 0;
  int32_t height = 0;
  std::vector<ShelfSpan> free;  // sorted by x, never touching each other
};

// Where a packed cell lies: its shelf's index and its rectangle on the page.
struct PackedCell {
  int32_t shelf = -1;
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
};

// The packing state of one page of `side` by `side` pixels.
struct ShelfPacker {
  int32_t side = 0;
  int32_t nextShelfY = 0;  // top of the part of the page no shelf covers yet
  std::vector<Shelf> shelves;
  int64_t usedPixels = 0;  // area of the cells packed and not yet released
};

// Starts an empty packer for a page of `side` pixels square.
ShelfPacker makeShelfPacker(int32_t side);

// Finds room for a cell of `width` by `height`: on the best-fitting shelf with a free run, else on
// a new shelf. False (and `packer` unchanged) when the page has no room.
bool packCell(ShelfPacker& packer, int32_t width, int32_t height, PackedCell* cell);

// Hands a cell given by packCell back; its columns join the shelf's free runs, and empty shelves at
// the top of the used part are dropped so that their height can be shared out again.
void releaseCell(ShelfPacker& packer, const PackedCell& cell);

// Area a later cell could still take: the rows no shelf covers and the free runs of every shelf.
int64_t freePixels(const ShelfPacker& packer);

}  // namespace platform::sdl
