// Screen aspect and scaling: design-resolution factors and their use on one tile at load time.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "content/IO.h"
#include "core/ENV.h"
#include "core/numbers.h"

namespace {

// The design aspects, written with two decimals, that letterbox into a 16:10 frame.
constexpr const char* kListedAspects[] = {"1.25", "1.33", "1.60", "1.66", "1.67",
                                          "1.70", "1.77", "1.78", "1.80"};
// The frame the vertical factor is taken from when the aspects differ: as wide as the screen,
// kFrameAspectHeight / kFrameAspectWidth as high.
constexpr float kFrameAspectWidth = 16.0f;
constexpr float kFrameAspectHeight = 10.0f;
constexpr float kHalf = 2.0f;
// The design and the screen have one aspect when the design height, scaled to the screen width,
// comes within this many pixels of the screen height. Exact float quotients of the two aspects
// differ in their last digits for equal ratios on fractional screen sizes (1706.6667 x 960).
constexpr float kSameAspectPixels = 0.5f;

float ceilToWhole(float value) { return static_cast<float>(ceilToInt(value)); }

// True when the design and the screen have one aspect, to within half a screen pixel; reads
// scalerX as step one leaves it. A zero design size has no aspect (the comparison meets a NaN).
bool haveSameAspect() {
  const float designHeightOnScreen = engine.SOURCEHEIGHT * engine.scalerX;
  return std::fabs(designHeightOnScreen - engine.screenHeight) < kSameAspectPixels;
}

// Sets scalerX, scalerY, sourceAspect, screenAspect and, when the aspects differ, letterboxOffsetY.
void computeScreenScale() {
  engine.scalerX = engine.screenWidth / engine.SOURCEWIDTH;
  engine.scalerY = engine.screenHeight / engine.SOURCEHEIGHT;
  engine.sourceAspect = engine.SOURCEWIDTH / engine.SOURCEHEIGHT;
  engine.screenAspect = engine.screenWidth / engine.screenHeight;
  if (haveSameAspect()) return;
  const float frameHeight = (engine.screenWidth / kFrameAspectWidth) * kFrameAspectHeight;
  if (isListedAspect(engine.sourceAspect)) {
    engine.letterboxOffsetY = std::fabs(engine.screenHeight - frameHeight) / kHalf;
    engine.scalerY = frameHeight / engine.SOURCEHEIGHT;
  } else {
    engine.scalerY =
        frameHeight / engine.SOURCEHEIGHT - (engine.screenAspect - engine.sourceAspect);
    engine.letterboxOffsetY = engine.SOURCEHEIGHT - engine.screenHeight;
  }
}

}  // namespace

bool isListedAspect(float aspect) {
  // Room for any float in fixed notation with two decimals.
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(aspect));
  for (const char* listed : kListedAspects) {
    if (std::strcmp(text, listed) == 0) return true;
  }
  return false;
}

void scaleTileToScreen(int32_t tile) {
  computeScreenScale();
  if (tile < 0 || static_cast<size_t>(tile) >= engine.tiles.size()) return;
  WorldTile& t = engine.tiles[tile];
  t.worldFTileMapX = ceilToWhole(t.worldFTileMapX * engine.scalerX);
  t.worldFTileStartX = t.worldFTileMapX;
  t.worldFTileMapY = ceilToWhole(t.worldFTileMapY * engine.scalerY);
  t.worldFTileStartY = t.worldFTileMapY;
  t.worldFTileWidth = ceilToWhole(t.worldFTileWidth * engine.scalerX);
  t.worldFTileHeight = ceilToWhole(t.worldFTileHeight * engine.scalerY);
  t.worldFTileVELO = t.worldFTileVELO * (engine.scalerX / engine.scalerY);
  // The axis speeds take their factor twice; content is tuned to that.
  t.worldFTileVELOH = t.worldFTileVELOH * engine.scalerX * engine.scalerX;
  t.worldFTileVELOV = t.worldFTileVELOV * engine.scalerY * engine.scalerY;
  t.worldFTileBaseWidth = t.worldFTileWidth;
  t.worldFTileSpawnWidth = t.worldFTileWidth;
  t.worldFTileBaseHeight = t.worldFTileHeight;
  t.worldFTileSpawnHeight = t.worldFTileHeight;
}
