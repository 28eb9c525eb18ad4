// The shelf packer of atlas pages: cells inside the page and apart, space handed back and reused.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "platform/sdl/atlas_packer.h"

namespace sdltest {
namespace {

using platform::sdl::PackedCell;
using platform::sdl::ShelfPacker;

// Cells are half-open rectangles, so two that only share an edge do not overlap: x 0 with width 20
// ends at 20, and a neighbour starting at x 20 fails the strict comparison.
bool overlap(const PackedCell& a, const PackedCell& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Each round fills the page with random sizes, checks the packer's totals against the live cells,
// then hands back about half, so later rounds must pack into the gaps.
TEST(AtlasPacker, CellsStayApartThroughPackingAndReleasing) {
  constexpr int32_t kSide = 256;
  constexpr int32_t kLargestCell = 60;
  constexpr int kRounds = 30;
  constexpr int kMissesToStop = 8;
  ShelfPacker packer = platform::sdl::makeShelfPacker(kSide);
  std::mt19937 random(7);
  std::uniform_int_distribution<int32_t> size(1, kLargestCell);
  std::vector<PackedCell> live;
  for (int round = 0; round < kRounds; ++round) {
    // Misses add up over the round and a success does not reset them. One refusal may only mean
    // that this size was too big, so eight are needed before the page counts as full.
    for (int misses = 0; misses < kMissesToStop;) {
      PackedCell cell;
      const int32_t width = size(random);
      const int32_t height = size(random);
      if (!platform::sdl::packCell(packer, width, height, &cell)) {
        ++misses;
        continue;
      }
      ASSERT_EQ(cell.width, width);
      ASSERT_EQ(cell.height, height);
      ASSERT_TRUE(cell.x >= 0 && cell.y >= 0 && cell.x + width <= kSide &&
                  cell.y + height <= kSide);
      // Checking the new cell against the live ones is enough, since those were checked against
      // each other as they were added.
      for (const PackedCell& other : live) {
        ASSERT_FALSE(overlap(cell, other)) << "round " << round;
      }
      live.push_back(cell);
    }
    int64_t used = 0;
    for (const PackedCell& cell : live) used += int64_t{cell.width} * cell.height;
    ASSERT_EQ(packer.usedPixels, used);
    // An upper bound only: used and free space may together fall short of the page while cells are
    // live.
    ASSERT_LE(used + platform::sdl::freePixels(packer), int64_t{kSide} * kSide);
    // A full page is at least half used, or shelves waste too much.
    ASSERT_GT(used * 2, int64_t{kSide} * kSide) << "round " << round;
    // Shuffling scatters the released cells over the page. With 7 live cells, 3 stay and 4 go
    // back.
    std::shuffle(live.begin(), live.end(), random);
    const size_t keep = live.size() / 2;
    for (size_t i = keep; i < live.size(); ++i) platform::sdl::releaseCell(packer, live[i]);
    live.resize(keep);
  }
  for (const PackedCell& cell : live) platform::sdl::releaseCell(packer, cell);
  EXPECT_EQ(packer.usedPixels, 0);
  EXPECT_TRUE(packer.shelves.empty());
  EXPECT_EQ(platform::sdl::freePixels(packer), int64_t{kSide} * kSide);
}

TEST(AtlasPacker, ReleasedSpaceIsTakenAgainAndSizesAreBounded) {
  ShelfPacker packer = platform::sdl::makeShelfPacker(64);
  PackedCell a, b, again, whole;
  ASSERT_TRUE(platform::sdl::packCell(packer, 20, 10, &a));
  ASSERT_TRUE(platform::sdl::packCell(packer, 20, 10, &b));
  // The second cell stays live, so the page is not empty when the next one must land exactly in
  // the gap.
  platform::sdl::releaseCell(packer, a);
  ASSERT_TRUE(platform::sdl::packCell(packer, 20, 10, &again));
  EXPECT_EQ(again.x, a.x);
  EXPECT_EQ(again.y, a.y);
  EXPECT_FALSE(platform::sdl::packCell(packer, 64, 64, &whole)) << "the page is partly used";
  EXPECT_FALSE(platform::sdl::packCell(packer, 65, 1, &whole));
  EXPECT_FALSE(platform::sdl::packCell(packer, 0, 5, &whole));
  EXPECT_FALSE(platform::sdl::packCell(packer, 5, -1, &whole));
  platform::sdl::releaseCell(packer, again);
  platform::sdl::releaseCell(packer, b);
  EXPECT_TRUE(platform::sdl::packCell(packer, 64, 64, &whole)) << "an empty page takes its size";
}

}  // namespace
}  // namespace sdltest
