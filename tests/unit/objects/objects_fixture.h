// The object engine tests' fixture: the environment on an 800 x 600 screen with a handful of plain
// tiles, a collision list, the object passes, and definition files in the game folder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "content/IO.h"
#include "core/ENV.h"
#include "objects/SGFXCORE.h"
#include "tests/support/engine_test.h"

namespace objects_test {

constexpr int32_t kScreenWidth = 800;
constexpr int32_t kScreenHeight = 600;

using test_support::Pairs;

class ObjectsTest : public test_support::EngineTest {
 protected:
  void SetUp() override { startWorld(4); }

  // A fresh engine on an 800 x 600 headless screen with tiles 0..count-1 (plus the spare record),
  // all zero-filled, and an empty collision list; GFX stays on the definition folder once chosen.
  void startWorld(int32_t count) {
    freshScreen(kScreenWidth, kScreenHeight);
    if (definitionsUsed_) useContentFolders();
    engine.tiles.assign(static_cast<size_t>(count) + 1, WorldTile{});
    engine.tileCount = count - 1;
    setCollisionList({});
    headless::clearLog();
  }

  static WorldTile& tile(int32_t n) { return engine.tiles[static_cast<size_t>(n)]; }

  // An active, on-screen tile of `kind` at (x, y) with size (w, h) that may move on both axes.
  static WorldTile& place(int32_t n, const std::string& kind, float x, float y, float w, float h) {
    WorldTile& t = tile(n);
    setKind(n, kind);
    t.worldFTileIsActive = 1;
    t.worldFTileInView = 1;
    t.worldFTileOnScreen = 1;
    t.worldFTileMapX = x;
    t.worldFTileMapY = y;
    t.worldFTileWidth = w;
    t.worldFTileHeight = h;
    t.worldFTileBaseWidth = w;
    t.worldFTileBaseHeight = h;
    t.worldFTileSpawnWidth = w;
    t.worldFTileSpawnHeight = h;
    t.worldFTileMoveHAllowed = 1;
    t.worldFTileMoveVAllowed = 1;
    return t;
  }

  // Makes `t` move with direction (moveH, moveV) at `speed` pixels per frame on each axis.
  static void setMoving(WorldTile& t, float moveH, float moveV, float speed) {
    t.worldFTileMoveH = moveH;
    t.worldFTileMoveV = moveV;
    t.worldFTileVELO = speed;
    t.worldFTileVELOH = speed;
    t.worldFTileVELOV = speed;
  }

  static void setKind(int32_t n, const std::string& kind) {
    tile(n).worldFTileIDString = kind;
    tile(n).worldFTileKind = tileKindFromName(kind);
  }

  // The collision list built by the map loader's own steps: the entries, one spare entry after
  // them, and collisionLast the index of the last entry (0 also for an empty list).
  static void setCollisionList(const std::vector<int32_t>& entries) {
    clearTileLists();
    for (const int32_t tile : entries) addToCollisionList(tile);
    endCollisionList();
  }

  // The object pass of every tile in tile order, as the update step runs it (without streaming).
  static void runPasses(int32_t frames = 1) {
    for (int32_t f = 0; f < frames; ++f) {
      for (int32_t i = 0; i <= engine.tileCount; ++i) objectPass(i);
    }
  }

  // ---- Definition files (for the spawn tests) ----

  // Points the engine's content paths at the game folder, which writeDefinition writes into.
  void useDefinitionFolder() {
    definitionsUsed_ = true;
    useContentFolders();
  }

  bool definitionsUsed_ = false;
};

}  // namespace objects_test
