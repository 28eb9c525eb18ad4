// Animation steps: frame cycling, walking direction, growth, fade-in and size reset.
//
// Frame cycling by the timer, the rounded walking direction, the late turn, and growth, fade-in and
// size reset.
#include "objects_fixture.h"
#include "platform/quad.h"
#include "platform/screen.h"

namespace objects_test {
namespace {

class AnimationTest : public ObjectsTest {
 protected:
  // A quad sprite the size of `w` x `h`, made from a grab of the test screen.
  static int32_t makeQuad(int32_t w, int32_t h) {
    // The pixels do not matter here, only the size, which the zoom test later reads back from the
    // quad.
    const int32_t sprite = platform::grabSprite(0, 0, w, h);
    return platform::createQuad(sprite);
  }
};

// A frame changes only when more than animTimer has passed since the last change: at 100 ms the
// difference is exactly 100 and nothing happens, at 120 it does. The next change is then due after
// 220, which the 240 step is the first to pass.
TEST_F(AnimationTest, DefaultSetCyclesAtMostOncePerFrameAfterTheTimer) {
  WorldTile& t = place(0, "X", 10.0f, 10.0f, 8.0f, 8.0f);
  t.worldFTileIsAnim = 1;
  t.worldFTileActualDirection = kDirectionDefault;
  t.animTimer = 100;
  t.worldFTileAnimCount = 4;
  t.worldFTileAnimPos = 1;
  for (int32_t frame = 1; frame <= 4; ++frame) {
    // Frames are numbered from 1, and each has its own size, so the tile size reveals which frame
    // was applied.
    tileFrameSets(t).worldFTileAnimWidth[frame] = 10 * frame;
    tileFrameSets(t).worldFTileAnimHeight[frame] = frame;
  }
  struct Step {
    int32_t ticks;
    int32_t frame;
  };
  // 60 ms per frame: a change needs more than 100 ms since the last one.
  const Step steps[] = {{60, 1},  {100, 1}, {120, 2}, {180, 2}, {240, 3},
                        {300, 3}, {360, 4}, {420, 4}, {480, 1}, {600, 2}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.ticks);
    headless::setTicks(s.ticks);
    runPasses();
    EXPECT_EQ(t.worldFTileAnimPos, s.frame);
  }
  // The run ends on frame 2, whose size is 2 * 10 by 2.
  EXPECT_FLOAT_EQ(t.worldFTileWidth, 20.0f);
  EXPECT_FLOAT_EQ(t.worldFTileHeight, 2.0f);
}

TEST_F(AnimationTest, WalkingSetFollowsTheRoundedDirection) {
  struct Case {
    float moveV;
    int32_t direction;
    int32_t posD, posU;
  };
  const Case cases[] = {
      {0.4f, kDirectionRight, 1, 1},
      {0.6f, kDirectionDown, 2, 1},
      {-0.6f, kDirectionUp, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.moveV);
    startWorld(1);
    WorldTile& t = place(0, "X", 10.0f, 10.0f, 8.0f, 8.0f);
    setMoving(t, 0.0f, c.moveV, 5.0f);
    t.worldFTileActualDirection = kDirectionRight;
    t.animTimer = 50;
    t.worldFTileAnimCountD = t.worldFTileAnimCountU = 3;
    t.worldFTileAnimPosD = t.worldFTileAnimPosU = 1;
    headless::setTicks(1000);
    moveTile(0);
    // The movement itself uses the unrounded value: 10 + 5 * 0.4 = 12, even though the tile does
    // not turn.
    EXPECT_FLOAT_EQ(t.worldFTileMapY, 10.0f + 5.0f * c.moveV);
    EXPECT_EQ(t.worldFTileActualDirection, c.direction);
    EXPECT_EQ(t.worldFTileAnimPosD, c.posD);
    EXPECT_EQ(t.worldFTileAnimPosU, c.posU);
  }
}

// The turn waits for the frame timer. The last change was at 1000, so at 1500 the difference is
// only equal to the timer of 500, and 1501 is the first tick that turns the tile.
TEST_F(AnimationTest, LongTimerKeepsTheOldFacingAfterATurn) {
  WorldTile& t = place(0, "X", 100.0f, 10.0f, 8.0f, 8.0f);
  setMoving(t, -1.0f, 0.0f, 1.0f);
  t.worldFTileActualDirection = kDirectionRight;
  t.animTimer = 500;
  t.worldFTileAnimTick = 1000;
  t.worldFTileAnimCountL = 2;
  t.worldFTileAnimPosL = 1;
  const int32_t ticks[] = {1100, 1300, 1500};
  for (const int32_t now : ticks) {
    headless::setTicks(now);
    stepH(0);
    EXPECT_EQ(t.worldFTileActualDirection, kDirectionRight);
  }
  headless::setTicks(1501);
  stepH(0);
  EXPECT_EQ(t.worldFTileActualDirection, kDirectionLeft);
  EXPECT_EQ(t.worldFTileAnimPosL, 2);
}

TEST_F(AnimationTest, ShrinkingTileJumpsBackToItsBaseSizeAndZoomsItsQuad) {
  WorldTile& t = place(0, "X", 0.0f, 0.0f, 10.0f, 20.0f);
  t.worldFTileExpansionValueH = -3.0f;
  t.worldFTileGfxLoaded = 1;
  t.worldFTileQuadSprite = makeQuad(10, 20);
  // After 1 the next step would give -2, so the width returns to its base of 10 and shrinking
  // starts again.
  const float widths[] = {7.0f, 4.0f, 1.0f, 10.0f, 7.0f};
  for (const float w : widths) {
    runPasses();
    EXPECT_FLOAT_EQ(t.worldFTileWidth, w);
    EXPECT_FLOAT_EQ(t.worldFTileHeight, 20.0f);
    // The quad must follow the tile on every pass, including the jump back.
    EXPECT_EQ(headless::quadInfo(t.worldFTileQuadSprite).width, static_cast<int32_t>(w));
  }
  // A size set back for good by the bullet action.
  t.worldFTileWidth = 3.0f;
  t.worldFTileHeight = 99.0f;
  // Both sides return to the base size, including the height, which has no expansion here.
  resetTileSize(0);
  EXPECT_FLOAT_EQ(t.worldFTileWidth, 10.0f);
  EXPECT_FLOAT_EQ(t.worldFTileHeight, 20.0f);
}

TEST_F(AnimationTest, FadeInRunsDownByItsStepAndANegativeAmountClearsAtOnce) {
  WorldTile& t = place(0, "X", 0.0f, 0.0f, 10.0f, 10.0f);
  t.worldFTileFadeIn = 255.0f;
  t.worldFTileFadeInStep = -5.0f;
  // Fifty steps of -5 take 255 down to 5; one more reaches 0, where the value stays instead of
  // going negative.
  runPasses(50);
  EXPECT_FLOAT_EQ(t.worldFTileFadeIn, 5.0f);
  runPasses();
  EXPECT_EQ(t.worldFTileFadeIn, 0.0f);
  runPasses();
  EXPECT_EQ(t.worldFTileFadeIn, 0.0f);

  t.worldFTileFadeIn = -10.0f;
  runPasses();
  EXPECT_EQ(t.worldFTileFadeIn, 0.0f);
}

}  // namespace
}  // namespace objects_test
