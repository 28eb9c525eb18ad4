// Fuzz target: the tile definition reader over arbitrary definition bytes.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "content/IO.h"
#include "core/ENV.h"
#include "platform/headless/control.h"
#include "platform/system.h"

namespace {

std::filesystem::path setUp() {
  headless::resetHeadless();
  initEngineState();
  platform::registerDecoders();
  const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                       ("quorvel_fuzz_tile_definition_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  engine.GFX = folder.string() + "/";
  engine.GFXCODEC = ".tga";
  engine.MAXANIMFRAMES = 1000;
  static std::filesystem::path cleanUp;
  cleanUp = folder;
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(cleanUp, ignored);
  });
  return folder / "KIND.dll";
}

void check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "tile definition invariant broken: %s\n", what);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::filesystem::path definition = setUp();
  {
    std::ofstream out(definition, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  engine.tiles[0] = WorldTile{};
  readTileDefinition("KIND", 0);
  const WorldTile& t = engine.tiles[0];
  check(t.worldFTileName == "KIND", "name");
  check(t.worldFTileMoveHAllowed == 1 && t.worldFTileMoveVAllowed == 1, "movement permissions");
  check(t.worldFTileIsAnim == 0 || t.worldFTileIsAnim == 1, "animation flag");
  check(t.worldFTileIsAnim == 0 || t.worldFTileActualDirection == kDirectionUp, "direction");
  check(t.worldFTileAnimFrames >= 0 && t.worldFTileAnimFrames <= kMaxAnimFrames, "frame limit");
  check(t.worldFTileKind == tileKindFromName(t.worldFTileIDString), "kind code");
  check(t.hp == t.hpMax || t.hpMax == 0, "hit points copy");
  check(engine.tiles.size() == 2, "array size");
  check(headless::liveCount(headless::HandleType::kFile) == 0, "definition left open");
  return 0;
}
