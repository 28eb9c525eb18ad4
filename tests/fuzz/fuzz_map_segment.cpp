// Fuzz target: the map loader over arbitrary segment bytes, with definitions of every list kind.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/IO.h"
#include "core/ENV.h"
#include "platform/headless/control.h"
#include "platform/system.h"

namespace {

void writeText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

std::filesystem::path setUp() {
  headless::resetHeadless();
  initEngineState();
  platform::registerDecoders();
  headless::openTestScreen(640, 480);
  engine.screenWidth = 640.0f;
  engine.screenHeight = 480.0f;
  engine.SOURCEWIDTH = 320.0f;
  engine.SOURCEHEIGHT = 200.0f;
  engine.MAXPLAYERS = 1;
  const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                       ("quorvel_fuzz_map_segment_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder / "gfx");
  std::filesystem::create_directories(folder / "maps" / "1");
  engine.GFX = (folder / "gfx").string() + "/";
  engine.GFXCODEC = ".tga";
  engine.SIMCORE = (folder / "maps").string() + "/";
  writeText(folder / "gfx" / "WALL.dll", "worldFTileCollision\r\n1\r\n");
  writeText(folder / "gfx" / "GLASS.dll", "worldFTileIsMirror\r\n9\r\n");
  writeText(folder / "gfx" / "HERO.dll", "worldFTilePlayerID\r\n1\r\nworldFTileCollision\r\n1\r\n");
  writeText(folder / "gfx" / "WALKER.dll", "animContainer\r\nWALKER\r\n");
  static std::filesystem::path cleanUp;
  cleanUp = folder;
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(cleanUp, ignored);
  });
  return folder / "maps" / "1";
}

void check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "map segment invariant broken: %s\n", what);
    std::abort();
  }
}

bool inTiles(int32_t tile) { return tile >= 0 && tile <= engine.tileCount; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::filesystem::path map = setUp();
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  // The same bytes as the first and the last segment.
  writeText(map / "0", bytes);
  writeText(map / "24", bytes);
  loadMap("1");
  check(engine.mapMissing == 0, "map found");
  check(engine.tileCount >= 0, "tile count");
  check(engine.tiles.size() > static_cast<size_t>(engine.tileCount) + 1, "spare record");
  check(engine.collisionList.size() > static_cast<size_t>(engine.collisionLast), "collision size");
  for (int32_t i = 0; i <= engine.collisionLast; ++i) {
    check(inTiles(engine.collisionList[i]), "collision entry");
  }
  check(engine.mirrorList.size() > static_cast<size_t>(engine.mirrorCount), "mirror size");
  for (int32_t i = 0; i < engine.mirrorCount; ++i) check(inTiles(engine.mirrorList[i]), "mirror");
  check(inTiles(engine.playerTileIndex), "player tile");
  check(engine.MATRIX_OFFSET_X == 0.0f && engine.MATRIX_OFFSET_Y == 0.0f, "header offsets");
  check(headless::liveCount(headless::HandleType::kFile) == 0, "segment left open");
  check(headless::liveCount(headless::HandleType::kFolder) == 0, "folder left open");
  check(headless::liveCount(headless::HandleType::kSprite) == 0, "map load loaded graphics");
  return 0;
}
