// Collision detection: the moving tile's next rectangle against the collision list, and the four
// strict rectangle tests of one pair.
#include "core/ENV.h"
#include "core/numbers.h"
#include "objects/SGFXCORE.h"

namespace {

// The quick reject of the collision loop works on the unrounded next rectangles. Rounding moves
// an edge (a sum of two rounded values) by at most one pixel on each side of the pair, and float
// sums of coordinates below kRejectRange err by far less than a pixel, so rectangles more than
// kRejectMargin apart on an axis cannot touch after rounding. Larger coordinates (where rounding
// may also saturate at the int32 limits) always take the exact test.
constexpr float kRejectMargin = 4.0f;
constexpr float kRejectRange = 1.0e6f;

// The highest collisionList index to test: collisionLast, kept within the list, which carries one
// spare entry after its last tile. A map without collision tiles leaves collisionLast 0 over a
// spare entry 0; tile 0 is then not a collision tile, and the skips below pass it over.
int32_t lastCollisionEntry() {
  const int32_t lastStored = static_cast<int32_t>(engine.collisionList.size()) - 2;
  return engine.collisionLast < lastStored ? engine.collisionLast : lastStored;
}

// a's blocking rule for one axis: only an axis a moves on and may move on is cleared.
void blockAxis(float move, int8_t& allowed) {
  if (move != 0.0f && allowed != 0) allowed = 0;
}

// The span [low, high] an axis of a rectangle covers whatever the sign of its size.
struct Span {
  float low, high;
};
Span spanOf(float start, float size) {
  return size >= 0.0f ? Span{start, start + size} : Span{start + size, start};
}
bool withinRejectRange(float start, float size) {
  return start > -kRejectRange && start < kRejectRange && size > -kRejectRange &&
         size < kRejectRange;
}

// The mover's next rectangle, unrounded, for the quick reject; `usable` is false when a
// coordinate lies outside the reject range (or is not a number), and then no pair is rejected.
struct MoverBounds {
  Span x, y;
  bool usable;
};
MoverBounds moverBounds(float x, float y, float w, float h) {
  MoverBounds m{spanOf(x, w), spanOf(y, h), false};
  m.usable = withinRejectRange(x, w) && withinRejectRange(y, h);
  return m;
}

// True when the pair cannot touch after rounding: the spans are apart by more than the margin on
// one axis. Any comparison with a NaN is false, so such a pair goes on to the exact test.
bool clearlyApart(const MoverBounds& a, float x, float y, float w, float h) {
  if (!a.usable || !withinRejectRange(x, w) || !withinRejectRange(y, h)) return false;
  const Span bx = spanOf(x, w);
  const Span by = spanOf(y, h);
  return bx.high + kRejectMargin < a.x.low || bx.low - kRejectMargin > a.x.high ||
         by.high + kRejectMargin < a.y.low || by.low - kRejectMargin > a.y.high;
}

// The four strict tests on rounded rectangles; blocks a's axes and dispatches a touching pair.
inline void contact(int32_t x1, int32_t y1, int32_t w1, int32_t h1, int32_t x2, int32_t y2,
                    int32_t w2, int32_t h2, int32_t a, int32_t b) {
  // Sums in 64 bits: content may hold sizes and positions near the int32 limits.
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

}  // namespace

void checkCollisions(int32_t a) {
  // a's rectangle is taken once: its permission flags play no part, it looks a full step ahead.
  const WorldTile& ta = engine.tiles[a];
  const float ax = ta.worldFTileMapX + ta.worldFTileMoveH * ta.worldFTileVELOH;
  const float ay = ta.worldFTileMapY + ta.worldFTileMoveV * ta.worldFTileVELOV;
  const MoverBounds bounds = moverBounds(ax, ay, ta.worldFTileWidth, ta.worldFTileHeight);
  const int32_t x1 = roundToInt(ax);
  const int32_t y1 = roundToInt(ay);
  const int32_t w1 = roundToInt(ta.worldFTileWidth);
  const int32_t h1 = roundToInt(ta.worldFTileHeight);
  const int32_t last = lastCollisionEntry();
  const int32_t tileLimit = static_cast<int32_t>(engine.tiles.size());
  for (int32_t g = 0; g <= last; ++g) {
    const int32_t b = engine.collisionList[g];
    if (b == a || b < 0 || b >= tileLimit) continue;
    const WorldTile& tb = engine.tiles[b];
    if (tb.worldFTileCollision == 0 || tb.worldFTileIsActive != kTileActive) continue;
    // b's flags count: a blocked b stays where it is.
    const float bx = tb.worldFTileMapX + tb.worldFTileMoveH * tb.worldFTileVELOH *
                                             static_cast<float>(tb.worldFTileMoveHAllowed);
    const float by = tb.worldFTileMapY + tb.worldFTileMoveV * tb.worldFTileVELOV *
                                             static_cast<float>(tb.worldFTileMoveVAllowed);
    if (clearlyApart(bounds, bx, by, tb.worldFTileWidth, tb.worldFTileHeight)) continue;
    contact(x1, y1, w1, h1, roundToInt(bx), roundToInt(by), roundToInt(tb.worldFTileWidth),
            roundToInt(tb.worldFTileHeight), a, b);
  }
}

void testContact(int32_t x1, int32_t y1, int32_t w1, int32_t h1, int32_t x2, int32_t y2, int32_t w2,
                 int32_t h2, int32_t a, int32_t b) {
  contact(x1, y1, w1, h1, x2, y2, w2, h2, a, b);
}
