// Frame sets and still-image measurement: set length, frame sizes, reloading, all five sets.
#include <string>

#include "content/IO.h"
#include "platform/files.h"
#include "platform/quad.h"
#include "platform/screen.h"
#include "tests/unit/content/content_fixture.h"

namespace content_test {
namespace {

using headless::HandleType;

// Writes small TGA frames into the folders of one animation container, loads them into tile 0 one
// frame set at a time, and compares counts, sizes and live handles with the files written. The
// tile carries the frame counts and the current position, while the handles and frame sizes sit in
// a separate record found through findTileFrameSets. Frames must be on disk before loadFrameSet
// runs, and animatedTile must come before any change to the tile, because it resets it. The last
// test measures a still image instead, which needs no frame set.
class SpriteSetsTest : public ContentFixture {
 protected:
  // Returns a reference to the engine's own tile 0, so whatever a later load by index 0 stores is
  // visible through it. With both tile factors at 1, only the engine's scalers can change a
  // frame's size.
  WorldTile& animatedTile(int32_t frames) {
    WorldTile& t = engine.tiles[0];
    t = WorldTile{};
    t.animContainer = "ZOMBIE";
    t.worldFTileAnimFrames = frames;
    t.worldFTileScaleX = 1.0f;
    t.worldFTileScaleY = 1.0f;
    return t;
  }
  // Frame numbers start at 1, matching the entries of the loaded arrays.
  void writeFrame(const std::string& set, int32_t n, int32_t w, int32_t h) {
    writeTga("anim/ZOMBIE/" + set + "/" + std::to_string(n) + ".tga", w, h);
  }
};

TEST_F(SpriteSetsTest, SetEndsAtTheFirstMissingFrame) {
  WorldTile& t = animatedTile(5);
  writeFrame("DEFAULT", 1, 4, 4);
  writeFrame("DEFAULT", 2, 4, 4);
  // Frame 3 is missing, so this file lies behind the gap: the count stops at 2 and entry 4 stays 0
  // although 4.tga exists.
  writeFrame("DEFAULT", 4, 4, 4);
  // A position past the end of the new set, which the load has to put back to 1.
  t.worldFTileAnimPos = 7;
  loadFrameSet(0, kSetDefault);
  const TileFrameSets* f = findTileFrameSets(t);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(t.worldFTileAnimCount, 2);
  EXPECT_EQ(t.worldFTileAnimPos, 1);
  EXPECT_TRUE(platform::quadValid(f->worldFTileAnimFrame[2]));
  EXPECT_EQ(f->worldFTileAnimFrame[4], 0);
  EXPECT_EQ(f->worldFTileAnimSprite[4], 0);
  EXPECT_EQ(f->worldFTileAnimFrame[0], 0);  // entry 0 is never used
  EXPECT_EQ(f->worldFTileAnimSprite[0], 0);
}

TEST_F(SpriteSetsTest, FrameSizeTakesBothScaleFactors) {
  WorldTile& t = animatedTile(1);
  engine.scalerX = 1.5f;
  engine.scalerY = 1.0f;
  t.worldFTileScaleX = 0.5f;
  t.worldFTileScaleY = 2.0f;
  writeFrame("RIGHT", 1, 64, 32);
  loadFrameSet(0, kSetRight);
  const TileFrameSets* f = findTileFrameSets(t);
  ASSERT_NE(f, nullptr);
  // Width is 64 x 0.5 x 1.5 = 48 and height is 32 x 2.0 x 1.0 = 64; the quad is created at that
  // same size.
  EXPECT_EQ(f->worldFTileAnimWidthR[1], 48);
  EXPECT_EQ(f->worldFTileAnimHeightR[1], 64);
  EXPECT_EQ(headless::quadInfo(f->worldFTileAnimFrameR[1]).width, 48);
  EXPECT_EQ(headless::quadInfo(f->worldFTileAnimFrameR[1]).height, 64);
  // Halves round to the even neighbour: 5 x 0.5 = 2.5 gives 2, 7 x 0.5 = 3.5 gives 4.
  engine.scalerX = 1.0f;
  t.worldFTileScaleY = 0.5f;
  writeFrame("UP", 1, 5, 7);
  loadFrameSet(0, kSetUp);
  // The record found before this load also receives the UP set, so `f` needs no second look-up.
  EXPECT_EQ(f->worldFTileAnimWidthU[1], 2);
  EXPECT_EQ(f->worldFTileAnimHeightU[1], 4);
}

TEST_F(SpriteSetsTest, ReloadFreesTheEarlierHandles) {
  WorldTile& t = animatedTile(3);
  for (int32_t n = 1; n <= 3; ++n) writeFrame("LEFT", n, 4, 4);
  loadFrameSet(0, kSetLeft);
  const TileFrameSets* f = findTileFrameSets(t);
  const int32_t firstQuad = f->worldFTileAnimFrameL[1];
  const int32_t firstSprite = f->worldFTileAnimSpriteL[3];
  const int32_t quads = headless::liveCount(HandleType::kQuad);
  const int32_t sprites = headless::liveCount(HandleType::kSprite);
  // The second load finds one frame of a new size.
  std::filesystem::remove(path("anim/ZOMBIE/LEFT/2.tga"));
  writeFrame("LEFT", 1, 10, 6);
  loadFrameSet(0, kSetLeft);
  EXPECT_FALSE(platform::quadValid(firstQuad));
  EXPECT_TRUE(platform::spriteValid(firstSprite));  // frame 3 was not reached this time
  // Frames 1 and 2 were freed, frame 1 loaded again; frame 3 stays from the first load.
  EXPECT_EQ(headless::liveCount(HandleType::kQuad), quads - 1);
  EXPECT_EQ(headless::liveCount(HandleType::kSprite), sprites - 1);
  // Entry 2 was freed before its file was found missing, so its old handle must not survive as a
  // usable quad.
  EXPECT_FALSE(platform::quadValid(f->worldFTileAnimFrameL[2]));
  EXPECT_EQ(f->worldFTileAnimSpriteL[2], 0);
  EXPECT_EQ(t.worldFTileAnimCountL, 1);
  EXPECT_EQ(f->worldFTileAnimWidthL[1], 10);
  EXPECT_EQ(f->worldFTileAnimHeightL[1], 6);
}

TEST_F(SpriteSetsTest, EachSetReadsItsOwnFolder) {
  WorldTile& t = animatedTile(2);
  const char* folders[] = {"LEFT", "RIGHT", "UP", "DOWN", "DEFAULT"};
  for (int32_t set = 0; set < kFrameSetCount; ++set) {
    // Gives each folder its own width and neighbouring folders different lengths: LEFT has 1 frame
    // of width 1, RIGHT 2 of width 2, up to DEFAULT with 1 of width 5. A set read from the wrong
    // folder shows up in the width.
    for (int32_t n = 1; n <= set % 2 + 1; ++n) writeFrame(folders[set], n, set + 1, 1);
  }
  // Must stay in the same order as `folders` and the FrameSetId values, since one index serves all
  // three.
  const int32_t* counts[] = {&t.worldFTileAnimCountL, &t.worldFTileAnimCountR,
                             &t.worldFTileAnimCountU, &t.worldFTileAnimCountD,
                             &t.worldFTileAnimCount};
  for (int32_t set = 0; set < kFrameSetCount; ++set) {
    loadFrameSet(0, static_cast<FrameSetId>(set));
    const FrameSetView view = frameSetView(t, static_cast<FrameSetId>(set));
    EXPECT_EQ(*counts[set], set % 2 + 1) << folders[set];
    EXPECT_EQ(view.widths[1], set + 1) << folders[set];
    EXPECT_EQ(headless::spriteInfo(view.sprites[1]).width, set + 1) << folders[set];
  }
  // A container that does not exist leaves the counts as they were.
  t.animContainer = "GHOST";
  loadFrameSet(0, kSetDown);
  EXPECT_EQ(t.worldFTileAnimCountD, 2);
}

TEST_F(SpriteSetsTest, MeasureReadsTheStillImageSize) {
  WorldTile& t = engine.tiles[0];
  t = WorldTile{};
  t.worldFTileObjectFile = engine.GFX + "BOX.tga";
  t.worldFTileWidth = 30.0f;
  t.worldFTileHeight = 10.0f;
  t.worldFTileScaleX = 0.25f;
  measureStillImage(0);  // no file yet: nothing changes
  EXPECT_EQ(t.worldFTileScaleX, 0.25f);
  EXPECT_EQ(t.worldFTileSourceWidth, 0.0f);
  writeTga("gfx/BOX.tga", 12, 40);
  measureStillImage(0);  // the failed look-up is remembered until the next map switch
  EXPECT_EQ(t.worldFTileSourceWidth, 0.0f);
  platform::forgetFileLookups();
  measureStillImage(0);
  EXPECT_EQ(t.worldFTileSourceWidth, 12.0f);
  EXPECT_EQ(t.worldFTileSourceHeight, 40.0f);
  // The factor is the tile size over the image size: 30 / 12 = 2.5 across and 10 / 40 = 0.25 down.
  EXPECT_EQ(t.worldFTileScaleX, 2.5f);
  EXPECT_EQ(t.worldFTileScaleY, 0.25f);
  // Measuring must leave no sprite behind.
  EXPECT_EQ(headless::liveCount(HandleType::kSprite), 0);
}

}  // namespace
}  // namespace content_test
