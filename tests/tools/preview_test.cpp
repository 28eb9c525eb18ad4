// The map preview: its first frame is the headless screen after the engine's first pass of the
// same map, pixel for pixel, and the whole-map picture holds every tile at its place.
#include "tools/preview/lib/preview.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>

#include "core/ENV.h"
#include "core/main_loop.h"
#include "platform/headless/control.h"
#include "platform/input.h"
#include "tests/support/stepping.h"
#include "tests/tools/mini_game.h"

namespace tools_test {
namespace {

// The mini game's 64 x 48 design on a 320 x 240 screen: every design pixel is 5 screen pixels.
constexpr int32_t kScreenW = 320;
constexpr int32_t kScreenH = 240;

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Rgb& c) {
  return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

Rgb pixel(const preview::Picture& p, int32_t x, int32_t y) {
  const size_t i = (static_cast<size_t>(y) * p.width + x) * 4;
  return {p.rgba[i], p.rgba[i + 1], p.rgba[i + 2]};
}

// The game started in `root` as the game binary starts (session log included), one main-loop
// pass of its first map, and the picture of what that pass drew.
preview::Picture firstPassOfTheGame(const std::string& root) {
  char old[PATH_MAX];
  EXPECT_NE(getcwd(old, sizeof old), nullptr);
  EXPECT_EQ(chdir(root.c_str()), 0);
  headless::resetHeadless();
  headless::setDesktops({{kScreenW, kScreenH}});
  startEngine();
  platform::examineKeyboard();
  headless::clearLog();
  test_support::pass();
  preview::Picture screen =
      preview::renderLoggedScreen(headless::screenWidth(), headless::screenHeight());
  EXPECT_EQ(chdir(old), 0);
  return screen;
}

TEST(MapPreviewTest, FirstFrameEqualsTheHeadlessScreenAfterTheFirstPass) {
  MiniGame game("preview-first-frame");
  const preview::Picture screen = firstPassOfTheGame(game.root());
  ASSERT_EQ(screen.width, kScreenW);
  ASSERT_EQ(screen.height, kScreenH);

  preview::Options options;
  options.map = 0;
  options.width = kScreenW;
  options.height = kScreenH;
  const preview::Result result = preview::renderPreview(game.root(), options);
  ASSERT_TRUE(result.ok) << result.error;
  ASSERT_EQ(result.picture.width, kScreenW);
  ASSERT_EQ(result.picture.height, kScreenH);
  EXPECT_TRUE(result.picture.rgba == screen.rgba);

  // What the map says is there: the player (8, 8) 16 x 16 is (40, 40) 80 x 80 on this screen; the
  // walker at (200, 120) shows frame 1 of its UP set (frames are zoomed by the screen scale and by
  // the still image's factor, 8 x 5 x 10 = 400 pixels); the dormant bullet at (0, 0) is not drawn.
  EXPECT_EQ(pixel(result.picture, 60, 60), (Rgb{200, 30, 30}));
  EXPECT_EQ(pixel(result.picture, 119, 119), (Rgb{200, 30, 30}));
  EXPECT_EQ(pixel(result.picture, 220, 140), (Rgb{40, 60, 220}));
  EXPECT_EQ(pixel(result.picture, 10, 10), (Rgb{0, 0, 0}));
  EXPECT_EQ(pixel(result.picture, 10, 200), (Rgb{0, 0, 0}));
  // The score line " SCORE:0" at 10 % of the screen: its glyphs are 2 x 2 pixels drawn 10 x 10,
  // after two blanks (the first character is handled twice) as wide as an 'I'.
  EXPECT_EQ(pixel(result.picture, 51, 28), (Rgb{0, 0, 0}));
  EXPECT_EQ(pixel(result.picture, 53, 28), (Rgb{250, 250, 250}));
}

TEST(MapPreviewTest, WholeMapHoldsEveryTileAndDormantOnesOnlyFaint) {
  MiniGame game("preview-whole-map");
  preview::Options options;
  options.map = 0;
  options.whole = true;
  // Without dormant tiles the box runs from the player (40, 40) to the walker's frame corner
  // (600, 520); with them from the bullet's (0, 0). Fitted into their own size: no scaling.
  options.width = 560;
  options.height = 480;
  preview::Result active = preview::renderPreview(game.root(), options);
  ASSERT_TRUE(active.ok) << active.error;
  ASSERT_EQ(active.picture.width, 560);
  ASSERT_EQ(active.picture.height, 480);
  EXPECT_EQ(pixel(active.picture, 5, 5), (Rgb{200, 30, 30}));
  EXPECT_EQ(pixel(active.picture, 170, 90), (Rgb{40, 60, 220}));
  EXPECT_EQ(pixel(active.picture, 100, 300), (Rgb{0, 0, 0}));

  options.dormant = true;
  options.width = 600;
  options.height = 520;
  preview::Result all = preview::renderPreview(game.root(), options);
  ASSERT_TRUE(all.ok) << all.error;
  ASSERT_EQ(all.picture.width, 600);
  ASSERT_EQ(all.picture.height, 520);
  // 35 % of the bullet's yellow over black.
  EXPECT_EQ(pixel(all.picture, 10, 10), (Rgb{84, 77, 14}));
  EXPECT_EQ(pixel(all.picture, 45, 45), (Rgb{200, 30, 30}));

  // Fitted into a smaller box the picture keeps the map's proportions.
  options.width = 300;
  options.height = 300;
  preview::Result small = preview::renderPreview(game.root(), options);
  ASSERT_TRUE(small.ok) << small.error;
  EXPECT_EQ(small.picture.width, 300);
  EXPECT_EQ(small.picture.height, 260);
}

TEST(MapPreviewTest, MissingMapOrFolderOrTooSmallAScreenGiveNoPicture) {
  MiniGame game("preview-failures");
  preview::Options options;
  options.map = 3;
  options.width = kScreenW;
  options.height = kScreenH;
  EXPECT_EQ(preview::renderPreview(game.root(), options).error,
            "map 3 does not exist (no folder MAPS\\3)");
  options.map = 0;
  options.width = 100;
  options.height = 100;
  EXPECT_EQ(preview::renderPreview(game.root(), options).error,
            "the screen must be at least 320x240 (asked 100x100)");
  EXPECT_FALSE(preview::renderPreview(game.path("nothing-here"), options).ok);
}

}  // namespace
}  // namespace tools_test
