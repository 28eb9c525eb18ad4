// Graphics streaming over a scripted clock.
//
// Load on view, noStream, release after the keep time, animated tiles back at direction UP and
// frame 1, failing loads.
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "content/IO.h"
#include "content/STREAM_SYS.h"
#include "platform/codecs/image.h"
#include "platform/quad.h"
#include "platform/screen.h"
#include "tests/unit/content/content_fixture.h"

namespace content_test {
namespace {

using headless::HandleType;

class StreamingTest : public ContentFixture {
 protected:
  void SetUp() override {
    ContentFixture::SetUp();
    writeTga("gfx/BOX.tga", 5, 5);
    writeDefinition("BOX", {{"worldFTileIsActive", "1"}});
    writeDefinition("HIDDEN", {{"noStream", "1"}});
    writeDefinition("WALKER", {{"animContainer", "WALKER"}});
    writeTga("gfx/HIDDEN.tga", 5, 5);
    writeTga("gfx/WALKER.tga", 10, 10);
    for (const char* set : {"LEFT", "RIGHT", "UP", "DOWN", "DEFAULT"}) {
      writeTga(std::string("anim/WALKER/") + set + "/1.tga", 10, 10);
      writeTga(std::string("anim/WALKER/") + set + "/2.tga", 10, 10);
    }
    engine.MAXANIMFRAMES = 2;
  }
};

TEST_F(StreamingTest, StillImageLoadsInViewAndLeavesAfterItsKeepTime) {
  writeSegment(1, 0, {{"BOX", 0, 0, 10, 10}});
  headless::setTicks(0);
  loadMap("1");
  WorldTile& t = engine.tiles[0];
  ASSERT_EQ(t.worldFTileStreamKeepMS, 100);
  t.worldFTileInView = 1;
  streamTile(0);
  ASSERT_EQ(t.worldFTileGfxLoaded, 1);
  EXPECT_EQ(engine.streamLastLoad, 1);
  EXPECT_EQ(headless::quadInfo(t.worldFTileQuadSprite).width, 10);
  EXPECT_EQ(t.worldFTileSourceWidth, 5.0f);
  EXPECT_EQ(t.worldFTileScaleX, 2.0f);
  const int32_t quad = t.worldFTileQuadSprite;
  streamTile(0);  // already loaded: nothing new
  EXPECT_EQ(t.worldFTileQuadSprite, quad);
  EXPECT_EQ(headless::liveCount(HandleType::kQuad), 1);

  t.worldFTileInView = 0;
  t.worldFTileLastSeen = 1000;
  headless::setTicks(1100);  // exactly the keep time: still kept
  streamTile(0);
  EXPECT_EQ(t.worldFTileGfxLoaded, 1);
  headless::setTicks(1101);
  streamTile(0);
  EXPECT_EQ(t.worldFTileGfxLoaded, 0);
  EXPECT_EQ(engine.streamLastLoad, 0);
  EXPECT_EQ(t.worldFTileSprite, 0);
  EXPECT_FALSE(platform::quadValid(quad));
  EXPECT_EQ(headless::liveCount(HandleType::kQuad), 0);
  EXPECT_EQ(headless::liveCount(HandleType::kSprite), 0);

  t.worldFTileInView = 1;
  streamTile(0);
  EXPECT_EQ(t.worldFTileGfxLoaded, 1);
}

TEST_F(StreamingTest, ScreenfulOfMeasuredTilesDecodesEachImageOnce) {
  std::vector<MapTile> mapTiles(50, MapTile{"BOX", 0, 0, 10, 10});
  writeSegment(1, 0, mapTiles);
  const int64_t decodesBefore = codecs::imageDecodeCount();
  loadMap("1");
  EXPECT_EQ(codecs::imageDecodeCount(), decodesBefore);  // measuring decodes nothing
  for (int32_t i = 0; i <= engine.tileCount; ++i) {
    engine.tiles[i].worldFTileInView = 1;
    streamTile(i);
    ASSERT_EQ(engine.tiles[i].worldFTileGfxLoaded, 1);
  }
  EXPECT_EQ(codecs::imageDecodeCount() - decodesBefore, 1);
}

TEST_F(StreamingTest, NoStreamTileNeverGetsGraphics) {
  writeSegment(1, 0, {{"HIDDEN", 0, 0, 10, 10}});
  loadMap("1");
  WorldTile& t = engine.tiles[0];
  t.worldFTileInView = 1;
  streamTile(0);
  EXPECT_EQ(t.worldFTileGfxLoaded, 0);
  EXPECT_EQ(headless::liveCount(HandleType::kSprite), 0);
  // Nor does streaming release what another step loaded.
  t.worldFTileGfxLoaded = 1;
  t.worldFTileInView = 0;
  headless::advanceTicks(1000000);
  streamTile(0);
  EXPECT_EQ(t.worldFTileGfxLoaded, 1);
}

TEST_F(StreamingTest, AnimatedTileReturnsAtDirectionUpAndFrameOne) {
  writeSegment(1, 0, {{"WALKER", 0, 0, 10, 10}});
  headless::setTicks(50);
  loadMap("1");
  WorldTile& t = engine.tiles[0];
  t.worldFTileInView = 1;
  headless::setTicks(60);
  streamTile(0);
  ASSERT_EQ(t.worldFTileGfxLoaded, 1);
  EXPECT_EQ(t.worldFTileActualDirection, kDirectionUp);
  EXPECT_EQ(t.worldFTileAnimTick, 60);
  EXPECT_EQ(t.worldFTileAnimCountD, 2);
  const int32_t quadsLoaded = headless::liveCount(HandleType::kQuad);
  const int32_t oldFrame = findTileFrameSets(t)->worldFTileAnimFrameR[2];

  // Walks left, steps its frames, leaves the screen and comes back after its keep time.
  t.worldFTileActualDirection = kDirectionLeft;
  t.worldFTileAnimPosL = 2;
  t.worldFTileAnimPos = 2;
  t.worldFTileInView = 0;
  headless::setTicks(60 + 100 + 1);
  streamTile(0);
  EXPECT_EQ(t.worldFTileGfxLoaded, 0);
  EXPECT_EQ(headless::liveCount(HandleType::kQuad), quadsLoaded);  // frames stay until reloaded
  t.worldFTileInView = 1;
  streamTile(0);
  EXPECT_EQ(t.worldFTileGfxLoaded, 1);
  EXPECT_EQ(t.worldFTileActualDirection, kDirectionUp);
  EXPECT_EQ(t.worldFTileAnimPosL, 1);
  EXPECT_EQ(t.worldFTileAnimPos, 1);
  EXPECT_FALSE(platform::quadValid(oldFrame));
  EXPECT_EQ(headless::liveCount(HandleType::kQuad), quadsLoaded);
}

TEST_F(StreamingTest, FailingLoadIsRetriedWithoutLeaking) {
  writeSegment(1, 0, {{"BOX", 0, 0, 10, 10}});
  loadMap("1");
  WorldTile& t = engine.tiles[0];
  t.worldFTileInView = 1;
  headless::setFailing(headless::Operation::kLoadSprite, true);
  streamTile(0);
  streamTile(0);
  EXPECT_EQ(t.worldFTileGfxLoaded, 0);
  EXPECT_EQ(headless::liveCount(HandleType::kSprite), 0);
  headless::setFailing(headless::Operation::kLoadSprite, false);
  streamTile(0);
  EXPECT_EQ(t.worldFTileGfxLoaded, 1);
  EXPECT_EQ(headless::liveCount(HandleType::kSprite), 1);
}

// Tiles of kinds whose files are missing cost folder listings once per map switch, however many
// tiles name them and however many frames pass; the missing level sound is still reported once
// per switch.
TEST_F(StreamingTest, MissingKindsAreLookedForOncePerMapSwitch) {
  for (int32_t n = 0; n < 300; ++n) writeTga("gfx/OTHER" + std::to_string(n) + ".tga", 1, 1);
  std::vector<MapTile> tiles;
  for (int32_t n = 0; n < 500; ++n) {
    tiles.push_back({"MISSING" + std::to_string(n % 50), static_cast<float>(n % 40), 0, 8, 8});
  }
  tiles.push_back({"BOX", 0, 0, 10, 10});
  writeSegment(1, 0, tiles);
  const auto streamEveryTile = [] {
    for (int32_t t = 0; t <= engine.tileCount; ++t) {
      engine.tiles[t].worldFTileInView = 1;
      streamTile(t);
    }
  };
  for (int32_t round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    const int64_t before = headless::folderReads();
    engine.nextMap = 1;
    engine.currentMap = 0;
    switchMap();
    ASSERT_EQ(engine.tileCount, 500);
    streamEveryTile();
    const int64_t afterFirstFrame = headless::folderReads();
    // The content folder (for the missing sound folder) and gfx, and, once the warnings file has
    // been created (which forgets every listing), those the first frame needs again.
    EXPECT_LE(afterFirstFrame - before, 4);
    for (int32_t frame = 0; frame < 5; ++frame) streamEveryTile();
    EXPECT_EQ(headless::folderReads(), afterFirstFrame);
    EXPECT_EQ(engine.tiles[500].worldFTileGfxLoaded, 1);
  }
  std::ifstream in(engine.WARNINGS, std::ios::binary);
  const std::string warnings((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  size_t blocks = 0;
  for (size_t at = warnings.find("COULD NOT FIND SOUND:"); at != std::string::npos;
       at = warnings.find("COULD NOT FIND SOUND:", at + 1)) {
    ++blocks;
  }
  EXPECT_EQ(blocks, 2u);
}

}  // namespace
}  // namespace content_test
