// The game rule tests' fixture: the content fixture with kind definitions and still images, maps
// loaded through the map switch, and tiles placed by hand for the tests of single actions.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "content/IO.h"
#include "content/STREAM_SYS.h"
#include "core/basevars.h"
#include "objects/SGFXCORE.h"
#include "platform/input.h"
#include "platform/quad.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "tests/unit/content/content_fixture.h"
#include "world/DDD_NODE.h"

namespace rules_test {

using content_test::MapTile;
using content_test::Pairs;
using test_support::kPassLimit;

class RulesFixture : public content_test::ContentFixture {
 protected:
  void SetUp() override {
    ContentFixture::SetUp();
    engine.MAXPLAYERS = 1;
    engine.FULLSCREEN = 1.0f;
    engine.TEXTSMOOTH = 1;
    engine.MAXANIMFRAMES = 1;
  }

  static WorldTile& tile(int32_t n) { return engine.tiles[static_cast<size_t>(n)]; }

  // Writes the definition of kind `name` (its worldFTileIDString is `name` unless the pairs give
  // another) and an 8 x 8 still image for it.
  void defineKind(const std::string& name, const Pairs& pairs) const {
    Pairs all = {{"worldFTileIDString", name}};
    all.insert(all.end(), pairs.begin(), pairs.end());
    writeDefinition(name, all);
    writeTga("gfx/" + name + ".tga", 8, 8);
  }

  // Writes the one frame of each of the five sets of container `container`.
  void writeFrames(const std::string& container) const {
    writeFrameSets(container, {"DEFAULT", "LEFT", "RIGHT", "UP", "DOWN"}, 1, 8, 8);
  }

  // Writes map `map` as one segment holding `tiles` and switches to it, as the main loop does.
  void loadLevel(int32_t map, const std::vector<MapTile>& tiles) const {
    writeSegment(map, 0, tiles);
    engine.nextMap = map;
    switchMap();
  }

  // Loads the kill sound as start-up does, with the sound layer running.
  void loadKillSound() const {
    writeWav("snd/PLING.wav");
    platform::startSoundLayer();
    loadStartSound();
  }

  // The `nth` tile (from 0) whose kind is `kind`, or -1.
  static int32_t tileOfKind(const std::string& kind, int32_t nth = 0) {
    for (int32_t i = 0; i <= engine.tileCount; ++i) {
      if (tile(i).worldFTileIDString == kind && nth-- == 0) return i;
    }
    return -1;
  }

  // ---- Tiles placed by hand, for single actions ----

  // Tiles 0..count-1 zero-filled, plus the spare record.
  static void clearTiles(int32_t count) {
    engine.tiles.assign(static_cast<size_t>(count) + 1, WorldTile{});
    engine.tileCount = count - 1;
  }

  // Makes tile `n` an active tile of `kind` whose movement permissions the collision step has just
  // cleared, as they are when an action runs.
  static WorldTile& placeBlocked(int32_t n, const std::string& kind) {
    WorldTile& t = tile(n);
    t.worldFTileIDString = kind;
    t.worldFTileKind = tileKindFromName(kind);
    t.worldFTileIsActive = 1;
    t.worldFTileMoveHAllowed = 0;
    t.worldFTileMoveVAllowed = 0;
    return t;
  }

  static bool movesFreely(int32_t n) {
    return tile(n).worldFTileMoveHAllowed == 1 && tile(n).worldFTileMoveVAllowed == 1;
  }
  static bool blocked(int32_t n) {
    return tile(n).worldFTileMoveHAllowed == 0 && tile(n).worldFTileMoveVAllowed == 0;
  }
};

}  // namespace rules_test
