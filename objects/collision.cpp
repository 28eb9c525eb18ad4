// Collision detection: the moving tile's next rectangle against the collision list.
//
// The four strict rectangle tests of one pair live in testContact; the loop first passes over the
// listed tiles that lie apart from the mover on an axis.
#include <algorithm>
#include <cstdint>
#include <limits>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include "core/ENV.h"
#include "core/numbers.h"
#include "objects/SGFXCORE.h"

namespace {

// What the one-instruction conversion gives for a value it cannot convert (NaN, or outside the
// int32 range); the integer itself is also a legitimate result, so it always takes the full path.
constexpr int32_t kNotConverted = std::numeric_limits<int32_t>::min();

// The nearest integer in the current rounding mode, as roundToInt gives it, or kNotConverted
// where roundToInt would saturate or give 0 for NaN. roundToInt rounds the same float in the same
// mode, so every other value agrees with it exactly.
inline int32_t fastRound(float value) {
#if defined(__SSE__)
  return _mm_cvtss_si32(_mm_set_ss(value));
#else
  return roundToInt(value);  // exact already; a true kNotConverted only takes the full path
#endif
}

// The highest collisionList index to test: collisionLast, kept within the list's entries. The list
// carries one spare entry after its last one, so a map without collision tiles (collisionLast 0,
// list of size 1) gives -1 and nothing is tested, while a map with one gives 0.
int32_t lastCollisionEntry() {
  const int32_t lastStored = static_cast<int32_t>(engine.collisionList.size()) - 2;
  return engine.collisionLast < lastStored ? engine.collisionLast : lastStored;
}

// a's blocking rule for one axis: only an axis a moves on and may move on is cleared.
void blockAxis(float move, int8_t& allowed) {
  if (move != 0.0f && allowed != 0) allowed = 0;
}

// The closed span an axis of a rounded rectangle covers, whatever the sign of its size. Sums in
// 64 bits: content may hold sizes and positions near the int32 limits.
struct Span {
  int64_t low, high;
};
inline Span spanOf(int32_t start, int32_t size) {
  const int64_t end = static_cast<int64_t>(start) + size;
  return Span{std::min<int64_t>(start, end), std::max<int64_t>(start, end)};
}

// True when b's rounded span on one axis cannot meet a's closed span there. Each of the four pair
// tests needs the spans to meet on both axes (a corner of a inside b, or the strict overlap), so a
// pair apart on one axis is no contact and the loop skips it without the full test. Both
// comparisons are made without a branch between them: which side b lies on is a coin toss the
// processor cannot predict (hence the bitwise operations on 0/1 integers). A value the quick
// conversion cannot take is never apart.
inline bool apartOnAxis(const Span& a, float start, float size) {
  const int32_t s = fastRound(start);
  const int32_t n = fastRound(size);
  const Span b = spanOf(s, n);
  const uint32_t converted =
      static_cast<uint32_t>(s != kNotConverted) & static_cast<uint32_t>(n != kNotConverted);
  const uint32_t apart =
      static_cast<uint32_t>(b.high < a.low) | static_cast<uint32_t>(b.low > a.high);
  return (converted & apart) != 0;
}

}  // namespace

void testContact(int32_t x1, int32_t y1, int32_t w1, int32_t h1, int32_t x2, int32_t y2, int32_t w2,
                 int32_t h2, int32_t a, int32_t b) {
  const int64_t left1 = x1, top1 = y1, right1 = left1 + w1, bottom1 = top1 + h1;
  const int64_t left2 = x2, top2 = y2, right2 = left2 + w2, bottom2 = top2 + h2;
  const bool topLeftInside = left2 < left1 && left1 < right2 && top2 < top1 && top1 < bottom2;
  const bool bottomRightInside =
      left2 < right1 && right1 < right2 && top2 < bottom1 && bottom1 < bottom2;
  const bool overlap = top1 < bottom2 && bottom1 > top2 && left1 < right2 && right1 > left2;
  const bool rightEdgeInSpan =
      bottom1 > top2 && top1 < bottom2 && left2 < right1 && right1 < right2;
  if (!(topLeftInside || bottomRightInside || overlap || rightEdgeInSpan)) return;
  // a's directions and flags are read afresh for every pair: earlier actions may have changed them.
  WorldTile& ta = engine.tiles[a];
  if (topLeftInside || bottomRightInside) blockAxis(ta.worldFTileMoveH, ta.worldFTileMoveHAllowed);
  if (overlap || rightEdgeInSpan) blockAxis(ta.worldFTileMoveV, ta.worldFTileMoveVAllowed);
  dispatchContact(a, b);
}

void checkCollisions(int32_t a) {
  // a's rectangle is taken once: its permission flags play no part, it looks a full step ahead.
  const WorldTile& ta = engine.tiles[a];
  const int32_t x1 = roundToInt(ta.worldFTileMapX + ta.worldFTileMoveH * ta.worldFTileVELOH);
  const int32_t y1 = roundToInt(ta.worldFTileMapY + ta.worldFTileMoveV * ta.worldFTileVELOV);
  const int32_t w1 = roundToInt(ta.worldFTileWidth);
  const int32_t h1 = roundToInt(ta.worldFTileHeight);
  const Span ax = spanOf(x1, w1);
  const Span ay = spanOf(y1, h1);
  const int32_t last = lastCollisionEntry();
  const uint32_t tileLimit = static_cast<uint32_t>(engine.tiles.size());
  for (int32_t g = 0; g <= last; ++g) {
    const int32_t b = engine.collisionList[g];
    // One unsigned comparison also passes over negative numbers.
    if (b == a || static_cast<uint32_t>(b) >= tileLimit) continue;
    // Everything read of b lies in the first cache line of its record.
    const WorldTile& tb = engine.tiles[b];
    if (tb.worldFTileCollision == 0 || tb.worldFTileIsActive != kTileActive) continue;
    // b's flags count: a blocked b stays where it is. Most listed tiles lie apart from a on the
    // horizontal axis already, so the vertical one is only looked at for the others.
    const float bx = tb.worldFTileMapX + tb.worldFTileMoveH * tb.worldFTileVELOH *
                                             static_cast<float>(tb.worldFTileMoveHAllowed);
    if (apartOnAxis(ax, bx, tb.worldFTileWidth)) continue;
    const float by = tb.worldFTileMapY + tb.worldFTileMoveV * tb.worldFTileVELOV *
                                             static_cast<float>(tb.worldFTileMoveVAllowed);
    if (apartOnAxis(ay, by, tb.worldFTileHeight)) continue;
    testContact(x1, y1, w1, h1, roundToInt(bx), roundToInt(by), roundToInt(tb.worldFTileWidth),
                roundToInt(tb.worldFTileHeight), a, b);
  }
}
