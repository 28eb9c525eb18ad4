// Visual effects: flicker, rotation, blend text, touch effects wearing off, mirror grabs.
//
// Flicker, rotation corners, the blend text, touch effects wearing off, and the mirror routines'
// screen grabs.
#include <cmath>
#include <limits>

#include "objects_fixture.h"
#include "platform/quad.h"
#include "platform/screen.h"

namespace objects_test {
namespace {

class EffectsTest : public ObjectsTest {};

TEST_F(EffectsTest, FlickerHidesTheTileOnAZeroDrawAndReactivatesIt) {
  WorldTile& t = place(0, "X", 0.0f, 0.0f, 10.0f, 10.0f);
  t.worldFTileFlire = 3.0f;
  t.worldFTileIsActive = 0;  // deactivated by an action: the flicker makes it active again
  headless::scriptRandom({2, 0, 3, 0, 1});
  const int8_t expected[] = {1, kTileFlickerHidden, 1, kTileFlickerHidden, 1};
  for (const int8_t active : expected) {
    flickerTile(0);
    EXPECT_EQ(t.worldFTileIsActive, active);
  }
  // Without a flicker setting the step neither draws nor touches the activity.
  t.worldFTileFlire = 0.0f;
  t.worldFTileIsActive = 0;
  headless::scriptRandom({0});
  flickerTile(0);
  EXPECT_EQ(t.worldFTileIsActive, 0);
  EXPECT_EQ(platform::randomInt(5), 0);  // the scripted 0 was not taken
}

TEST_F(EffectsTest, RotationCornersOfASquareAtAngleZero) {
  WorldTile& t = place(0, "X", 0.0f, 0.0f, 40.0f, 40.0f);
  t.worldFTileGfxLoaded = 1;
  t.worldFTileQuadSprite = platform::createQuad(platform::grabSprite(0, 0, 40, 40));
  t.worldFTileRotate = 0.25f;
  runPasses();
  const auto corners = headless::quadInfo(t.worldFTileQuadSprite).corners;
  const float expected[8] = {40, 0, 40, 40, 0, 40, 0, 0};
  for (int32_t i = 0; i < 8; ++i) EXPECT_NEAR(corners[i], expected[i], 1e-4f) << i;
  EXPECT_FLOAT_EQ(t.worldFTileAngle, 0.25f);
  EXPECT_EQ(t.worldFTileRandomRotateOn, 1);
  // The next frame draws the angle of before its own addition.
  runPasses();
  EXPECT_FLOAT_EQ(t.worldFTileAngle, 0.5f);
  const float radius = std::sqrt(3200.0f) / 2.0f;
  const float theta = 0.25f - 3.1415927f / 4.0f;
  EXPECT_NEAR(headless::quadInfo(t.worldFTileQuadSprite).corners[0],
              20.0f + radius * std::cos(theta), 1e-4f);
}

TEST_F(EffectsTest, RotationSkipsWithoutGraphicsOrOnANonZeroDraw) {
  WorldTile& t = place(0, "X", 0.0f, 0.0f, 40.0f, 20.0f);
  t.worldFTileQuadSprite = platform::createQuad(platform::grabSprite(0, 0, 40, 20));
  t.worldFTileRotate = 0.25f;
  t.worldFTileRandomRotate = 3;
  t.worldFTileGfxLoaded = 0;
  rotateTile(0, 40.0f, 20.0f, 0.0f);
  EXPECT_EQ(t.worldFTileAngle, 0.0f);
  t.worldFTileGfxLoaded = 1;
  headless::scriptRandom({2});
  rotateTile(0, 40.0f, 20.0f, 0.0f);
  EXPECT_EQ(t.worldFTileAngle, 0.0f);
  EXPECT_EQ(t.worldFTileRandomRotateOn, 0);
  const auto untouched = headless::quadInfo(t.worldFTileQuadSprite).corners;
  EXPECT_EQ(untouched[0], 0.0f);
  EXPECT_EQ(untouched[2], 40.0f);
}

TEST_F(EffectsTest, RotationWithCornersThatAreNotNumbersKeepsTheQuadsShape) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float width, height, angle;
  };
  for (const Case c : {Case{0, 0, 0.5f}, Case{inf, 10, 0}, Case{40, 40, inf}, Case{nan, 40, 0}}) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " at " << c.angle);
    startWorld(1);
    WorldTile& t = place(0, "X", 0.0f, 0.0f, c.width, c.height);
    t.worldFTileGfxLoaded = 1;
    t.worldFTileQuadSprite = platform::createQuad(platform::grabSprite(0, 0, 40, 40));
    t.worldFTileRotate = 0.25f;
    const auto before = headless::quadInfo(t.worldFTileQuadSprite).corners;
    rotateTile(0, c.width, c.height, c.angle);
    const auto after = headless::quadInfo(t.worldFTileQuadSprite).corners;
    for (int32_t i = 0; i < 8; ++i) {
      EXPECT_TRUE(std::isfinite(after[i])) << i;
      EXPECT_EQ(after[i], before[i]) << i;
    }
    EXPECT_FLOAT_EQ(t.worldFTileAngle, 0.25f);  // the turn itself still counts
  }
}

TEST_F(EffectsTest, PostEffectParsing) {
  struct Case {
    const char* text;
    int8_t src, dst;
  };
  const Case cases[] = {
      {"5x6", 5, 6},   {"2x5", 2, 5},   {"x5", 0, 0},      {"2x", 0, 0},
      {"5", 0, 0},     {"", 0, 0},      {"3 x 6", 3, 6},   {"2X5", 0, 0},
      {"2x5x9", 2, 5}, {"a x b", 0, 0}, {"258x-1", 2, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    engine.blendSrc = 7;
    engine.blendDst = 7;
    parsePostEffect(c.text);
    EXPECT_EQ(engine.blendSrc, c.src);
    EXPECT_EQ(engine.blendDst, c.dst);
  }
}

TEST_F(EffectsTest, TouchEffectsWearOffAfterDraw) {
  WorldTile& t = place(0, "X", 0.0f, 0.0f, 10.0f, 10.0f);
  t.worldFTileTouchTransparency = 40;
  t.worldFTileTransparencyBase = 200;
  t.worldFTileTransparency = 40.0f;
  t.worldFTileTouchRotate = 1;
  t.worldFTileRotate = 0.2f;
  const float expected[] = {0.15f, 0.1f, 0.05f};
  for (const float rotate : expected) {
    afterDraw(0);
    EXPECT_NEAR(t.worldFTileRotate, rotate, 1e-6f);
  }
  // The float steps leave a rest of a few billionths; the run-down stops at exactly 0 all the same.
  afterDraw(0);
  EXPECT_EQ(t.worldFTileRotate, 0.0f);
  afterDraw(0);
  EXPECT_EQ(t.worldFTileRotate, 0.0f);
  EXPECT_FLOAT_EQ(t.worldFTileTransparency, 200.0f);
  // A step below 0.05 is lowered and raised again: the tile keeps turning.
  t.worldFTileRotate = 0.03f;
  afterDraw(0);
  afterDraw(0);
  EXPECT_NEAR(t.worldFTileRotate, 0.03f, 1e-6f);
  // Without touch rotation the step is left alone.
  t.worldFTileTouchRotate = 0;
  t.worldFTileRotate = 0.2f;
  afterDraw(0);
  EXPECT_FLOAT_EQ(t.worldFTileRotate, 0.2f);
}

TEST_F(EffectsTest, TouchSpinRunsDownToExactlyZeroFromEitherSide) {
  struct Case {
    float spin;
    int32_t frames;  // run-down steps until it stops
  };
  const Case cases[] = {{1.0f, 20}, {-1.0f, 20}, {0.35f, 7}, {-0.1f, 2}, {0.7f, 14}};
  WorldTile& t = place(0, "X", 0.0f, 0.0f, 10.0f, 10.0f);
  t.worldFTileTouchRotate = 1;
  for (const Case& c : cases) {
    t.worldFTileRotate = c.spin;
    for (int32_t frame = 1; frame < c.frames; ++frame) afterDraw(0);
    EXPECT_NE(t.worldFTileRotate, 0.0f) << c.spin;
    afterDraw(0);
    EXPECT_EQ(t.worldFTileRotate, 0.0f) << c.spin;
  }
  // A true small step is no rounding rest: it keeps the tile turning.
  t.worldFTileRotate = 0.01f;
  afterDraw(0);
  EXPECT_NEAR(t.worldFTileRotate, 0.01f, 1e-6f);
}

TEST_F(EffectsTest, MirrorRoutinesGrabTheirStripAndShowItInTheTile) {
  struct Case {
    void (*routine)(int32_t);
    const char* name;
    int32_t x, y, w, h;
  };
  // Tile at (100, 80), 50 x 40, view offset (3, -2).
  const Case cases[] = {
      {mirrorLeft, "LEFT", 53, 78, 60, 40},    {mirrorRight, "RIGHT", 153, 78, 60, 40},
      {mirrorTop, "TOP", 103, 38, 50, 48},     {mirrorDown, "DOWN", 103, 118, 50, 48},
      {mirrorFloor, "FLOOR", 103, 78, 55, 44},
  };
  engine.MATRIX_OFFSET_X = 3.0f;
  engine.MATRIX_OFFSET_Y = -2.0f;
  WorldTile& t = place(0, "MIRROR", 100.0f, 80.0f, 50.0f, 40.0f);
  t.worldFTileIsMirror = 128;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    headless::clearLog();
    c.routine(0);
    const auto grabs = headless::logOf(headless::LogKind::kGrab);
    ASSERT_EQ(grabs.size(), 1u);
    EXPECT_EQ(grabs[0].askedX, c.x);
    EXPECT_EQ(grabs[0].askedY, c.y);
    EXPECT_EQ(grabs[0].askedWidth, c.w);
    EXPECT_EQ(grabs[0].askedHeight, c.h);
    const auto displays = headless::logOf(headless::LogKind::kDisplay);
    ASSERT_EQ(displays.size(), 1u);
    EXPECT_EQ(displays[0].handle, engine.mirrorQuad);
    EXPECT_EQ(displays[0].x, 103);
    EXPECT_EQ(displays[0].y, 78);
    EXPECT_EQ(displays[0].width, 50);
    EXPECT_EQ(displays[0].height, 40);
    EXPECT_EQ(displays[0].alphaGiven, 128);
    // The previous mirror's pair is freed: one sprite and one quad stay alive.
    EXPECT_EQ(headless::liveCount(headless::HandleType::kSprite), 1);
    EXPECT_EQ(headless::liveCount(headless::HandleType::kQuad), 1);
  }
}

TEST_F(EffectsTest, MirrorWithoutAlphaOrWithAFailedGrabShowsNothing) {
  WorldTile& t = place(0, "MIRROR", 100.0f, 80.0f, 50.0f, 40.0f);
  t.worldFTileIsMirror = 0;
  mirrorDown(0);
  EXPECT_TRUE(headless::logOf(headless::LogKind::kGrab).empty());
  // A strip wholly off screen gives no sprite: the old pair is gone and nothing is displayed.
  t.worldFTileIsMirror = 90;
  mirrorFloor(0);
  const int32_t oldQuad = engine.mirrorQuad;
  EXPECT_TRUE(platform::quadValid(oldQuad));
  headless::clearLog();
  t.worldFTileMapX = -500.0f;
  mirrorLeft(0);
  EXPECT_FALSE(platform::quadValid(oldQuad));
  EXPECT_TRUE(headless::logOf(headless::LogKind::kDisplay).empty());
  EXPECT_EQ(headless::liveCount(headless::HandleType::kSprite), 0);
}

}  // namespace
}  // namespace objects_test
