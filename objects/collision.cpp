// Collision detection: the moving tile's next rectangle against the collision list, and the four
// strict rectangle tests of one pair.
#include <cmath>

#include "core/ENV.h"
#include "core/numbers.h"
#include "objects/SGFXCORE.h"

namespace {

// The quick reject of the collision loop works on the unrounded next rectangles. Rounding moves
// an edge (a sum of two rounded values) by at most one pixel on each side of the pair, and float
// sums of coordinates below kRejectRange err by far less than a pixel, so rectangles more than
// kRejectMargin apart on an axis cannot touch after rounding: every one of the four tests needs
// the two spans to meet on both axes. Larger coordinates (where rounding may also saturate at the
// int32 limits) and NaNs always take the exact test.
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

// True for a finite value well inside the range where the quick reject is exact; false for NaN.
inline bool inRejectRange(float v) { return std::fabs(v) < kRejectRange; }

// The mover's next rectangle, unrounded, widened by the margin on every side; `usable` is false
// when a coordinate lies outside the reject range (or is not a number), and then no pair is
// rejected.
struct MoverBounds {
  float lowX, highX, lowY, highY;
  bool usable;
};
MoverBounds moverBounds(float x, float y, float w, float h) {
  const float x2 = x + w;
  const float y2 = y + h;
  MoverBounds m;
  m.lowX = (x < x2 ? x : x2) - kRejectMargin;
  m.highX = (x < x2 ? x2 : x) + kRejectMargin;
  m.lowY = (y < y2 ? y : y2) - kRejectMargin;
  m.highY = (y < y2 ? y2 : y) + kRejectMargin;
  m.usable = inRejectRange(x) && inRejectRange(y) && inRejectRange(w) && inRejectRange(h);
  return m;
}

// True when the pair cannot touch after rounding: b's span lies beyond a's widened span on one
// axis. Evaluated without branches: the loop runs it for every listed tile.
inline bool clearlyApart(const MoverBounds& a, float x, float y, float w, float h) {
  const float x2 = x + w;
  const float y2 = y + h;
  const bool inRange = inRejectRange(x) & inRejectRange(y) & inRejectRange(w) & inRejectRange(h);
  const bool apart = ((x < x2 ? x2 : x) < a.lowX) | ((x < x2 ? x : x2) > a.highX) |
                     ((y < y2 ? y2 : y) < a.lowY) | ((y < y2 ? y : y2) > a.highY);
  return inRange & apart;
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
  const uint32_t tileLimit = static_cast<uint32_t>(engine.tiles.size());
  for (int32_t g = 0; g <= last; ++g) {
    const int32_t b = engine.collisionList[g];
    // One unsigned comparison also passes over negative numbers.
    if (b == a || static_cast<uint32_t>(b) >= tileLimit) continue;
    // Everything read of b lies in the first cache line of its record.
    const WorldTile& tb = engine.tiles[b];
    if (tb.worldFTileCollision == 0 || tb.worldFTileIsActive != kTileActive) continue;
    // b's flags count: a blocked b stays where it is.
    const float bx = tb.worldFTileMapX + tb.worldFTileMoveH * tb.worldFTileVELOH *
                                             static_cast<float>(tb.worldFTileMoveHAllowed);
    const float by = tb.worldFTileMapY + tb.worldFTileMoveV * tb.worldFTileVELOV *
                                             static_cast<float>(tb.worldFTileMoveVAllowed);
    if (bounds.usable && clearlyApart(bounds, bx, by, tb.worldFTileWidth, tb.worldFTileHeight)) {
      continue;
    }
    contact(x1, y1, w1, h1, roundToInt(bx), roundToInt(by), roundToInt(tb.worldFTileWidth),
            roundToInt(tb.worldFTileHeight), a, b);
  }
}

void testContact(int32_t x1, int32_t y1, int32_t w1, int32_t h1, int32_t x2, int32_t y2, int32_t w2,
                 int32_t h2, int32_t a, int32_t b) {
  contact(x1, y1, w1, h1, x2, y2, w2, h2, a, b);
}
