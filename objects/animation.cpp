// Animation steps by direction, growth, size reset and fade-in.
#include "core/ENV.h"
#include "core/numbers.h"
#include "objects/SGFXCORE.h"
#include "platform/quad.h"
#include "platform/system.h"

namespace {

// Where one frame set keeps its counters and its per-frame sizes.
struct SetSizes {
  const int32_t* widths;  // nullptr while the tile has no frame sets (every size reads 0)
  const int32_t* heights;
  int32_t* current;
  int32_t count;
};

enum AnimSet { kAnimDefault, kAnimUp, kAnimDown, kAnimLeft, kAnimRight };

SetSizes setSizes(WorldTile& t, AnimSet set) {
  const TileFrameSets* f = findTileFrameSets(t);
  switch (set) {
    case kAnimUp:
      return {f ? f->worldFTileAnimWidthU : nullptr, f ? f->worldFTileAnimHeightU : nullptr,
              &t.worldFTileAnimPosU, t.worldFTileAnimCountU};
    case kAnimDown:
      return {f ? f->worldFTileAnimWidthD : nullptr, f ? f->worldFTileAnimHeightD : nullptr,
              &t.worldFTileAnimPosD, t.worldFTileAnimCountD};
    case kAnimLeft:
      return {f ? f->worldFTileAnimWidthL : nullptr, f ? f->worldFTileAnimHeightL : nullptr,
              &t.worldFTileAnimPosL, t.worldFTileAnimCountL};
    case kAnimRight:
      return {f ? f->worldFTileAnimWidthR : nullptr, f ? f->worldFTileAnimHeightR : nullptr,
              &t.worldFTileAnimPosR, t.worldFTileAnimCountR};
    case kAnimDefault:
    default:
      return {f ? f->worldFTileAnimWidth : nullptr, f ? f->worldFTileAnimHeight : nullptr,
              &t.worldFTileAnimPos, t.worldFTileAnimCount};
  }
}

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
void advanceSet(WorldTile& t, AnimSet set) {
  const SetSizes s = setSizes(t, set);
  *s.current = *s.current < s.count ? *s.current + 1 : 1;
  t.worldFTileWidth = static_cast<float>(frameEntry(s.widths, *s.current));
  t.worldFTileHeight = static_cast<float>(frameEntry(s.heights, *s.current));
}

// The walking step of one axis: the direction's set when the rounded direction is +1 or -1, then
// the base size grows to the display size.
void stepWalkAnim(int32_t tile, float move, int32_t plusDirection, AnimSet plusSet,
                  int32_t minusDirection, AnimSet minusSet) {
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
  advanceSet(t, kAnimDefault);
}

void stepVerticalAnim(int32_t tile) {
  stepWalkAnim(tile, engine.tiles[tile].worldFTileMoveV, kDirectionDown, kAnimDown, kDirectionUp,
               kAnimUp);
}

void stepHorizontalAnim(int32_t tile) {
  stepWalkAnim(tile, engine.tiles[tile].worldFTileMoveH, kDirectionRight, kAnimRight,
               kDirectionLeft, kAnimLeft);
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
