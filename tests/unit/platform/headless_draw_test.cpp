// Headless backend: the display log of quads, grabs clipped to the screen, boxes and texts.
#include <unistd.h>

#include <cstddef>
#include <fstream>
#include <vector>

#include "platform/platform.h"
#include "platform_fixture.h"

namespace {

using headless::LogKind;

// Drives the platform's drawing calls and then reads back what the headless backend logged for
// them. Each test starts with an open 100 by 80 screen and a log emptied after the opening, so the
// entries it counts are its own. The tests pick entries by kind with logOf, or walk the whole log
// where the order matters. The last two run the log up to its limit and past it, once at the
// default size and once raised.
class HeadlessDraw : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    ASSERT_NE(headless::openTestScreen(kScreenWidth, kScreenHeight), 0);
    headless::clearLog();
  }

  static constexpr int32_t kScreenWidth = 100;
  static constexpr int32_t kScreenHeight = 80;
};

TEST_F(HeadlessDraw, DisplaysLogSizeCornersAlphaBlendAndFiltering) {
  // The grab comes after SetUp emptied the log, which is why the order checks at the end expect it
  // as the first entry. Creating the quad adds no entry, so the batch start follows directly.
  const int32_t sprite = platform::grabSprite(0, 0, 10, 6);
  const int32_t quad = platform::createQuad(sprite);
  ASSERT_NE(quad, 0);
  EXPECT_EQ(headless::quadInfo(quad).width, 10);

  platform::beginBatch();
  platform::zoomQuad(quad, 40000, -3);  // sizes clamp to 0..32768
  // The log keeps both alphas: -5 as it was given and 0 as it was clamped.
  platform::displayQuad(quad, 1, 2, -5);
  platform::zoomQuad(quad, 20, 30);
  platform::setBlendMode(2, 99);  // an unknown factor falls back to its default
  platform::setQuadFiltering(1);
  platform::displayQuad(quad, 3, 4, 300);
  platform::transformQuad(quad, 1, 2, 3, 4, 5, 6, 7, 8);
  // Blend factors are checked one by one: here the source 0 falls back to 5 while the destination
  // 3 is kept. In the earlier call the source 2 was kept and the destination 99 became 6.
  platform::setBlendMode(0, 3);
  platform::setQuadFiltering(0);
  platform::displayQuad(quad, 5, 6, 128);
  platform::endBatch();
  platform::displayQuad(quad, 0, 0, 255);  // outside the batch: still logged, marked so

  const std::vector<headless::LogEntry> shown = headless::logOf(LogKind::kDisplay);
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(shown[0].width, 32768);
  EXPECT_EQ(shown[0].height, 0);
  EXPECT_EQ(shown[0].alphaGiven, -5);
  EXPECT_EQ(shown[0].alpha, 0);
  // Nothing had set a blend mode when this quad was shown, so 5 and 6 are the defaults that
  // unknown factors fall back to.
  EXPECT_EQ(shown[0].blendSrc, 5);
  EXPECT_EQ(shown[0].blendDst, 6);

  EXPECT_EQ(shown[1].x, 3);
  EXPECT_EQ(shown[1].y, 4);
  EXPECT_EQ(shown[1].alpha, 255);
  EXPECT_EQ(shown[1].blendSrc, 2);
  EXPECT_EQ(shown[1].blendDst, 6);
  EXPECT_EQ(shown[1].filtering, 1);
  // Corners are x, y pairs going round from the top left: (0,0), (20,0), (20,30), (0,30). They are
  // relative to the quad, so the display position 3, 4 is not added in.
  const std::array<float, headless::kCornerValues> zoomed = {0, 0, 20, 0, 20, 30, 0, 30};
  EXPECT_EQ(shown[1].corners, zoomed);

  // A transform replaces all four corners, so nothing of the 20 by 30 zoom is left.
  const std::array<float, headless::kCornerValues> transformed = {1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_EQ(shown[2].corners, transformed);
  EXPECT_EQ(shown[2].alpha, 128);
  EXPECT_EQ(shown[2].blendSrc, 5);
  EXPECT_EQ(shown[2].blendDst, 3);
  EXPECT_EQ(shown[2].filtering, 0);
  EXPECT_TRUE(shown[2].inBatch);
  EXPECT_FALSE(shown[3].inBatch);

  // The log keeps the order of the frame.
  const std::vector<headless::LogEntry>& all = headless::logEntries();
  EXPECT_EQ(all.front().kind, LogKind::kGrab);
  EXPECT_EQ(all[1].kind, LogKind::kBeginBatch);
  // The very last entry is the display made outside the batch, so the end of the batch is the one
  // before it.
  EXPECT_EQ(all[all.size() - 2].kind, LogKind::kEndBatch);
}

TEST_F(HeadlessDraw, GrabsAreClippedToTheScreen) {
  struct Case {
    int32_t x, y, width, height;
    bool made;
    int32_t clippedX, clippedY, clippedWidth, clippedHeight;
  };
  // A grab keeps only its overlap with the screen: 20 by 20 at -5, -6 loses 5 columns and 6 rows,
  // which leaves 15 by 14 at 0, 0. In the last row x plus width is more than 32 bits can hold, and
  // the sum must not wrap round to a place on the screen.
  const Case cases[] = {
      {10, 10, 20, 20, true, 10, 10, 20, 20},
      {-5, -6, 20, 20, true, 0, 0, 15, 14},
      {90, 70, 20, 20, true, 90, 70, 10, 10},
      {0, 0, 100000, 100000, true, 0, 0, 100, 80},
      {100, 0, 5, 5, false, 0, 0, 0, 0},
      {-50, -50, 20, 20, false, 0, 0, 0, 0},
      {0, 0, 0, 10, false, 0, 0, 0, 0},
      {0, 0, 10, -5, false, 0, 0, 0, 0},
      {2147483000, 0, 32768, 5, false, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    headless::clearLog();
    const int32_t sprite = platform::grabSprite(c.x, c.y, c.width, c.height);
    EXPECT_EQ(sprite != 0, c.made) << c.x << "," << c.y << " " << c.width << "x" << c.height;
    // A refused grab returns 0, and sprite 0 reports a size of 0 by 0, so the same checks serve
    // both outcomes.
    EXPECT_EQ(platform::spriteWidth(sprite), c.clippedWidth);
    EXPECT_EQ(platform::spriteHeight(sprite), c.clippedHeight);
    const std::vector<headless::LogEntry> grabs = headless::logOf(LogKind::kGrab);
    // Refused grabs are logged as well, with handle 0 and the position that was asked for.
    ASSERT_EQ(grabs.size(), 1u);
    EXPECT_EQ(grabs[0].handle, sprite);
    EXPECT_EQ(grabs[0].askedX, c.x);
    EXPECT_EQ(grabs[0].x, c.clippedX);
    EXPECT_EQ(grabs[0].y, c.clippedY);
  }
}

TEST_F(HeadlessDraw, QuadsNeedALiveSprite) {
  EXPECT_EQ(platform::createQuad(0), 0);
  const int32_t sprite = platform::grabSprite(0, 0, 4, 4);
  // The freed number is not zero, so this checks that createQuad looks the sprite up and does not
  // merely refuse 0.
  platform::freeSprite(sprite);
  EXPECT_EQ(platform::createQuad(sprite), 0);
  EXPECT_EQ(headless::liveCount(headless::HandleType::kQuad), 0);
}

TEST_F(HeadlessDraw, LogsClearsFlipsBoxesAndTexts) {
  platform::clearScreen(300, 10, -1);
  platform::flipScreen();
  platform::startDrawing();
  platform::drawBox(1, 2, 3, 4, 0x112233);
  platform::drawBox(1, 2, 0, 4, 0x112233);   // nothing drawn
  platform::drawBox(1, 2, 3, -4, 0x112233);  // nothing drawn
  platform::setTextTransparent(true);
  platform::drawSystemText(5, 6, "FPS: 60", 0xFFFFFF, 0x000000);
  platform::stopDrawing();

  const std::vector<headless::LogEntry> clears = headless::logOf(LogKind::kClear);
  ASSERT_EQ(clears.size(), 1u);
  // Channels are clamped before they are packed as red, green, blue: 300 becomes FF, 10 is 0A and
  // -1 becomes 00.
  EXPECT_EQ(clears[0].colour, 0xFF0A00u);
  EXPECT_EQ(headless::logOf(LogKind::kFlip).size(), 1u);
  const std::vector<headless::LogEntry> boxes = headless::logOf(LogKind::kBox);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].width, 3);
  EXPECT_EQ(boxes[0].colour, 0x112233u);
  const std::vector<headless::LogEntry> texts = headless::logOf(LogKind::kText);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "FPS: 60");
  EXPECT_TRUE(texts[0].transparent);
}

// Pages resident in memory, from /proc/self/statm.
size_t residentBytes() {
  std::ifstream statm("/proc/self/statm");
  // The first two numbers in statm are the total and the resident size, both counted in pages,
  // hence the multiplication by the page size.
  size_t total = 0, resident = 0;
  statm >> total >> resident;
  return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

// A run as the headless program makes one, with nobody reading the log: frames of a few hundred
// quads each. The log keeps its newest entries within its limit, so the backend's memory stops
// growing once the log is full.
TEST_F(HeadlessDraw, MemoryStaysBoundedOverTenThousandFrames) {
  constexpr int32_t kFrames = 10000;
  constexpr int32_t kQuadsPerFrame = 300;
  constexpr int32_t kSettledFrame = 1000;  // the log is full long before
  constexpr size_t kAllowedGrowth = size_t{16} << 20;
  const int32_t quad = platform::createQuad(platform::grabSprite(0, 0, 10, 6));
  ASSERT_NE(quad, 0);
  headless::clearLog();
  size_t settled = 0;
  for (int32_t frame = 0; frame < kFrames; ++frame) {
    // Measured once the log has reached its steady size, so the final comparison leaves out the
    // growth that filling it causes.
    if (frame == kSettledFrame) settled = residentBytes();
    platform::beginBatch();
    for (int32_t n = 0; n < kQuadsPerFrame; ++n) platform::displayQuad(quad, n, frame % 80, 255);
    platform::endBatch();
    platform::flipScreen();
  }
  // Each frame logs its 300 quads plus a batch start, a batch end and a flip, so 10000 frames make
  // 3,030,000 entries.
  const size_t logged = static_cast<size_t>(kFrames) * (kQuadsPerFrame + 3);
  EXPECT_LE(headless::logEntries().size(), headless::kDefaultLogLimit);
  // Entries kept and entries dropped must add up to all that were logged, so none can vanish
  // uncounted.
  EXPECT_EQ(headless::logEntries().size() + headless::droppedLogEntries(), logged);
  EXPECT_EQ(headless::logEntries().back().kind, LogKind::kFlip);
  EXPECT_LT(residentBytes(), settled + kAllowedGrowth);
}

// A test that reads a long stretch at once raises the limit and keeps every entry.
TEST_F(HeadlessDraw, ARaisedLogLimitKeepsEveryEntry) {
  constexpr size_t kEntries = 3 * headless::kDefaultLogLimit;
  headless::setLogLimit(kEntries);
  for (size_t n = 0; n < kEntries; ++n) platform::flipScreen();
  EXPECT_EQ(headless::logEntries().size(), kEntries);
  EXPECT_EQ(headless::droppedLogEntries(), 0u);
  platform::flipScreen();  // one more: the older half goes
  // With a limit of 10, the eleventh entry would drop 5 old ones and leave 5 + 1 = 6. Dropping
  // half at a time means that most additions to a full log move nothing.
  EXPECT_EQ(headless::logEntries().size(), kEntries / 2 + 1);
}

}  // namespace
