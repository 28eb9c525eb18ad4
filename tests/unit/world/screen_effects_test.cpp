// The smoothing and bloom pass and the picture-in-picture copy.
//
// Grabs, blend pairs, filtering, sizes and the handles they keep.
#include <vector>

#include "tests/unit/text/text_fixture.h"
#include "world/FWORLD.h"

namespace text_test {
namespace {

class ScreenEffectsTest : public TextFixture {
 protected:
  void SetUp() override {
    TextFixture::SetUp();
    // Replaces the screen the base fixture has set up, so it has to come after the base call. The
    // expected grab sizes below are worked out from 1024 x 768 with no letterbox margin.
    freshScreen(1024, 768);
    engine.letterboxOffsetY = 0.0f;
  }
};

struct Pass {
  int32_t blendSrc, blendDst, filtering;
};

// Expects every logged display to be the effect quad at (1, 1) with full alpha, so it has to run
// before a test displays anything of its own elsewhere.
std::vector<Pass> effectDraws() {
  std::vector<Pass> result;
  for (const headless::LogEntry& e : headless::logOf(headless::LogKind::kDisplay)) {
    EXPECT_EQ(e.handle, engine.effectQuad);
    EXPECT_EQ(e.x, 1);
    EXPECT_EQ(e.y, 1);
    EXPECT_EQ(e.alpha, 255);
    result.push_back({e.blendSrc, e.blendDst, e.filtering});
  }
  return result;
}

// The step just run made exactly one grab, of this region.
void expectOneGrab(int32_t x, int32_t y, int32_t width, int32_t height) {
  // A failed ASSERT leaves just this helper; the calling test goes on.
  const auto grabs = headless::logOf(headless::LogKind::kGrab);
  ASSERT_EQ(grabs.size(), 1u);
  EXPECT_EQ(grabs[0].askedX, x);
  EXPECT_EQ(grabs[0].askedY, y);
  EXPECT_EQ(grabs[0].askedWidth, width);
  EXPECT_EQ(grabs[0].askedHeight, height);
}

// The grab starts at (1, 1) and is one pixel short of the screen each way: 1023 x 767. The
// smoothing pass comes first and turns filtering on, which the bloom pass then inherits; bloom
// alone therefore draws unfiltered.
TEST_F(ScreenEffectsTest, SmoothingAndBloomDrawTheirPassesFromOneGrab) {
  struct Case {
    int8_t smooth, bloom;
    std::vector<Pass> expected;
  };
  const Case cases[] = {
      {1, 0, {{5, 6, 1}}},
      {0, 1, {{2, 5, 0}}},              // only the additive pass, unfiltered
      {-1, 1, {{5, 6, 1}, {2, 5, 1}}},  // any non-zero APPSMOOTH smooths once called
      {1, 1, {{5, 6, 1}, {2, 5, 1}}},
  };
  for (const Case& c : cases) {
    // Converted to int because an int8_t would be printed as a character.
    SCOPED_TRACE(testing::Message() << int(c.smooth) << "/" << int(c.bloom));
    headless::clearLog();
    engine.APPSMOOTH = c.smooth;
    engine.BLOOM = c.bloom;
    platform::beginBatch();
    applyScreenEffects();
    platform::endBatch();
    expectOneGrab(1, 1, 1023, 767);
    const std::vector<Pass> got = effectDraws();
    ASSERT_EQ(got.size(), c.expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].blendSrc, c.expected[i].blendSrc);
      EXPECT_EQ(got[i].blendDst, c.expected[i].blendDst);
      EXPECT_EQ(got[i].filtering, c.expected[i].filtering);
    }
    // Filtering is off again for whatever is displayed next.
    platform::beginBatch();
    // A probe drawn at (0, 0) after the passes were collected: it shows the filter state that the
    // effects leave behind.
    platform::displayQuad(engine.effectQuad, 0, 0, 255);
    platform::endBatch();
    EXPECT_EQ(headless::logOf(headless::LogKind::kDisplay).back().filtering, 0);
    // Each grab replaced the last: one effect sprite and one effect quad alive.
    EXPECT_EQ(headless::liveCount(headless::HandleType::kSprite), 1);
    // The cases share one screen, so a handle that was not freed would push the counts above 1
    // from the second case on.
    EXPECT_EQ(headless::liveCount(headless::HandleType::kQuad), 1);
  }
}

TEST_F(ScreenEffectsTest, FailedGrabLeavesTheEffectOutAndTheNextFrameTriesAgain) {
  engine.APPSMOOTH = 1;
  engine.BLOOM = 1;
  // Leaves a sprite and a quad alive, so the zero counts below prove that a failed grab still
  // releases the old pair.
  applyScreenEffects();
  headless::setFailing(headless::Operation::kGrabSprite, true);
  headless::clearLog();
  applyScreenEffects();
  EXPECT_TRUE(headless::logOf(headless::LogKind::kDisplay).empty());
  EXPECT_EQ(headless::liveCount(headless::HandleType::kSprite), 0);
  EXPECT_EQ(headless::liveCount(headless::HandleType::kQuad), 0);
  headless::setFailing(headless::Operation::kGrabSprite, false);
  applyScreenEffects();
  // Both passes are back, and the failed call in between added none to the log.
  EXPECT_EQ(headless::logOf(headless::LogKind::kDisplay).size(), 2u);
}

// The size is rounded before it is quartered: 1024 * 0.9 = 921.6 becomes 922, and 922 / 4 = 230.5;
// 691.2 becomes 691, and 691 / 4 = 172.75. The quad takes whole pixels, 230 and 173. Running three
// frames shows that each replaces the sprite and quad of the one before.
TEST_F(ScreenEffectsTest, PictureInPictureGrabsNineTenthsAndShrinksToAQuarter) {
  for (int frame = 0; frame < 3; ++frame) {
    SCOPED_TRACE(frame);
    headless::clearLog();
    drawPictureInPicture();
    expectOneGrab(0, 0, 922, 691);
    EXPECT_FLOAT_EQ(engine.pipWidth, 230.5f);
    EXPECT_FLOAT_EQ(engine.pipHeight, 172.75f);
    const headless::QuadInfo quad = headless::quadInfo(engine.pipQuad);
    EXPECT_TRUE(quad.valid);
    EXPECT_EQ(quad.width, 230);
    EXPECT_EQ(quad.height, 173);
    const headless::SpriteInfo sprite = headless::spriteInfo(engine.pipSprite);
    // Magenta (255, 0, 255) is the sprite's transparent colour.
    EXPECT_TRUE(sprite.hasTransparentColor);
    EXPECT_EQ(sprite.transparentR, 255);
    EXPECT_EQ(sprite.transparentG, 0);
    EXPECT_EQ(sprite.transparentB, 255);
    EXPECT_EQ(headless::liveCount(headless::HandleType::kSprite), 1);
    EXPECT_EQ(headless::liveCount(headless::HandleType::kQuad), 1);
  }
  // The letterbox margin is left out of the height.
  engine.letterboxOffsetY = 68.0f;
  headless::clearLog();
  drawPictureInPicture();
  EXPECT_EQ(headless::logOf(headless::LogKind::kGrab)[0].askedHeight, 630);  // 700 * 0.9

  headless::setFailing(headless::Operation::kGrabSprite, true);
  // The pair from the call before is still alive here; a failed grab has to free both and reset
  // the handles to 0, so that no stale number is left.
  drawPictureInPicture();
  EXPECT_EQ(engine.pipSprite, 0);
  EXPECT_EQ(engine.pipQuad, 0);
  EXPECT_EQ(headless::liveCount(headless::HandleType::kSprite), 0);
  EXPECT_EQ(headless::liveCount(headless::HandleType::kQuad), 0);
}

}  // namespace
}  // namespace text_test
