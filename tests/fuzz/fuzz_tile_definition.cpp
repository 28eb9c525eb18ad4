// Fuzz target: the tile definition reader over arbitrary definition bytes, read from memory.
#include <cstdint>
#include <string>

#include "content/IO.h"
#include "core/ENV.h"
#include "platform/headless/control.h"
#include "platform/system.h"
#include "tests/fuzz/fuzz_common.h"
#include "tests/support/engine_reset.h"

namespace {

void fail(bool condition, const char* what) { check(condition, "tile definition", what); }

// Runs once, through the static in the target, so its settings hold for all later inputs. The path
// returned is `/@m/gfx\KIND.dll`, which has to match the name `KIND` passed to the reader.
std::string setUp() {
  test_support::resetEngine();
  engine.GFX = std::string(kMemoryFolder) + "gfx\\";
  engine.GFXCODEC = ".tga";
  engine.MAXANIMFRAMES = 1000;
  return engine.GFX + "KIND.dll";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string definition = setUp();
  headless::setMemoryFile(definition, inputBytes(data, size));
  // The engine state outlives a run, so without this reset a field set by an earlier input could
  // decide the checks below.
  engine.tiles[0] = WorldTile{};
  readTileDefinition("KIND", 0);
  forgetLookupsNowAndThen();
  const WorldTile& t = engine.tiles[0];
  fail(t.worldFTileName == "KIND", "name");
  fail(t.worldFTileMoveHAllowed == 1 && t.worldFTileMoveVAllowed == 1, "movement permissions");
  fail(t.worldFTileIsAnim == 0 || t.worldFTileIsAnim == 1, "animation flag");
  // The direction is checked for animated tiles alone; they must face up.
  fail(t.worldFTileIsAnim == 0 || t.worldFTileActualDirection == kDirectionUp, "direction");
  fail(t.worldFTileAnimFrames >= 0 && t.worldFTileAnimFrames <= kMaxAnimFrames, "frame limit");
  fail(t.worldFTileKind == tileKindFromName(t.worldFTileIDString), "kind code");
  // A maximum of 0 leaves `hp` unchecked; with any other maximum both must be equal.
  fail(t.hp == t.hpMax || t.hpMax == 0, "hit points copy");
  fail(engine.tiles.size() == 2, "array size");
  fail(headless::liveCount(headless::HandleType::kFile) == 0, "definition left open");
  return 0;
}
