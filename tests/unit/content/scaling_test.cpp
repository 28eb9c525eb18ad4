// Screen aspect and scaling: every design and screen pairing, rounding up, the speed factors.
#include <cmath>

#include "content/IO.h"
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

TEST_F(ScalingTest, ZeroDesignSizeDoesNotCrash) {
  const WorldTile& t = scale(0, 0, 1024, 768, 5, 5, 5, 5, 1.0f);
  EXPECT_FALSE(std::isnan(t.worldFTileMapX));
  EXPECT_FALSE(std::isnan(t.worldFTileWidth));
}

}  // namespace
}  // namespace content_test
