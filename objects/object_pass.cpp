// The object update pass: one tile's steps in order, the on-screen test, the dynamic scroll.
#include <bit>
#include <cstdint>

#include "content/STREAM_SYS.h"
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

// The bits of a float without its sign: non-zero exactly when the float compares unequal to 0
// (NaN included), so several floats are tested with one OR and one comparison.
uint32_t magnitudeBits(float value) { return std::bit_cast<uint32_t>(value) << 1; }

// True when one of the steps before the on-screen ones would run: growth, push slowdown, weapon,
// fade-in, return to start, collisions. Most tiles ask for none of them, and as long as none runs
// the record stays as it is, so one test of all their conditions decides for the whole group.
bool asksForEarlySteps(const WorldTile& t) {
  const uint32_t floats = magnitudeBits(t.worldFTileExpansionValueH) |
                          magnitudeBits(t.worldFTileExpansionValueV) |
                          magnitudeBits(t.worldFTileFadeIn);
  const uint32_t others = static_cast<uint32_t>(t.worldFTileTouchMove) |
                          static_cast<uint32_t>(t.worldFTileGoBack) |
                          static_cast<uint32_t>(static_cast<uint8_t>(t.hasWeapon));
  const bool collides = t.worldFTileCollision != 0 && magnitudeBits(t.worldFTileVELO) != 0;
  return (floats | others) != 0 || collides;
}

// The steps before the on-screen ones, each under its own condition. Every condition reads the
// record afresh: an earlier step may change what a later one sees.
void runEarlySteps(int32_t tile) {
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
}

// updateTile's steps, written once and inlined into the pass, which runs them for every tile.
[[gnu::always_inline]] inline void runTileSteps(int32_t tile) {
  if (asksForEarlySteps(engine.tiles[tile])) runEarlySteps(tile);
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
  if (engine.tiles[tile].worldFTileFlire != 0.0f) flickerTile(tile);
}

// objectPass, written once and inlined into the tile loop as well.
[[gnu::always_inline]] inline void runObjectPass(int32_t tile) {
  // The pass runs for every tile of the map, and most tiles ask for few of its steps: a step whose
  // own first condition fails does nothing, so that condition is tested here, where it costs a load
  // and a comparison instead of a call.
  if (engine.tiles[tile].worldFTileLifeTime > 0) stepLifeTime(tile);
  advanceScreens();
  if (engine.tiles[tile].worldFTileKillOutOfScreen != 0) killOutOfScreen(tile);
  runTileSteps(tile);
  if (engine.tiles[tile].worldFTileIsActive != 0) checkStartButton(engine.currentMap);
  updateOnScreen(tile);
}

// Tiles ahead of the loop whose first two cache lines (all the pass reads of a tile that asks for
// nothing) are fetched early: the loop walks the whole array and would otherwise wait for memory
// at nearly every record.
constexpr int32_t kPrefetchDistance = 16;

void prefetchTile(int32_t tile) {
  if (static_cast<size_t>(tile) >= engine.tiles.size()) return;
  const char* record = reinterpret_cast<const char*>(&engine.tiles[static_cast<size_t>(tile)]);
  __builtin_prefetch(record);
  __builtin_prefetch(record + kTileRecordAlignment);
}

}  // namespace

void objectPass(int32_t tile) { runObjectPass(tile); }

void updateTile(int32_t tile) { runTileSteps(tile); }

void passAllTiles() {
  // Each tile is moved and then streamed before the next tile's turn, so the pass of tile i + 1
  // sees tile i already moved and streamed. Its own steps (growth, life time, movement, player
  // control, animation sizes, flicker) write tile i, which no other tile's collision test looks at
  // before its pass ends; its spawns and contacts mark the tiles they write as they go.
  for (int32_t i = 0; i <= engine.tileCount && static_cast<size_t>(i) < engine.tiles.size(); ++i) {
    prefetchTile(i + kPrefetchDistance);
    runObjectPass(i);
    // streamTile leaves a tile with noStream alone; most tiles of a large map are such tiles.
    if (engine.tiles[i].noStream == 0) streamTile(i);
    markTileMoved(i);
  }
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
