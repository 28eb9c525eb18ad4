// Spawning: activating the first dormant tile of a weapon kind and placing it by its kind.
#include "content/IO.h"
#include "core/ENV.h"
#include "objects/SGFXCORE.h"
#include "platform/system.h"

namespace {

// A leaf's speeds and its direction choice are each drawn from 0..kLeafRandomRange; its spin is a
// draw from 0..kLeafSpinSteps divided by kLeafSpinSteps.
constexpr int32_t kLeafRandomRange = 4;
constexpr int32_t kLeafSpinSteps = 100;
// A placed leaf lives one life step of kLeafLifeMs.
constexpr int32_t kLeafLifeSteps = 1;
constexpr int32_t kLeafLifeMs = 500;
// The leaf's direction choice: which draw sets which axis.
constexpr int32_t kLeafRight = 1;
constexpr int32_t kLeafLeft = 2;
constexpr int32_t kLeafDown = 3;
constexpr int32_t kLeafUp = 4;

void takeSpawnSize(WorldTile& t) {
  t.worldFTileWidth = t.worldFTileSpawnWidth;
  t.worldFTileHeight = t.worldFTileSpawnHeight;
}

// A bullet starts at the spawner's edge that the spawner faces and moves that way; a spawner that
// faces no way leaves the bullet where and as it lay.
void placeBullet(WorldTile& bullet, float x, float y, const WorldTile& spawner) {
  switch (spawner.worldFTileActualDirection) {
    case kDirectionDown:
      bullet.worldFTileMoveH = 0.0f;
      bullet.worldFTileMoveV = 1.0f;
      bullet.worldFTileMapX = x;
      bullet.worldFTileMapY = y + spawner.worldFTileHeight;
      break;
    case kDirectionUp:
      bullet.worldFTileMoveH = 0.0f;
      bullet.worldFTileMoveV = -1.0f;
      bullet.worldFTileMapX = x;
      bullet.worldFTileMapY = y;
      break;
    case kDirectionLeft:
      bullet.worldFTileMoveH = -1.0f;
      bullet.worldFTileMoveV = 0.0f;
      bullet.worldFTileMapX = x;
      bullet.worldFTileMapY = y;
      break;
    case kDirectionRight:
      bullet.worldFTileMoveH = 1.0f;
      bullet.worldFTileMoveV = 0.0f;
      bullet.worldFTileMapX = x + spawner.worldFTileWidth;
      bullet.worldFTileMapY = y;
      break;
    default:
      return;
  }
  bullet.worldFTileActualDirection = spawner.worldFTileActualDirection;
  takeSpawnSize(bullet);
}

// A leaf: random speeds, one random axis direction, a random spin and a short life; its emitter
// stops emitting.
void placeLeaf(int32_t leaf, float x, float y, int32_t spawner) {
  WorldTile& t = engine.tiles[leaf];
  t.worldFTileMapX = x;
  t.worldFTileMapY = y;
  t.worldFTileVELOH = static_cast<float>(platform::randomInt(kLeafRandomRange));
  t.worldFTileVELOV = static_cast<float>(platform::randomInt(kLeafRandomRange));
  t.worldFTileVELO = static_cast<float>(platform::randomInt(kLeafRandomRange));
  takeSpawnSize(t);
  switch (platform::randomInt(kLeafRandomRange)) {
    case kLeafRight:
      t.worldFTileMoveH = 1.0f;
      break;
    case kLeafLeft:
      t.worldFTileMoveH = -1.0f;
      break;
    case kLeafDown:
      t.worldFTileMoveV = 1.0f;
      break;
    case kLeafUp:
      t.worldFTileMoveV = -1.0f;
      break;
    default:
      t.worldFTileMoveH = 0.0f;
      t.worldFTileMoveV = 0.0f;
      break;
  }
  t.worldFTileRotate =
      static_cast<float>(platform::randomInt(kLeafSpinSteps)) / static_cast<float>(kLeafSpinSteps);
  // Its life is timed from the placement: a start left from a reading long ago would end it in
  // its first pass, before it was ever drawn.
  t.worldFTileLifeTime = kLeafLifeSteps;
  t.worldFTileTimerMS = kLeafLifeMs;
  t.worldFTileTimerStart = platform::ticks();
  setTileWeapon(engine.tiles[spawner], "");
}

}  // namespace

void spawnWeapon(int32_t spawner, float x, float y) {
  const WorldTile& s = engine.tiles[spawner];
  if (s.worldFTilePlayerID != 0 && s.worldFTileFireState != kFireStateFire) return;
  for (int32_t i = 0; i <= engine.tileCount; ++i) {
    const WorldTile& candidate = engine.tiles[i];
    if (candidate.worldFTileIsActive == kTileInactive &&
        candidate.worldFTileIDString == s.useWeapon) {
      engine.tiles[i].worldFTileIsActive = kTileActive;
      placeSpawned(i, x, y, spawner);
      markTileMoved(i);
      return;
    }
  }
}

void placeSpawned(int32_t tile, float x, float y, int32_t spawner) {
  if (platform::randomInt(engine.tiles[spawner].worldFTileRandomActivateWeapon) != 0) return;
  // A copy: the reader writes worldFTileName itself.
  const std::string name = engine.tiles[tile].worldFTileName;
  readTileDefinition(name, tile);
  WorldTile& t = engine.tiles[tile];
  switch (t.worldFTileKind) {
    case kKindDefaultBullet:
      placeBullet(t, x, y, engine.tiles[spawner]);
      break;
    case kKindFlamme:
    case kKindFunke:
      t.worldFTileMapX = x;
      t.worldFTileMapY = y;
      takeSpawnSize(t);
      break;
    case kKindLaubBlatt:
      placeLeaf(tile, x, y, spawner);
      break;
    default:
      if (t.worldFTilePlayerID == 0) {
        t.worldFTileMapX = x;
        t.worldFTileMapY = y;
        takeSpawnSize(t);
      }
      break;
  }
}
