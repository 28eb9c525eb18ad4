// Collision detection: the moving tile's next rectangle against the collision list, and the four
// strict rectangle tests of one pair.
#include "core/ENV.h"
#include "core/numbers.h"
#include "objects/SGFXCORE.h"

namespace {

// The highest collisionList index holding a tile: collisionLast, within the list, which always
// carries one spare entry after its last tile (an empty list is collisionLast 0 with no tile).
int32_t lastCollisionEntry() {
  const int32_t lastStored = static_cast<int32_t>(engine.collisionList.size()) - 2;
  return engine.collisionLast < lastStored ? engine.collisionLast : lastStored;
}

// a's blocking rule for one axis: only an axis a moves on and may move on is cleared.
void blockAxis(float move, int8_t& allowed) {
  if (move != 0.0f && allowed != 0) allowed = 0;
}

}  // namespace

void checkCollisions(int32_t a) {
  // a's rectangle is taken once: its permission flags play no part, it looks a full step ahead.
  const WorldTile& ta = engine.tiles[a];
  const int32_t x1 = roundToInt(ta.worldFTileMapX + ta.worldFTileMoveH * ta.worldFTileVELOH);
  const int32_t y1 = roundToInt(ta.worldFTileMapY + ta.worldFTileMoveV * ta.worldFTileVELOV);
  const int32_t w1 = roundToInt(ta.worldFTileWidth);
  const int32_t h1 = roundToInt(ta.worldFTileHeight);
  const int32_t last = lastCollisionEntry();
  const int32_t tileLimit = static_cast<int32_t>(engine.tiles.size());
  for (int32_t g = 0; g <= last; ++g) {
    const int32_t b = engine.collisionList[g];
    if (b == a || b < 0 || b >= tileLimit) continue;
    const WorldTile& tb = engine.tiles[b];
    if (tb.worldFTileIsActive != kTileActive || tb.worldFTileCollision == 0) continue;
    // b's flags count: a blocked b stays where it is.
    const float bx = tb.worldFTileMapX + tb.worldFTileMoveH * tb.worldFTileVELOH *
                                             static_cast<float>(tb.worldFTileMoveHAllowed);
    const float by = tb.worldFTileMapY + tb.worldFTileMoveV * tb.worldFTileVELOV *
                                             static_cast<float>(tb.worldFTileMoveVAllowed);
    testContact(x1, y1, w1, h1, roundToInt(bx), roundToInt(by), roundToInt(tb.worldFTileWidth),
                roundToInt(tb.worldFTileHeight), a, b);
  }
}

void testContact(int32_t x1, int32_t y1, int32_t w1, int32_t h1, int32_t x2, int32_t y2, int32_t w2,
                 int32_t h2, int32_t a, int32_t b) {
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
