// Animation steps by direction, growth, size reset and fade-in.
#include "content/IO.h"
#include "core/ENV.h"
#include "core/numbers.h"
#include "objects/SGFXCORE.h"
#include "platform/quad.h"
#include "platform/system.h"

namespace {

// Entry `frame` of a per-frame array; 0 outside the frame slots or without frame sets.
int32_t frameEntry(const int32_t* values, int32_t frame) {
  if (values == nullptr || frame < 0 || frame >= kFrameSlots) return 0;
  return values[frame];
}

// The animation timer: more than animTimer ms since the last frame step, and animTimer non-zero.
bool animTimerFired(const WorldTile& t) {
  return t.animTimer != 0 && static_cast<int64_t>(platform::ticks()) >
                                 static_cast<int64_t>(t.worldFTileAnimTick) + t.animTimer;
}

// Advances one set's current frame (1, 2, ..., count, 1, ...) and takes its size as display size.
void advanceSet(WorldTile& t, FrameSetId set) {
  const FrameSetView s = findFrameSetView(t, set);
  *s.currentFrame = *s.currentFrame < *s.framesLoaded ? *s.currentFrame + 1 : 1;
  t.worldFTileWidth = static_cast<float>(frameEntry(s.widths, *s.currentFrame));
  t.worldFTileHeight = static_cast<float>(frameEntry(s.heights, *s.currentFrame));
}

// The walking step of one axis: the direction's set when the rounded direction is +1 or -1, then
// the base size grows to the display size.
void stepWalkAnim(int32_t tile, float move, int32_t plusDirection, FrameSetId plusSet,
                  int32_t minusDirection, FrameSetId minusSet) {
  WorldTile& t = engine.tiles[tile];
  if (!animTimerFired(t)) return;
  t.worldFTileAnimTick = platform::ticks();
  const int32_t step = roundToInt(move);
  if (step == 1) {
    t.worldFTileActualDirection = plusDirection;
    advanceSet(t, plusSet);
  } else if (step == -1) {
    t.worldFTileActualDirection = minusDirection;
    advanceSet(t, minusSet);
  }
  if (t.worldFTileWidth > t.worldFTileBaseWidth) t.worldFTileBaseWidth = t.worldFTileWidth;
  if (t.worldFTileHeight > t.worldFTileBaseHeight) t.worldFTileBaseHeight = t.worldFTileHeight;
}

}  // namespace

void stepDefaultAnim(int32_t tile) {
  WorldTile& t = engine.tiles[tile];
  if (!animTimerFired(t)) return;
  t.worldFTileAnimTick = platform::ticks();
  advanceSet(t, kSetDefault);
}

void stepVerticalAnim(int32_t tile) {
  stepWalkAnim(tile, engine.tiles[tile].worldFTileMoveV, kDirectionDown, kSetDown, kDirectionUp,
               kSetUp);
}

void stepHorizontalAnim(int32_t tile) {
  stepWalkAnim(tile, engine.tiles[tile].worldFTileMoveH, kDirectionRight, kSetRight, kDirectionLeft,
               kSetLeft);
}

void expandTile(int32_t tile) {
  WorldTile& t = engine.tiles[tile];
  t.worldFTileWidth += t.worldFTileExpansionValueH;
  t.worldFTileHeight += t.worldFTileExpansionValueV;
  if (t.worldFTileWidth <= 0.0f) t.worldFTileWidth = t.worldFTileBaseWidth;
  if (t.worldFTileHeight <= 0.0f) t.worldFTileHeight = t.worldFTileBaseHeight;
  if (t.worldFTileGfxLoaded == 1) {
    platform::zoomQuad(t.worldFTileQuadSprite, roundToInt(t.worldFTileWidth),
                       roundToInt(t.worldFTileHeight));
  }
}

void resetTileSize(int32_t tile) {
  WorldTile& t = engine.tiles[tile];
  t.worldFTileHeight = t.worldFTileBaseHeight;
  t.worldFTileWidth = t.worldFTileBaseWidth;
}

void stepFadeIn(int32_t tile) {
  WorldTile& t = engine.tiles[tile];
  if (t.worldFTileFadeIn > 0.0f) {
    t.worldFTileFadeIn += t.worldFTileFadeInStep;
  } else {
    t.worldFTileFadeIn = 0.0f;
  }
}
