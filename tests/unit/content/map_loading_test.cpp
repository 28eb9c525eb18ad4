// Map segments and the map switch on fixture folders.
//
// Numbering, segment syntax, lists, players, keep time, clearing between maps, missing folders and
// sounds.
#include <string>

#include "content/IO.h"
#include "objects/SGFXCORE.h"
#include "platform/files.h"
#include "platform/quad.h"
#include "platform/screen.h"
#include "tests/unit/content/content_fixture.h"

namespace content_test {
namespace {

using headless::HandleType;
using headless::LogKind;
using headless::SoundAction;

class MapLoadingTest : public ContentFixture {
 protected:
  void SetUp() override {
    ContentFixture::SetUp();
    writeDefinition("FLOOR", {{"worldFTileIsActive", "1"}});
    writeDefinition("WALL", {{"worldFTileIsActive", "1"}, {"worldFTileCollision", "1"}});
    writeDefinition("GLASS", {{"worldFTileIsMirror", "120"}, {"worldFTileMirrorAt", "FLOOR"}});
    writeDefinition("HERO", {{"worldFTilePlayerID", "1"}});
    writeDefinition("DRIFTER", {{"worldFTileMoveH", "1"}, {"worldFTileMoveV", "-1"}});
    writeTga("gfx/FLOOR.tga", 8, 4);
  }

  std::string warnings() const {
    std::string text;
    platform::readWholeFile(engine.WARNINGS, &text);
    return text;
  }

  static size_t occurrences(const std::string& text, const std::string& part) {
    size_t found = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
      ++found;
    }
    return found;
  }
};

TEST_F(MapLoadingTest, TilesAreNumberedBySegmentThenFileOrder) {
  writeSegment(7, 0, {{"FLOOR", 0, 0, 8, 8}, {"WALL", 8, 0, 8, 8}, {"FLOOR", 16, 0, 8, 8}});
  writeSegment(7, 2, {{"GLASS", 0, 8, 8, 8}, {"HERO", 8, 8, 8, 8}});
  loadMap("7");
  ASSERT_EQ(engine.tileCount, 4);
  ASSERT_EQ(engine.tiles.size(), 6u);
  const char* names[] = {"FLOOR", "WALL", "FLOOR", "GLASS", "HERO"};
  for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(engine.tiles[i].worldFTileName, names[i]) << i;
  EXPECT_EQ(engine.tiles[4].worldFTileMapX, 8.0f);
  EXPECT_EQ(engine.tiles[4].worldFTileStartY, 8.0f);
  // The spare record after the last tile is a blank one.
  EXPECT_TRUE(engine.tiles[5].worldFTileName.empty());
  EXPECT_TRUE(engine.tiles[5].worldFTileObjectFile.empty());
  EXPECT_EQ(engine.mapMissing, 0);
}

TEST_F(MapLoadingTest, LastTileNumberAndSpareRecord) {
  struct Case {
    int32_t tiles;
    int32_t tileCount;
  };
  for (const Case c : {Case{3, 2}, Case{1, 0}, Case{0, 0}}) {
    std::vector<MapTile> mapTiles(static_cast<size_t>(c.tiles), MapTile{"FLOOR", 0, 0, 8, 8});
    std::filesystem::remove_all(path("maps"));
    writeSegment(1, 0, mapTiles);
    loadMap("1");
    EXPECT_EQ(engine.tileCount, c.tileCount) << c.tiles;
    if (c.tiles > 0) {
      EXPECT_EQ(engine.tiles.size(), static_cast<size_t>(c.tiles) + 1) << c.tiles;
      EXPECT_TRUE(engine.tiles[c.tiles].worldFTileName.empty());
    }
  }
}

TEST_F(MapLoadingTest, SegmentSyntax) {
  // "ENGINETILEINFOEND" as a record's ignored second line does not end the segment; other text at
  // record level is skipped; at record level the end line ends only this segment.
  writeFile("maps/2/0", lines({"5",
                               "6",
                               "junk",
                               "TILEX",
                               "TILE",
                               "FLOOR",
                               "ENGINETILEINFOEND",
                               "1",
                               "2",
                               "3",
                               "4",
                               "0",
                               "more junk",
                               "TILE",
                               "WALL",
                               "",
                               "0",
                               "0",
                               "1",
                               "1",
                               "0",
                               "ENGINETILEINFOEND",
                               "TILE",
                               "GLASS",
                               "",
                               "0",
                               "0",
                               "1",
                               "1",
                               "0"}));
  // A record cut short by the end of the file reads its missing lines as empty.
  writeFile("maps/2/1", lines({"0", "0", "TILE", "HERO", "", "12.5"}));
  writeFile("maps/2/3", lines({"0", "0", "TILE"}));
  loadMap("2");
  ASSERT_EQ(engine.tileCount, 3);
  EXPECT_EQ(engine.tiles[0].worldFTileName, "FLOOR");
  EXPECT_EQ(engine.tiles[0].worldFTileMapX, 1.0f);
  EXPECT_EQ(engine.tiles[0].worldFTileHeight, 4.0f);
  EXPECT_EQ(engine.tiles[1].worldFTileName, "WALL");
  EXPECT_EQ(engine.tiles[2].worldFTileName, "HERO");
  EXPECT_EQ(engine.tiles[2].worldFTileMapX, 13.0f);  // 12.5 rounded up by the scaling
  EXPECT_EQ(engine.tiles[2].worldFTileWidth, 0.0f);
  EXPECT_EQ(engine.tiles[3].worldFTileName, "");
  // The header values last only while the map loads.
  EXPECT_EQ(engine.MATRIX_OFFSET_X, 0.0f);
  EXPECT_EQ(engine.MATRIX_OFFSET_Y, 0.0f);
}

TEST_F(MapLoadingTest, GlobalInputRunsForEveryRecordLevelLine) {
  // Record-level lines: "junk", "TILE" (its 7 lines are not record level), the end line.
  writeFile("maps/4/0", lines({"0", "0", "junk", "TILE", "FLOOR", "", "0", "0", "1", "1", "0",
                               "ENGINETILEINFOEND", "after the end"}));
  const int32_t before = headless::keyboardExaminations();
  loadMap("4");
  EXPECT_EQ(headless::keyboardExaminations() - before, 3);
}

TEST_F(MapLoadingTest, CollisionAndMirrorLists) {
  writeSegment(5, 0,
               {{"FLOOR", 0, 0, 1, 1},
                {"WALL", 0, 0, 1, 1},
                {"GLASS", 0, 0, 1, 1},
                {"WALL", 0, 0, 1, 1},
                {"GLASS", 0, 0, 1, 1}});
  loadMap("5");
  EXPECT_EQ(engine.collisionLast, 1);
  EXPECT_EQ(engine.collisionList[0], 1);
  EXPECT_EQ(engine.collisionList[1], 3);
  EXPECT_EQ(engine.mirrorCount, 2);
  EXPECT_EQ(engine.mirrorList[0], 2);
  EXPECT_EQ(engine.mirrorList[1], 4);

  std::filesystem::remove_all(path("maps"));
  writeSegment(5, 0, {{"FLOOR", 0, 0, 1, 1}, {"FLOOR", 0, 0, 1, 1}, {"WALL", 0, 0, 1, 1}});
  loadMap("5");
  EXPECT_EQ(engine.tiles[0].worldFTileCollision, 0);
  EXPECT_EQ(engine.collisionList[0], 2);
  EXPECT_EQ(engine.mirrorCount, 0);

  // Without collision tiles the list holds no tile of the old map.
  std::filesystem::remove_all(path("maps"));
  writeSegment(5, 0, {{"FLOOR", 0, 0, 1, 1}});
  loadMap("5");
  EXPECT_EQ(engine.tiles[0].worldFTileCollision, 0);
  EXPECT_EQ(engine.collisionList[0], 0);
  EXPECT_EQ(engine.tiles[0].worldFTileCollision, 0);
}

// Tile 0 holds a collision value other than 1, so it is not listed; nor is the mover. The list is
// empty and the collision step must test nothing, not entry 0.
TEST_F(MapLoadingTest, MapWithoutCollisionTilesTestsNothing) {
  writeDefinition("SPIKES", {{"worldFTileIsActive", "1"},
                             {"worldFTileCollision", "2"},
                             {"worldFTileTouchTransparency", "77"},
                             {"worldFTileTransparency", "255"}});
  writeDefinition("ROVER", {{"worldFTileIsActive", "1"},
                            {"worldFTileCollision", "2"},
                            {"worldFTileMoveH", "1"},
                            {"worldFTileMoveV", "1"},
                            {"worldFTileVELO", "2"}});
  writeSegment(8, 0, {{"SPIKES", 0, 0, 10, 10}, {"ROVER", 4, 4, 10, 10}});
  loadMap("8");
  ASSERT_EQ(engine.tileCount, 1);
  ASSERT_EQ(engine.tiles[1].worldFTileVELO, 2.0f);
  checkCollisions(1);
  EXPECT_EQ(engine.tiles[1].worldFTileMoveVAllowed, 1);       // not blocked by tile 0
  EXPECT_EQ(engine.tiles[0].worldFTileTransparency, 255.0f);  // and no contact dispatched
}

TEST_F(MapLoadingTest, PlayersFollowMaxPlayers) {
  writeSegment(6, 0, {{"HERO", 0, 0, 1, 1}, {"FLOOR", 0, 0, 1, 1}, {"HERO", 0, 0, 1, 1}});
  engine.MAXPLAYERS = 1;
  loadMap("6");
  EXPECT_EQ(engine.playerTileIndex, 2);
  EXPECT_EQ(engine.tiles[0].worldFTilePlayerID, 1);

  engine.MAXPLAYERS = 0;
  loadMap("6");
  EXPECT_EQ(engine.tiles[0].worldFTilePlayerID, 0);
  EXPECT_EQ(engine.tiles[2].worldFTilePlayerID, 0);
  EXPECT_EQ(engine.playerTileIndex, 0);

  engine.MAXPLAYERS = 2;
  loadMap("6");
  EXPECT_EQ(engine.tiles[2].worldFTilePlayerID, 1);
  EXPECT_EQ(engine.playerTileIndex, 0);
}

TEST_F(MapLoadingTest, StreamingFieldsAndMovesBoth) {
  headless::setTicks(777);
  writeSegment(8, 0, {{"FLOOR", 0, 0, 40, 25}, {"DRIFTER", 0, 0, 2.5f, 3}});
  loadMap("8");
  EXPECT_EQ(engine.tiles[0].worldFTileStreamKeepMS, 1000);
  EXPECT_EQ(engine.tiles[0].worldFTileLastSeen, 777);
  EXPECT_EQ(engine.tiles[1].worldFTileStreamKeepMS, 9);  // 3 x 3 after rounding up
  EXPECT_EQ(engine.tiles[0].worldFTileMovesBoth, 0);
  EXPECT_EQ(engine.tiles[1].worldFTileMovesBoth, 1);
  // The still image is measured (not loaded): source size and the tile's own factors.
  EXPECT_EQ(engine.tiles[0].worldFTileSourceWidth, 8.0f);
  EXPECT_EQ(engine.tiles[0].worldFTileScaleX, 5.0f);
  EXPECT_EQ(engine.tiles[0].worldFTileScaleY, 6.25f);
  EXPECT_EQ(engine.tiles[0].worldFTileGfxLoaded, 0);
  EXPECT_EQ(headless::liveCount(HandleType::kSprite), 0);
  // Sprites loaded from now on take pure green as their transparent colour.
  EXPECT_TRUE(headless::transparentColorSet());
  EXPECT_EQ(headless::transparentColor(), 0x00FF00u);
}

TEST_F(MapLoadingTest, NothingCarriesOverFromThePreviousMap) {
  writeSegment(1, 0, {{"HERO", 0, 0, 8, 8}, {"FLOOR", 0, 0, 8, 8}, {"FLOOR", 0, 0, 8, 8}});
  writeSegment(2, 0, {{"FLOOR", 0, 0, 8, 8}});
  engine.MAXPLAYERS = 1;
  loadMap("1");
  engine.tiles[0].worldFTileScore = 900;
  engine.tiles[1].worldFTileInView = 1;
  engine.tiles[1].worldFTileGfxLoaded = 0;
  // Graphics of the old map, as streaming and frame loading leave them.
  engine.tiles[1].worldFTileSprite = platform::grabSprite(0, 0, 4, 4);
  engine.tiles[1].worldFTileQuadSprite = platform::createQuad(engine.tiles[1].worldFTileSprite);
  engine.tiles[2].worldFTileIsAnim = 1;
  FrameSetView view = frameSetView(engine.tiles[2], kSetDown);
  view.sprites[1] = platform::grabSprite(0, 0, 4, 4);
  view.quads[1] = platform::createQuad(view.sprites[1]);
  view = frameSetView(engine.tiles[2], kSetDefault);
  view.sprites[32] = platform::grabSprite(0, 0, 4, 4);
  view.quads[32] = platform::createQuad(view.sprites[32]);
  ASSERT_EQ(headless::liveCount(HandleType::kQuad), 3);

  loadMap("2");
  EXPECT_EQ(headless::liveCount(HandleType::kQuad), 0);
  EXPECT_EQ(headless::liveCount(HandleType::kSprite), 0);
  EXPECT_EQ(engine.tileCount, 0);
  EXPECT_EQ(engine.playerTileIndex, 0);
  EXPECT_EQ(engine.tiles[0].worldFTileScore, 0);
  EXPECT_EQ(engine.tiles[0].worldFTilePlayerID, 0);
  EXPECT_EQ(engine.tiles[0].worldFTileName, "FLOOR");
  EXPECT_EQ(engine.tiles[1].worldFTileInView, 0);
  EXPECT_TRUE(engine.tiles[1].worldFTileName.empty());
}

TEST_F(MapLoadingTest, MissingFolderLoadsNothingAndWarnsNothing) {
  writeSegment(1, 0, {{"FLOOR", 0, 0, 8, 8}, {"FLOOR", 0, 0, 8, 8}});
  loadMap("1");
  loadMap("404");
  EXPECT_EQ(engine.mapMissing, 1);
  EXPECT_EQ(engine.tileCount, 0);
  EXPECT_TRUE(engine.tiles[0].worldFTileName.empty());
  EXPECT_TRUE(warnings().empty());
  EXPECT_EQ(headless::liveCount(HandleType::kFolder), 0);
  loadMap("1");
  EXPECT_EQ(engine.mapMissing, 0);
}

// A kind name holding a NUL byte names no file, not even the one its part before the NUL names:
// "WALL.dll\0X" would otherwise read WALL's definition, and with no image ending "FLOOR\0B" the
// image "gfx/FLOOR".
TEST_F(MapLoadingTest, KindNameWithNulNamesNoFile) {
  engine.GFXCODEC.clear();
  writeTga("gfx/FLOOR", 8, 4);
  const std::string definitionKind("WALL.dll\0X", 10);
  const std::string imageKind("FLOOR\0B", 7);
  writeSegment(1, 0,
               {{definitionKind, 0, 0, 8, 8}, {imageKind, 0, 0, 8, 8}, {"FLOOR", 0, 0, 8, 8}});
  loadMap("1");
  ASSERT_EQ(engine.tileCount, 2);
  EXPECT_EQ(engine.tiles[0].worldFTileName, definitionKind);
  EXPECT_EQ(engine.tiles[0].worldFTileIsActive, 0);
  EXPECT_EQ(engine.tiles[0].worldFTileCollision, 0);
  EXPECT_EQ(engine.tiles[1].worldFTileSourceWidth, 0.0f);
  EXPECT_EQ(platform::loadSprite(engine.tiles[1].worldFTileObjectFile, false), 0);
  EXPECT_EQ(engine.tiles[2].worldFTileSourceWidth, 8.0f);  // the image without a NUL is read
}

TEST_F(MapLoadingTest, SwitchPlaysTheLevelSoundAtTheMapsVolume) {
  struct Case {
    int32_t map;
    int32_t volume;
  };
  engine.multitaskConfigured = 12;
  for (const Case c : {Case{3, 25}, Case{1000, 100}}) {
    writeSegment(c.map, 0, {{"FLOOR", 0, 0, 8, 8}});
    writeWav("snd/#L" + std::to_string(c.map) + ".wav");
    headless::clearLog();
    headless::setTicks(5000 + c.map);
    engine.multitaskDelay = 0;
    engine.nextMap = c.map;
    switchMap();
    EXPECT_EQ(engine.currentMap, c.map);
    ASSERT_NE(engine.levelSound, kNoLevelSound);
    EXPECT_EQ(headless::soundInfo(engine.levelSound).resolvedPath,
              platform::resolvePath(engine.SOUNDPATH + "#L" + std::to_string(c.map) + ".wav"));
    EXPECT_EQ(headless::soundInfo(engine.levelSound).volume, c.volume) << c.map;
    bool playedOnce = false;
    for (const auto& entry : headless::logOf(LogKind::kSound)) {
      if (entry.soundAction == SoundAction::kPlay && entry.handle == engine.levelSound) {
        playedOnce = !entry.looped;
      }
    }
    EXPECT_TRUE(playedOnce) << c.map;
    EXPECT_EQ(engine.multitaskDelay, 12);
    EXPECT_EQ(engine.lastScreenSwitchTick, 5000 + c.map);
    EXPECT_EQ(engine.tileCount, 0);
    EXPECT_EQ(engine.tiles[0].worldFTileName, "FLOOR");
  }
  // The previous level sound is stopped and freed when the next one loads.
  EXPECT_EQ(headless::liveCount(HandleType::kSound), 1);
  EXPECT_TRUE(warnings().empty());
}

TEST_F(MapLoadingTest, MissingLevelSoundWritesOneWarning) {
  writeSegment(9, 0, {{"FLOOR", 0, 0, 8, 8}});
  writeWav("snd/#L8.wav");
  engine.nextMap = 8;
  switchMap();
  ASSERT_NE(engine.levelSound, kNoLevelSound);
  engine.nextMap = 9;
  switchMap();
  EXPECT_EQ(engine.levelSound, kNoLevelSound);
  EXPECT_EQ(headless::liveCount(HandleType::kSound), 0);
  EXPECT_EQ(engine.tileCount, 0);
  EXPECT_EQ(engine.tiles[0].worldFTileName, "FLOOR");
  const std::string text = warnings();
  EXPECT_EQ(occurrences(text, "COULD NOT FIND SOUND:"), 1u);
  EXPECT_EQ(occurrences(text, "COULD NOT FIND SOUND:" + engine.SOUNDPATH + "#L9.wav"), 1u);
}

}  // namespace
}  // namespace content_test
