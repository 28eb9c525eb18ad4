// The screen texts, screen effects and overlay as one frame runs them.
#include <algorithm>
#include <vector>

#include "tests/unit/text/text_fixture.h"
#include "world/DDD_NODE.h"

namespace text_test {
namespace {

// Runs whole frames and reads the headless log to see what is laid over the world: the blinking
// title line, the effects pass, the picture-in-picture copy and the debug overlay. Displays are
// told apart by their handle, and the title line also by its row on the screen. Settings are
// changed between frames of the same test, so the log is cleared before a frame that is to be
// counted.
constexpr int32_t kTitle = 1000;
constexpr int32_t kPressStartY = 768;  // 0.8 of 960

class FrameTextsTest : public TextFixture {
 protected:
  void SetUp() override {
    TextFixture::SetUp();
    for (char c : std::string("PRESTA")) makeGlyph(static_cast<uint8_t>(c), 8.0f, 8.0f);
    engine.currentMap = kTitle;
    // Without this offset the line lies exactly at kPressStartY, which the count below relies on.
    engine.letterboxOffsetY = 0.0f;
  }

  // Runs one frame and tells how many times the press-start line was drawn in it.
  static int32_t pressStartDrawsInFrame() {
    headless::clearLog();
    runFrame();
    int32_t draws = 0;
    for (const headless::LogEntry& e : headless::logOf(headless::LogKind::kDisplay)) {
      // The line holds a single P, so counting that letter on its row counts the drawings of the
      // whole line.
      if (e.y == kPressStartY && characterOf(e.handle) == 'P') ++draws;
    }
    return draws;
  }
};

TEST_F(FrameTextsTest, WithoutTextSmoothingTheTitleBlinksTwiceAsFast) {
  struct Case {
    int8_t textSmooth;
    int32_t drawsInFirstFrame, firstHiddenFrame, firstShownAgain;
  };
  // Smoothed, the line is drawn once a frame, hidden from frame 60 and back at 122. Unsmoothed, it
  // is drawn twice a frame, hidden from 31 and back at 61.
  const Case cases[] = {{1, 1, 60, 122}, {0, 2, 31, 61}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.textSmooth));
    engine.TEXTSMOOTH = c.textSmooth;
    engine.titleBlinkCounter = 0;
    std::vector<int32_t> draws;
    for (int32_t frame = 1; frame <= 130; ++frame) draws.push_back(pressStartDrawsInFrame());
    EXPECT_EQ(draws[0], c.drawsInFirstFrame);
    const auto hidden = std::find(draws.begin(), draws.end(), 0);
    // Frames count from 1, hence the added 1. If no hidden frame is found, the result is 131 and
    // the check fails without reading past the end.
    EXPECT_EQ(hidden - draws.begin() + 1, c.firstHiddenFrame);
    const auto again = std::find_if(hidden, draws.end(), [](int32_t d) { return d > 0; });
    EXPECT_EQ(again - draws.begin() + 1, c.firstShownAgain);
  }
}

TEST_F(FrameTextsTest, EffectsPassRunsOnlyForPositiveSmoothingOrBloom) {
  engine.TEXTSMOOTH = 1;
  struct Case {
    int8_t smooth, bloom;
    size_t grabs, passes;
  };
  // The screen is grabbed once however many effects run; bloom shows the copy twice, smoothing
  // once. Zero and negative smoothing both count as off.
  const Case cases[] = {{-1, 0, 0, 0}, {0, 0, 0, 0}, {-1, 1, 1, 2}, {1, 0, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.smooth) << "/" << int(c.bloom));
    engine.APPSMOOTH = c.smooth;
    engine.BLOOM = c.bloom;
    headless::clearLog();
    runFrame();
    EXPECT_EQ(headless::logOf(headless::LogKind::kGrab).size(), c.grabs);
    size_t passes = 0;
    for (const headless::LogEntry& e : headless::logOf(headless::LogKind::kDisplay)) {
      // Handle 0 means there is no effect quad yet, so it must not match.
      if (e.handle == engine.effectQuad && e.handle != 0) ++passes;
    }
    EXPECT_EQ(passes, c.passes);
  }
}

TEST_F(FrameTextsTest, PictureInPictureCopyIsShownQuarterSizeInTheCorner) {
  freshScreen(1024, 768);
  engine.letterboxOffsetY = 0.0f;
  engine.PIP = 1;
  runFrame();
  const auto grabs = headless::logOf(headless::LogKind::kGrab);
  ASSERT_EQ(grabs.size(), 1u);
  // Nine tenths of the screen: 921.6 and 691.2, rounded. A quarter of that gives the size shown
  // below, 230.4 and 172.8 rounded to 230 and 173.
  EXPECT_EQ(grabs[0].askedWidth, 922);
  EXPECT_EQ(grabs[0].askedHeight, 691);
  bool shown = false;
  for (const headless::LogEntry& e : headless::logOf(headless::LogKind::kDisplay)) {
    if (e.handle != engine.pipQuad) continue;
    shown = true;
    EXPECT_EQ(e.x, 1);
    EXPECT_EQ(e.y, 1);
    EXPECT_EQ(e.width, 230);
    EXPECT_EQ(e.height, 173);
    EXPECT_EQ(e.alpha, 200);
  }
  // Without this the test would pass with no copy drawn, as the loop would check nothing.
  EXPECT_TRUE(shown);
}

TEST_F(FrameTextsTest, OverlayIsDrawnAfterTheBatchAndBeforeTheFlip) {
  engine.currentMap = 1;
  engine.debugOverlay = 1;
  headless::clearLog();
  runFrame();
  std::vector<headless::LogKind> order;
  for (const headless::LogEntry& e : headless::logEntries()) {
    if (e.kind == headless::LogKind::kEndBatch || e.kind == headless::LogKind::kStartDrawing ||
        e.kind == headless::LogKind::kStopDrawing || e.kind == headless::LogKind::kFlip) {
      order.push_back(e.kind);
    }
  }
  const std::vector<headless::LogKind> expected = {
      headless::LogKind::kEndBatch, headless::LogKind::kStartDrawing,
      headless::LogKind::kStopDrawing, headless::LogKind::kFlip};
  EXPECT_EQ(order, expected);
  // The order alone would also hold for an empty overlay; this shows that text was written.
  EXPECT_FALSE(headless::logOf(headless::LogKind::kText).empty());
}

}  // namespace
}  // namespace text_test
