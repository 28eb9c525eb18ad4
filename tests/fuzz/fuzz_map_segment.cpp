// Fuzz target: the map loader over arbitrary segment bytes, with definitions of every list kind;
// the map folder, its segments and the definitions are all in memory.
#include <cstdint>
#include <string>

#include "content/IO.h"
#include "core/ENV.h"
#include "platform/headless/control.h"
#include "platform/system.h"
#include "tests/fuzz/fuzz_common.h"
#include "tests/support/environment.h"

namespace {

void fail(bool condition, const char* what) { check(condition, "map segment", what); }

std::string setUp() {
  test_support::resetEngine();
  test_support::openScreen(640, 480);
  test_support::setDesignSize(320.0f, 200.0f);
  engine.MAXPLAYERS = 1;
  // The map's folder holds only files in memory: loadMap examines it there, and the paths it
  // builds stay short enough to need no allocation.
  engine.SIMCORE = kMemoryFolder;
  engine.GFX = std::string(kMemoryFolder) + "g/";
  engine.GFXCODEC = ".tga";
  headless::setMemoryFile(engine.GFX + "WALL.dll", "worldFTileCollision\r\n1\r\n");
  headless::setMemoryFile(engine.GFX + "GLASS.dll", "worldFTileIsMirror\r\n9\r\n");
  headless::setMemoryFile(engine.GFX + "HERO.dll",
                          "worldFTilePlayerID\r\n1\r\nworldFTileCollision\r\n1\r\n");
  headless::setMemoryFile(engine.GFX + "WALKER.dll", "animContainer\r\nWALKER\r\n");
  // The last segment adds the player (a colliding tile) after whatever the first one left.
  headless::setMemoryFile(engine.SIMCORE + "1\\24",
                          "0\r\n0\r\nTILE\r\nHERO\r\n\r\n8\r\n0\r\n8\r\n8\r\n0\r\n");
  return engine.SIMCORE + "1\\0";
}

bool inTiles(int32_t tile) { return tile >= 0 && tile <= engine.tileCount; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string firstSegment = setUp();
  headless::setMemoryFile(firstSegment, inputBytes(data, size));
  loadMap("1");
  forgetLookupsNowAndThen();
  fail(engine.mapMissing == 0, "map found");
  fail(engine.tileCount >= 0, "tile count");
  fail(engine.tiles.size() > static_cast<size_t>(engine.tileCount) + 1, "spare record");
  fail(engine.collisionList.size() > static_cast<size_t>(engine.collisionLast), "collision size");
  for (int32_t i = 0; i <= engine.collisionLast; ++i) {
    fail(inTiles(engine.collisionList[i]), "collision entry");
  }
  fail(engine.mirrorList.size() > static_cast<size_t>(engine.mirrorCount), "mirror size");
  for (int32_t i = 0; i < engine.mirrorCount; ++i) fail(inTiles(engine.mirrorList[i]), "mirror");
  fail(inTiles(engine.playerTileIndex), "player tile");
  fail(engine.MATRIX_OFFSET_X == 0.0f && engine.MATRIX_OFFSET_Y == 0.0f, "header offsets");
  fail(headless::liveCount(headless::HandleType::kFile) == 0, "segment left open");
  fail(headless::liveCount(headless::HandleType::kFolder) == 0, "folder left open");
  fail(headless::liveCount(headless::HandleType::kSprite) == 0, "map load loaded graphics");
  return 0;
}
