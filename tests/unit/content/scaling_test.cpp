// Screen aspect and scaling: every design and screen pairing, rounding up, the speed factors.
#include <cmath>

#include "content/IO.h"
#include "core/basevars.h"
#include "core/systemcore.h"
#include "tests/unit/content/content_fixture.h"

namespace content_test {
namespace {

class ScalingTest : public ContentFixture {
 protected:
  // Scales tile 0 placed at (x, y) of (w, h) with speed `velo` for the given design and screen.
  const WorldTile& scale(float designW, float designH, float screenW, float screenH, float x,
                         float y, float w, float h, float velo = 0.0f) {
    engine.SOURCEWIDTH = designW;
    engine.SOURCEHEIGHT = designH;
    engine.screenWidth = screenW;
    engine.screenHeight = screenH;
    WorldTile& t = engine.tiles[0];
    t = WorldTile{};
    t.worldFTileMapX = x;
    t.worldFTileMapY = y;
    t.worldFTileWidth = w;
    t.worldFTileHeight = h;
    t.worldFTileVELO = t.worldFTileVELOH = t.worldFTileVELOV = velo;
    scaleTileToScreen(0);
    return t;
  }
};

TEST_F(ScalingTest, EqualDesignAndScreen) {
  engine.letterboxOffsetY = 7.0f;
  const WorldTile& t = scale(1024, 768, 1024, 768, 10.0f, 10.2f, 64.0f, 63.5f, 2.0f);
  EXPECT_EQ(engine.scalerX, 1.0f);
  EXPECT_EQ(engine.scalerY, 1.0f);
  EXPECT_EQ(engine.letterboxOffsetY, 7.0f);
  EXPECT_EQ(t.worldFTileMapX, 10.0f);
  EXPECT_EQ(t.worldFTileMapY, 11.0f);
  EXPECT_EQ(t.worldFTileStartY, 11.0f);
  EXPECT_EQ(t.worldFTileWidth, 64.0f);
  EXPECT_EQ(t.worldFTileHeight, 64.0f);
  EXPECT_EQ(t.worldFTileVELOH, 2.0f);
}

TEST_F(ScalingTest, ListedAspectOnAWiderScreenLetterboxes) {
  const WorldTile& t = scale(1024, 768, 1920, 1080, 100, 100, 64, 64, 2.0f);
  EXPECT_FLOAT_EQ(engine.scalerX, 1.875f);
  EXPECT_FLOAT_EQ(engine.scalerY, 1.5625f);
  EXPECT_FLOAT_EQ(engine.letterboxOffsetY, 60.0f);
  EXPECT_EQ(t.worldFTileMapX, 188.0f);
  EXPECT_EQ(t.worldFTileMapY, 157.0f);
  EXPECT_EQ(t.worldFTileStartX, 188.0f);
  EXPECT_EQ(t.worldFTileStartY, 157.0f);
  EXPECT_EQ(t.worldFTileWidth, 120.0f);
  EXPECT_EQ(t.worldFTileHeight, 100.0f);
  EXPECT_FLOAT_EQ(t.worldFTileVELOH, 7.03125f);
  EXPECT_NEAR(t.worldFTileVELOV, 4.8828f, 1e-4);
  EXPECT_FLOAT_EQ(t.worldFTileVELO, 2.0f * 1.875f / 1.5625f);
  EXPECT_EQ(t.worldFTileBaseWidth, 120.0f);
  EXPECT_EQ(t.worldFTileSpawnWidth, 120.0f);
  EXPECT_EQ(t.worldFTileBaseHeight, 100.0f);
  EXPECT_EQ(t.worldFTileSpawnHeight, 100.0f);
}

TEST_F(ScalingTest, EqualAspectsKeepTheLetterbox) {
  engine.letterboxOffsetY = 3.0f;
  scale(1280, 720, 1920, 1080, 0, 0, 1, 1);
  EXPECT_FLOAT_EQ(engine.scalerX, 1.5f);
  EXPECT_FLOAT_EQ(engine.scalerY, 1.5f);
  EXPECT_EQ(engine.letterboxOffsetY, 3.0f);
}

TEST_F(ScalingTest, SquareDesignIsAnOtherAspect) {
  scale(1000, 1000, 1920, 1080, 0, 0, 1, 1);
  EXPECT_NEAR(engine.scalerY, 1.2f - (1920.0f / 1080.0f - 1.0f), 1e-5);
  EXPECT_NEAR(engine.scalerY, 0.4222f, 1e-4);
  EXPECT_FLOAT_EQ(engine.letterboxOffsetY, -80.0f);
}

TEST_F(ScalingTest, WideDesignOnANarrowerScreen) {
  scale(1920, 1080, 1024, 768, 0, 0, 1, 1);
  EXPECT_FLOAT_EQ(engine.letterboxOffsetY, 64.0f);
  EXPECT_NEAR(engine.scalerY, 640.0f / 1080.0f, 1e-6);
  EXPECT_FLOAT_EQ(engine.sourceAspect, 1920.0f / 1080.0f);
  EXPECT_FLOAT_EQ(engine.screenAspect, 1024.0f / 768.0f);
}

TEST_F(ScalingTest, AspectTable) {
  struct Case {
    float aspect;
    bool listed;
  };
  const Case cases[] = {
      {1.25f, true}, {4.0f / 3.0f, true}, {1.6f, true},         {1.664f, true}, {5.0f / 3.0f, true},
      {1.7f, true},  {1.772f, true},      {16.0f / 9.0f, true}, {1.8f, true},   {1.0f, false},
      {1.5f, false}, {1.806f, false},     {2.0f, false},        {0.75f, false}};
  for (const Case& c : cases) EXPECT_EQ(isListedAspect(c.aspect), c.listed) << c.aspect;
}

// Equal ratios on a fractional screen give float aspects that differ in their last digits; they
// still count as equal, while a screen half a pixel or more off the design's shape does not.
TEST_F(ScalingTest, AspectsWithinHalfAPixelCountAsEqual) {
  struct Case {
    float screenW, screenH;
    bool equal;
  };
  const Case cases[] = {{1706.6667f, 960.0f, true}, {1066.6667f, 600.0f, true},
                        {910.6667f, 512.0f, true},  {1024.5f, 576.0f, true},
                        {1280.0f, 720.49f, true},   {1280.0f, 720.5f, false},
                        {1280.0f, 719.4f, false}};
  for (const Case& c : cases) {
    engine.letterboxOffsetY = 3.0f;
    scale(1280, 720, c.screenW, c.screenH, 0, 0, 1, 1);
    if (c.equal) {
      EXPECT_EQ(engine.scalerY, c.screenH / 720.0f) << c.screenW << " x " << c.screenH;
      EXPECT_EQ(engine.letterboxOffsetY, 3.0f) << c.screenW << " x " << c.screenH;
    } else {
      EXPECT_FLOAT_EQ(engine.scalerY, c.screenW / 16.0f * 10.0f / 720.0f) << c.screenH;
    }
  }
}

// The shipped configuration on common desktops: a windowed fraction of each, with whole pixels on
// the 16:9 ones, drawn without stretching; a 16:10 desktop takes the 16:10 frame's height.
class ShippedScalingTest : public ScalingTest {
 protected:
  // A fresh engine with the shipped ini.crc whose screen opens on a `width` by `height` desktop;
  // then the scaling of tile 0.
  static void scaleOnDesktop(int32_t width, int32_t height) {
    headless::resetHeadless();
    headless::setDesktops({{width, height}});
    initEngineState();
    ASSERT_TRUE(readConfigFile(std::string(QUORVEL_SOURCE_DIR) + "/game/CORE/" + kIniConfigName));
    ASSERT_GT(engine.FULLSCREEN, 0.0f);
    ASSERT_LT(engine.FULLSCREEN, 1.0f);
    openScreen();
    ASSERT_NE(engine.screenOpen, 0);
    scaleTileToScreen(0);
  }
};

TEST_F(ShippedScalingTest, SixteenByNineDesktopsScaleBothAxesAlike) {
  struct Case {
    int32_t width, height;
    bool wholePixels;  // the screen comes out in whole pixels
  };
  const Case cases[] = {{1280, 720, true},  {1366, 768, false}, {1600, 900, true},
                        {1920, 1080, true}, {2560, 1440, true}, {3840, 2160, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    scaleOnDesktop(c.width, c.height);
    if (c.wholePixels) {
      EXPECT_EQ(engine.screenWidth, std::round(engine.screenWidth));
      EXPECT_EQ(engine.screenHeight, std::round(engine.screenHeight));
    }
    EXPECT_NEAR(engine.scalerY / engine.scalerX, 1.0f, 0.001f);
    EXPECT_EQ(engine.scalerY, engine.screenHeight / engine.SOURCEHEIGHT);
  }
}

// The shipped design size is the window the shipped fraction opens on the commonest desktop, so
// tiles and figures are drawn there at their own pixels.
TEST_F(ShippedScalingTest, FullHdDesktopDrawsTheDesignOneToOne) {
  scaleOnDesktop(1920, 1080);
  EXPECT_EQ(engine.screenWidth, engine.SOURCEWIDTH);
  EXPECT_EQ(engine.screenHeight, engine.SOURCEHEIGHT);
  EXPECT_EQ(engine.scalerX, 1.0f);
  EXPECT_EQ(engine.scalerY, 1.0f);
}

TEST_F(ShippedScalingTest, SixteenByTenDesktopTakesTheFrameHeight) {
  scaleOnDesktop(1920, 1200);
  const float frameHeight = engine.screenWidth / 16.0f * 10.0f;
  EXPECT_FLOAT_EQ(engine.scalerX, engine.screenWidth / engine.SOURCEWIDTH);
  EXPECT_FLOAT_EQ(engine.scalerY, frameHeight / engine.SOURCEHEIGHT);
  EXPECT_FLOAT_EQ(engine.letterboxOffsetY, std::fabs(engine.screenHeight - frameHeight) / 2.0f);
}

TEST_F(ScalingTest, ZeroDesignSizeDoesNotCrash) {
  const WorldTile& t = scale(0, 0, 1024, 768, 5, 5, 5, 5, 1.0f);
  EXPECT_FALSE(std::isnan(t.worldFTileMapX));
  EXPECT_FALSE(std::isnan(t.worldFTileWidth));
}

}  // namespace
}  // namespace content_test
