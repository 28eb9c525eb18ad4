// Life time and leaving the screen: the two ways a tile leaves play by itself.
#include "core/ENV.h"
#include "objects/SGFXCORE.h"
#include "platform/system.h"

namespace {

// The remains a dying insect leaves.
inline constexpr const char* kInsectRemains = "BURNKAKALAK";

void dieOfAge(int32_t tile) {
  if (engine.tiles[tile].worldFTileKind == kKindWanze) {
    setTileWeapon(engine.tiles[tile], kInsectRemains);
    spawnWeapon(tile, engine.tiles[tile].worldFTileMapX, engine.tiles[tile].worldFTileMapY);
    setTileWeapon(engine.tiles[tile], "");
  }
  WorldTile& t = engine.tiles[tile];
  t.worldFTileIsActive = kTileInactive;
  if (t.worldFTileExpansionValueH != 0.0f || t.worldFTileExpansionValueV != 0.0f) {
    t.worldFTileHeight = t.worldFTileBaseHeight;
    t.worldFTileWidth = t.worldFTileBaseWidth;
  }
}

}  // namespace

void stepLifeTime(int32_t tile) {
  WorldTile& t = engine.tiles[tile];
  if (t.worldFTileLifeTime <= 0) return;
  const int32_t now = platform::ticks();
  if (static_cast<int64_t>(t.worldFTileTimerStart) + t.worldFTileTimerMS >= now) return;
  // The next step is timed from now plus one period: two periods after this one. The sum wraps.
  t.worldFTileTimerStart =
      static_cast<int32_t>(static_cast<uint32_t>(now) + static_cast<uint32_t>(t.worldFTileTimerMS));
  t.worldFTileLifeTime -= 1;
  if (t.worldFTileLifeTime < 1) dieOfAge(tile);
}

void killOutOfScreen(int32_t tile) {
  WorldTile& t = engine.tiles[tile];
  if (t.worldFTileKillOutOfScreen != 0 && t.worldFTileInView == 0 && t.worldFTileIsActive != 0) {
    t.worldFTileIsActive = kTileInactive;
  }
}
