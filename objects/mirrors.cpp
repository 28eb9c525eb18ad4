// The mirror routines: a strip of the finished screen squeezed into a mirror tile.
#include "core/ENV.h"
#include "core/numbers.h"
#include "objects/SGFXCORE.h"
#include "platform/quad.h"
#include "platform/screen.h"

namespace {

// The side mirrors grab a strip this much longer than the tile along their axis; the floor mirror
// grabs this much more on both axes.
constexpr float kSideStripFactor = 1.2f;
constexpr float kFloorStripFactor = 1.1f;

// Replaces mirrorSprite/mirrorQuad by a grab of the screen region (x, y, width, height) and shows
// it in the tile's rectangle with the tile's mirror alpha.
void showMirror(int32_t tile, float x, float y, float width, float height) {
  const WorldTile& t = engine.tiles[tile];
  if (t.worldFTileIsMirror <= 0) return;
  if (platform::quadValid(engine.mirrorQuad)) platform::freeQuad(engine.mirrorQuad);
  if (platform::spriteValid(engine.mirrorSprite)) platform::freeSprite(engine.mirrorSprite);
  engine.mirrorSprite =
      platform::grabSprite(roundToInt(x), roundToInt(y), roundToInt(width), roundToInt(height));
  if (platform::spriteValid(engine.mirrorSprite)) {
    engine.mirrorQuad = platform::createQuad(engine.mirrorSprite);
    platform::zoomQuad(engine.mirrorQuad, roundToInt(t.worldFTileWidth),
                       roundToInt(t.worldFTileHeight));
  }
  if (platform::quadValid(engine.mirrorQuad)) {
    platform::displayQuad(engine.mirrorQuad, roundToInt(t.worldFTileMapX + engine.MATRIX_OFFSET_X),
                          roundToInt(t.worldFTileMapY + engine.MATRIX_OFFSET_Y),
                          t.worldFTileIsMirror);
  }
}

}  // namespace

void mirrorLeft(int32_t tile) {
  const WorldTile& t = engine.tiles[tile];
  showMirror(tile, t.worldFTileMapX - t.worldFTileWidth + engine.MATRIX_OFFSET_X,
             t.worldFTileMapY + engine.MATRIX_OFFSET_Y, t.worldFTileWidth * kSideStripFactor,
             t.worldFTileHeight);
}

void mirrorRight(int32_t tile) {
  const WorldTile& t = engine.tiles[tile];
  showMirror(tile, t.worldFTileMapX + t.worldFTileWidth + engine.MATRIX_OFFSET_X,
             t.worldFTileMapY + engine.MATRIX_OFFSET_Y, t.worldFTileWidth * kSideStripFactor,
             t.worldFTileHeight);
}

void mirrorTop(int32_t tile) {
  const WorldTile& t = engine.tiles[tile];
  showMirror(tile, t.worldFTileMapX + engine.MATRIX_OFFSET_X,
             t.worldFTileMapY - t.worldFTileHeight + engine.MATRIX_OFFSET_Y, t.worldFTileWidth,
             t.worldFTileHeight * kSideStripFactor);
}

void mirrorDown(int32_t tile) {
  const WorldTile& t = engine.tiles[tile];
  showMirror(tile, t.worldFTileMapX + engine.MATRIX_OFFSET_X,
             t.worldFTileMapY + t.worldFTileHeight + engine.MATRIX_OFFSET_Y, t.worldFTileWidth,
             t.worldFTileHeight * kSideStripFactor);
}

void mirrorFloor(int32_t tile) {
  const WorldTile& t = engine.tiles[tile];
  showMirror(tile, t.worldFTileMapX + engine.MATRIX_OFFSET_X,
             t.worldFTileMapY + engine.MATRIX_OFFSET_Y, t.worldFTileWidth * kFloorStripFactor,
             t.worldFTileHeight * kFloorStripFactor);
}
