// The rectangles and the pair rule that the collision step and its broad phase share.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include "core/ENV.h"
#include "core/numbers.h"
#include "objects/SGFXCORE.h"

namespace contact_rules {

// roundToInt of a float, with the one-instruction conversion where it applies: it rounds in the
// same mode, and gives INT32_MIN exactly where roundToInt would saturate or give 0 for NaN (and for
// INT32_MIN itself), which then takes the full path.
inline int32_t roundFloat(float value) {
#if defined(__SSE__)
  const int32_t quick = _mm_cvtss_si32(_mm_set_ss(value));
  return quick != std::numeric_limits<int32_t>::min() ? quick : roundToInt(value);
#else
  return roundToInt(value);
#endif
}

// A tile's rectangle in whole pixels, as the pair test takes it.
struct PixelRect {
  int32_t x, y, w, h;
};

// The closed span an axis of a rectangle covers, whatever the sign of its size. Sums in 64 bits:
// content may hold sizes and positions near the int32 limits.
struct Span {
  int64_t low, high;
};
inline Span spanOf(int32_t start, int32_t size) {
  const int64_t end = static_cast<int64_t>(start) + size;
  return Span{std::min<int64_t>(start, end), std::max<int64_t>(start, end)};
}
inline bool spansMeet(const Span& a, const Span& b) { return a.low <= b.high && b.low <= a.high; }

// The moving tile's rectangle: a full step ahead, its permission flags play no part.
inline PixelRect moverRect(const WorldTile& t) {
  return PixelRect{roundFloat(t.worldFTileMapX + t.worldFTileMoveH * t.worldFTileVELOH),
                   roundFloat(t.worldFTileMapY + t.worldFTileMoveV * t.worldFTileVELOV),
                   roundFloat(t.worldFTileWidth), roundFloat(t.worldFTileHeight)};
}

// A listed tile's next position on each axis: its flags count, a blocked tile stays put.
inline float listedNextX(const WorldTile& t) {
  return t.worldFTileMapX +
         t.worldFTileMoveH * t.worldFTileVELOH * static_cast<float>(t.worldFTileMoveHAllowed);
}
inline float listedNextY(const WorldTile& t) {
  return t.worldFTileMapY +
         t.worldFTileMoveV * t.worldFTileVELOV * static_cast<float>(t.worldFTileMoveVAllowed);
}
inline PixelRect listedRect(const WorldTile& t) {
  return PixelRect{roundFloat(listedNextX(t)), roundFloat(listedNextY(t)),
                   roundFloat(t.worldFTileWidth), roundFloat(t.worldFTileHeight)};
}

// Which axes of the mover one pair blocks; the pair touches when either does. Every comparison is
// strict, so rectangles that only share an edge do not touch. Whenever a pair touches, the two
// rectangles' closed spans meet on both axes (a corner of a lies inside b, or they overlap).
struct PairTest {
  bool blocksH, blocksV;
};
inline PairTest testPair(const PixelRect& a, const PixelRect& b) {
  const int64_t left1 = a.x, top1 = a.y, right1 = left1 + a.w, bottom1 = top1 + a.h;
  const int64_t left2 = b.x, top2 = b.y, right2 = left2 + b.w, bottom2 = top2 + b.h;
  const bool topLeftInside = left2 < left1 && left1 < right2 && top2 < top1 && top1 < bottom2;
  const bool bottomRightInside =
      left2 < right1 && right1 < right2 && top2 < bottom1 && bottom1 < bottom2;
  const bool overlap = top1 < bottom2 && bottom1 > top2 && left1 < right2 && right1 > left2;
  const bool rightEdgeInSpan =
      bottom1 > top2 && top1 < bottom2 && left2 < right1 && right1 < right2;
  return PairTest{topLeftInside || bottomRightInside, overlap || rightEdgeInSpan};
}

// The highest collisionList index to test: collisionLast, kept within the list's entries. The list
// carries one spare entry after its last one, so a map without collision tiles (collisionLast 0,
// list of size 1) gives -1 and nothing is tested, while a map with one gives 0.
inline int32_t lastCollisionEntry() {
  const int32_t lastStored = static_cast<int32_t>(engine.collisionList.size()) - 2;
  return engine.collisionLast < lastStored ? engine.collisionLast : lastStored;
}

// True when listed tile `b` can be touched by mover `a` as the fields stand: another tile of the
// array, with collision and exactly active (a tile hidden by flicker is passed over).
inline bool touchable(int32_t b, int32_t a) {
  // One unsigned comparison also passes over negative numbers.
  if (b == a || static_cast<uint32_t>(b) >= static_cast<uint32_t>(engine.tiles.size())) {
    return false;
  }
  const WorldTile& tb = engine.tiles[b];
  return tb.worldFTileCollision != 0 && tb.worldFTileIsActive == kTileActive;
}

}  // namespace contact_rules
