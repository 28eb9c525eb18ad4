// One reading per definition file and one measurement per still image within a map load.
//
// The tiles come out as if each had read its own files, and files changed afterwards take effect.
#include <string>
#include <tuple>
#include <vector>

#include "content/IO.h"
#include "tests/unit/content/content_fixture.h"

namespace content_test {
namespace {

class MapLoadCacheTest : public ContentFixture {
 protected:
  // The fields a definition, the map record and the image measurement give a tile.
  static auto loadedFields(const WorldTile& t) {
    return std::make_tuple(
        t.worldFTileName, t.worldFTileObjectFile, t.worldFTileIDString,
        static_cast<int32_t>(t.worldFTileKind), t.worldFTileIsActive, t.hp, t.hpMax,
        t.worldFTileTimerMS, t.worldFTileTimerStart, t.worldFTileCollision, t.worldFTileMoveH,
        t.worldFTileMoveV, t.worldFTileMovesBoth, t.worldFTileIsAnim, t.worldFTileActualDirection,
        t.worldFTileWidth, t.worldFTileHeight, t.worldFTileSourceWidth, t.worldFTileSourceHeight,
        t.worldFTileScaleX, t.worldFTileScaleY, t.worldFTileStreamKeepMS);
  }
};

TEST_F(MapLoadCacheTest, TilesMatchTilesThatReadTheirOwnFiles) {
  // Kinds alternate, one has neither definition nor image, one an image the size reader rejects.
  writeDefinition("ZOMBIE", {{"worldFTileIsActive", "1"},
                             {"hp", "5"},
                             {"worldFTileTimerMS", "100"},
                             {"worldFTileIDString", "DEFAULTZOMBIE"},
                             {"worldFTileMoveH", "1"},
                             {"worldFTileMoveV", "-1"}});
  writeDefinition(
      "CRATE",
      {{"worldFTileCollision", "1"}, {"animContainer", "CRATES"}, {"worldFTileIDString", "FASS"}});
  writeDefinition("BROKEN", {{"worldFTileIsActive", "1"}});
  writeTga("gfx/ZOMBIE.tga", 8, 4);
  writeTga("gfx/CRATE.tga", 16, 32);
  writeFile("gfx/BROKEN.tga", "not an image");
  headless::advanceTicks(250);
  const std::vector<MapTile> map = {
      {"ZOMBIE", 0, 0, 16, 16}, {"MISSING", 8, 0, 8, 8},  {"CRATE", 16, 0, 32, 32},
      {"BROKEN", 0, 8, 4, 4},   {"ZOMBIE", 24, 8, 40, 8}, {"MISSING", 0, 0, 2, 2},
      {"CRATE", 0, 16, 8, 64},  {"BROKEN", 4, 4, 6, 6},
  };
  writeSegment(1, 0, map);
  loadMap("1");
  ASSERT_EQ(engine.tileCount + 1, static_cast<int32_t>(map.size()));
  std::vector<WorldTile> loaded(engine.tiles.begin(), engine.tiles.end());

  // The same tiles appended one by one outside a map load, where every tile reads its own files.
  clearTileArray();
  engine.tileCount = 0;
  engine.collisionLast = 0;
  engine.mirrorCount = 0;
  for (const MapTile& m : map) loadMapTile(m.name, m.x, m.y, m.width, m.height);
  for (size_t n = 0; n < map.size(); ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(loadedFields(loaded[n]), loadedFields(engine.tiles[n]));
  }
  EXPECT_EQ(loaded[4].hp, 5);
  EXPECT_EQ(loaded[4].worldFTileTimerStart, 250);
  EXPECT_EQ(loaded[6].worldFTileSourceHeight, 32.0f);
  EXPECT_EQ(loaded[3].worldFTileSourceWidth, 0.0f);
}

TEST_F(MapLoadCacheTest, FilesChangedAfterALoadAreReadAgain) {
  writeDefinition("ZOMBIE", {{"hp", "5"}});
  writeTga("gfx/ZOMBIE.tga", 8, 4);
  writeSegment(1, 0, {{"ZOMBIE", 0, 0, 16, 16}, {"ZOMBIE", 16, 0, 16, 16}});
  loadMap("1");
  ASSERT_EQ(engine.tiles[1].hp, 5);
  ASSERT_EQ(engine.tiles[1].worldFTileSourceWidth, 8.0f);

  writeDefinition("ZOMBIE", {{"hp", "9"}});
  writeTga("gfx/ZOMBIE.tga", 32, 4);
  // A spawn re-reads the definition into a tile of the running map.
  readTileDefinition("ZOMBIE", 0);
  measureStillImage(0);
  EXPECT_EQ(engine.tiles[0].hp, 9);
  EXPECT_EQ(engine.tiles[0].worldFTileSourceWidth, 32.0f);
  // And the next load sees the new files for every tile.
  loadMap("1");
  for (int32_t n = 0; n <= 1; ++n) {
    EXPECT_EQ(engine.tiles[n].hp, 9) << n;
    EXPECT_EQ(engine.tiles[n].worldFTileSourceWidth, 32.0f) << n;
    EXPECT_EQ(engine.tiles[n].worldFTileScaleX, 0.5f) << n;
  }
}

}  // namespace
}  // namespace content_test
