// The object update pass: one tile's steps in order, the on-screen test, the dynamic scroll.
#include "core/ENV.h"
#include "objects/SGFXCORE.h"
#include "platform/system.h"
#include "world/thegame.h"

namespace {

// The focus tile may move freely between these fractions of the screen's size.
constexpr float kScrollBandLow = 0.2f;
constexpr float kScrollBandHigh = 0.8f;

// One axis of the scroll, named by its position, direction, speed and permission fields.
void scrollWorldAxis(int32_t focus, float WorldTile::*position, float WorldTile::*move,
                     float WorldTile::*speed, int8_t WorldTile::*allowed) {
  WorldTile& f = engine.tiles[focus];
  const float d = f.*move * f.*speed;
  if (f.*allowed != 0 && f.*move != 0.0f) {
    for (int32_t i = 0; i <= engine.tileCount; ++i) {
      WorldTile& t = engine.tiles[i];
      if (i != focus && t.worldFTileIsGUI == 0) t.*position -= d;
    }
  }
  f.*position -= d;
}

}  // namespace

void objectPass(int32_t tile) {
  stepLifeTime(tile);
  advanceScreens();
  killOutOfScreen(tile);
  updateTile(tile);
  if (engine.tiles[tile].worldFTileIsActive != 0) checkStartButton(engine.currentMap);
  updateOnScreen(tile);
}

void updateTile(int32_t tile) {
  // Every condition reads the record afresh: an earlier step may change what a later one sees.
  if (engine.tiles[tile].worldFTileExpansionValueH != 0.0f ||
      engine.tiles[tile].worldFTileExpansionValueV != 0.0f) {
    expandTile(tile);
  }
  if (engine.tiles[tile].worldFTileTouchMove != 0) slowDownPushed(tile);
  if (engine.tiles[tile].hasWeapon != 0) {
    spawnWeapon(tile, engine.tiles[tile].worldFTileMapX, engine.tiles[tile].worldFTileMapY);
  }
  if (engine.tiles[tile].worldFTileFadeIn != 0.0f) stepFadeIn(tile);
  if (engine.tiles[tile].worldFTileGoBack != 0) returnToStart(tile);
  if (engine.tiles[tile].worldFTileCollision != 0 && engine.tiles[tile].worldFTileVELO != 0.0f) {
    checkCollisions(tile);
  }
  if (engine.tiles[tile].worldFTileInView == 1) {
    if (engine.tiles[tile].worldFTileFollowObject != 0) {
      followTarget(engine.tiles[tile].worldFTileFollow, tile);
    }
    if (engine.tiles[tile].worldFTileIsAnim != 0 &&
        engine.tiles[tile].worldFTileActualDirection == kDirectionDefault) {
      stepDefaultAnim(tile);
    }
    if (engine.tiles[tile].worldFTileRotate != 0.0f) {
      const WorldTile& t = engine.tiles[tile];
      rotateTile(tile, t.worldFTileWidth, t.worldFTileHeight, t.worldFTileAngle);
    }
    if (engine.tiles[tile].worldFTilePlayerID != 0) controlPlayer(tile);
    if (engine.tiles[tile].worldFTileVELO != 0.0f) moveTile(tile);
  }
  flickerTile(tile);
}

void updateOnScreen(int32_t tile) {
  WorldTile& t = engine.tiles[tile];
  const float x = t.worldFTileMapX;
  const float y = t.worldFTileMapY;
  const bool onScreen = x + t.worldFTileWidth >= 0.0f && x <= engine.screenWidth &&
                        y + t.worldFTileHeight >= 0.0f && y <= engine.screenHeight;
  if (onScreen) {
    t.worldFTileInView = 1;
    t.worldFTileOnScreen = 1;
    t.worldFTileLastSeen = platform::ticks();
  } else {
    t.worldFTileInView = 0;
    t.worldFTileOnScreen = 0;
  }
}

void dynamicScroll(int32_t focus) {
  if (focus < 0 || focus >= static_cast<int32_t>(engine.tiles.size())) return;
  const WorldTile& f = engine.tiles[focus];
  if (f.worldFTileMoveHAllowed != 0 && (f.worldFTileMapX > engine.screenWidth * kScrollBandHigh ||
                                        f.worldFTileMapX < engine.screenWidth * kScrollBandLow)) {
    scrollWorldH(focus);
  }
  if (f.worldFTileMoveVAllowed != 0 && (f.worldFTileMapY > engine.screenHeight * kScrollBandHigh ||
                                        f.worldFTileMapY < engine.screenHeight * kScrollBandLow)) {
    scrollWorldV(focus);
  }
}

void scrollWorldH(int32_t focus) {
  scrollWorldAxis(focus, &WorldTile::worldFTileMapX, &WorldTile::worldFTileMoveH,
                  &WorldTile::worldFTileVELOH, &WorldTile::worldFTileMoveHAllowed);
}

void scrollWorldV(int32_t focus) {
  scrollWorldAxis(focus, &WorldTile::worldFTileMapY, &WorldTile::worldFTileMoveV,
                  &WorldTile::worldFTileVELOV, &WorldTile::worldFTileMoveVAllowed);
}
