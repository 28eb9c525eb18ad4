// The SDL backend's drawing, checked by reading the screen's pixels back.
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/ENV.h"
#include "tests/sdl/sdl_fixture.h"
#include "world/FWORLD.h"

namespace sdltest {
namespace {

using platform::sdl::screenPixel;

// What a Direct3D blend factor multiplies a channel by, from the colours involved (0..1 each).
// The screen's alpha is always 1.
double factorValue(int factor, double src, double srcAlpha, double dst) {
  switch (factor) {
    case 1:
      return 0.0;
    case 2:
      return 1.0;
    case 3:
      return src;
    case 4:
      return 1.0 - src;
    case 5:
      return srcAlpha;
    case 6:
      return 1.0 - srcAlpha;
    case 7:
      return 1.0;
    case 8:
      return 0.0;
    case 9:
      return dst;
    case 10:
      return 1.0 - dst;
    default:
      return -1.0;
  }
}

uint32_t blendReference(int srcFactor, int dstFactor, Pixel src, int alpha, uint32_t dst) {
  const double srcAlpha = src.a / 255.0 * std::clamp(alpha, 0, 255) / 255.0;
  const uint8_t srcChannels[3] = {src.r, src.g, src.b};
  uint32_t out = 0;
  for (int i = 0; i < 3; ++i) {
    const double s = srcChannels[i] / 255.0;
    const double d = channelOf(dst, 16 - 8 * i) / 255.0;
    const double value =
        s * factorValue(srcFactor, s, srcAlpha, d) + d * factorValue(dstFactor, s, srcAlpha, d);
    out |= static_cast<uint32_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255.0)) << (16 - 8 * i);
  }
  return out;
}

TEST_F(ScreenTest, BlendPairsMatchTheirFactors) {
  struct Case {
    int src, dst;        // as given to setBlendMode
    int refSrc, refDst;  // the pair that applies
    Pixel colour;
    int alpha;
    uint32_t background;
  };
  const Case cases[] = {
      {5, 6, 5, 6, {200, 40, 0, 255}, 128, rgb(0, 100, 200)},
      {2, 5, 2, 5, {120, 60, 30, 128}, 255, rgb(100, 100, 100)},
      {2, 2, 2, 2, {200, 100, 50, 255}, 255, rgb(100, 200, 50)},
      {3, 1, 3, 1, {200, 128, 64, 255}, 255, rgb(10, 20, 30)},
      {3, 10, 3, 10, {100, 200, 50, 255}, 255, rgb(60, 120, 240)},
      {9, 1, 9, 1, {128, 255, 64, 255}, 255, rgb(200, 100, 50)},
      {5, 6, 5, 6, {255, 0, 0, 255}, 999, rgb(0, 0, 255)},   // alpha clamped to 255
      {5, 6, 5, 6, {255, 0, 0, 255}, -40, rgb(0, 0, 255)},   // alpha clamped to 0
      {0, 99, 5, 6, {0, 255, 0, 255}, 100, rgb(255, 0, 0)},  // unknown factors: alpha blending
  };
  for (const Case& c : cases) {
    const int32_t quad = solidQuad(c.colour, 4);
    ASSERT_NE(quad, 0);
    platform::clearScreen(channelOf(c.background, 16), channelOf(c.background, 8),
                          channelOf(c.background, 0));
    platform::setBlendMode(c.src, c.dst);
    platform::displayQuad(quad, 10, 10, c.alpha);
    const uint32_t expected = blendReference(c.refSrc, c.refDst, c.colour, c.alpha, c.background);
    EXPECT_TRUE(near(screenPixel(11, 11), expected, 2))
        << "pair " << c.src << "," << c.dst << ": got " << std::hex << screenPixel(11, 11)
        << ", expected " << expected;
    EXPECT_EQ(screenPixel(20, 20), c.background) << "outside the quad";
  }
}

TEST_F(ScreenTest, FourCornersPlaceTheTexture) {
  const auto file = scratchFolder() / "halves.tga";
  writeTga(file, 2, 1, {{255, 0, 0, 255}, {0, 0, 255, 255}}, true);
  const int32_t quad = platform::createQuad(platform::loadSprite(file.string(), true));
  ASSERT_NE(quad, 0);
  platform::clearScreen(0, 0, 0);
  // Mirrored: the texture's left (red) half lands on the right.
  platform::transformQuad(quad, 40, 0, 0, 0, 0, 20, 40, 20);
  platform::displayQuad(quad, 10, 10, 255);
  EXPECT_EQ(screenPixel(15, 20), rgb(0, 0, 255));
  EXPECT_EQ(screenPixel(45, 20), rgb(255, 0, 0));

  // A trapezoid: the bottom-left corner is raised, so the lower left lies outside.
  platform::clearScreen(0, 0, 0);
  platform::transformQuad(quad, 0, 0, 40, 0, 40, 40, 0, 10);
  platform::displayQuad(quad, 0, 0, 255);
  EXPECT_EQ(screenPixel(3, 35), rgb(0, 0, 0));
  EXPECT_EQ(screenPixel(36, 35), rgb(0, 0, 255));
  EXPECT_EQ(screenPixel(3, 3), rgb(255, 0, 0));

  // Zooming puts the corners back on a plain rectangle.
  platform::clearScreen(0, 0, 0);
  platform::zoomQuad(quad, 20, 20);
  platform::displayQuad(quad, 0, 0, 255);
  EXPECT_EQ(screenPixel(4, 4), rgb(255, 0, 0));
  EXPECT_EQ(screenPixel(15, 15), rgb(0, 0, 255));
  EXPECT_EQ(screenPixel(25, 10), rgb(0, 0, 0));
}

TEST_F(ScreenTest, FilteringChangesOnlyLaterDisplaysInOneFrame) {
  const auto file = scratchFolder() / "ramp.tga";
  writeTga(file, 2, 1, {{0, 0, 0, 255}, {255, 255, 255, 255}}, true);
  const int32_t quad = platform::createQuad(platform::loadSprite(file.string(), true));
  ASSERT_NE(quad, 0);
  platform::zoomQuad(quad, 64, 8);
  platform::clearScreen(0, 0, 255);
  platform::setQuadFiltering(0);
  platform::displayQuad(quad, 0, 0, 255);
  platform::setQuadFiltering(1);
  platform::displayQuad(quad, 0, 16, 255);
  platform::endBatch();

  bool nearestPure = true;
  int inBetween = 0;
  for (int x = 0; x < kScreenSide; ++x) {
    const int nearest = channelOf(screenPixel(x, 4), 0);
    nearestPure = nearestPure && (nearest == 0 || nearest == 255);
    const int filtered = channelOf(screenPixel(x, 20), 0);
    if (filtered > 40 && filtered < 215) ++inBetween;
  }
  EXPECT_TRUE(nearestPure) << "the first display was filtered too";
  EXPECT_GT(inBetween, 8) << "the second display was not filtered";
}

// The engine's smoothing pass over a one-pixel checkerboard: drawn back through the filter it
// turns grey; the unfiltered additive pass (bloom alone) leaves every pixel as it was.
TEST_F(ScreenTest, SmoothingSoftensACheckerboardAndUnfilteredRedrawsStayExact) {
  std::vector<Pixel> board;
  for (int y = 0; y < kScreenSide; ++y) {
    for (int x = 0; x < kScreenSide; ++x) {
      const uint8_t v = (x + y) % 2 == 0 ? 255 : 0;
      board.push_back({v, v, v, 255});
    }
  }
  const auto file = scratchFolder() / "board.tga";
  writeTga(file, kScreenSide, kScreenSide, board, true);
  const int32_t quad = platform::createQuad(platform::loadSprite(file.string(), true));
  ASSERT_NE(quad, 0);
  const struct {
    int8_t smooth, bloom;
    bool softened;
  } cases[] = {{1, 0, true}, {0, 1, false}};
  for (const auto& c : cases) {
    engine = EngineState{};
    engine.screenWidth = engine.screenHeight = static_cast<float>(kScreenSide);
    engine.APPSMOOTH = c.smooth;
    engine.BLOOM = c.bloom;
    platform::setBlendMode(5, 6);
    platform::displayQuad(quad, 0, 0, 255);
    applyScreenEffects();
    const std::vector<uint32_t> pixels = platform::sdl::screenPixels();
    ASSERT_EQ(pixels.size(), board.size());
    int grey = 0;
    int changed = 0;
    for (int y = 2; y < kScreenSide; ++y) {
      for (int x = 2; x < kScreenSide; ++x) {
        const uint32_t before = board[y * kScreenSide + x].r * 0x010101u;
        const uint32_t after = pixels[y * kScreenSide + x];
        grey += near(after, rgb(128, 128, 128), 3) ? 1 : 0;
        changed += after != before ? 1 : 0;
      }
    }
    const int interior = (kScreenSide - 2) * (kScreenSide - 2);
    if (c.softened) {
      EXPECT_EQ(changed, interior) << int{c.smooth} << int{c.bloom};
      EXPECT_EQ(grey, interior);
    } else {
      EXPECT_EQ(changed, 0) << int{c.smooth} << int{c.bloom};
    }
    // The top row and the left column are not part of the grab and stay as drawn.
    EXPECT_EQ(pixels[0], rgb(255, 255, 255));
    EXPECT_EQ(pixels[1], rgb(0, 0, 0));
    EXPECT_EQ(pixels[kScreenSide], rgb(0, 0, 0));
  }
}

// Quads of one atlas page and one blend pair go out together; another pair starts another call,
// and reading the screen sends what still waits, in the order it was displayed.
TEST_F(ScreenTest, QuadsOfOnePageAndBlendGoOutInOneDrawCall) {
  const int32_t red = solidQuad({255, 0, 0, 255}, 4);
  const int32_t blue = solidQuad({0, 0, 255, 255}, 4);
  platform::clearScreen(0, 0, 0);
  const int64_t before = platform::sdl::graphicsCounts().quadDrawCalls;
  for (int i = 0; i < 40; ++i) {
    platform::displayQuad(i % 2 == 0 ? blue : red, (i % 8) * 8, (i / 8) * 8, 255);
  }
  platform::endBatch();
  EXPECT_EQ(platform::sdl::graphicsCounts().quadDrawCalls - before, 1);
  platform::setBlendMode(2, 2);  // additive
  platform::displayQuad(red, 0, 50, 255);
  platform::displayQuad(blue, 0, 50, 255);
  platform::setBlendMode(5, 6);
  platform::displayQuad(blue, 8, 50, 255);
  platform::displayQuad(red, 8, 50, 255);
  EXPECT_EQ(screenPixel(1, 51), rgb(255, 0, 255));
  EXPECT_EQ(screenPixel(9, 51), rgb(255, 0, 0));
  EXPECT_EQ(screenPixel(1, 1), rgb(0, 0, 255));
  EXPECT_EQ(screenPixel(9, 1), rgb(255, 0, 0));
  EXPECT_EQ(platform::sdl::graphicsCounts().quadDrawCalls - before, 3);
}

TEST_F(ScreenTest, GrabCopiesAClippedRegionMidBatch) {
  const int32_t red = solidQuad({255, 0, 0, 255}, 10);
  platform::clearScreen(0, 0, 0);
  platform::setBlendMode(5, 6);
  platform::displayQuad(red, 20, 20, 255);
  // Still inside the batch: the display above must be in the grab.
  const int32_t grab = platform::grabSprite(20, 20, 100, 100);
  ASSERT_NE(grab, 0);
  EXPECT_EQ(platform::spriteWidth(grab), kScreenSide - 20);
  EXPECT_EQ(platform::spriteHeight(grab), kScreenSide - 20);

  const int32_t copy = platform::createQuad(grab);
  platform::clearScreen(0, 255, 0);
  platform::displayQuad(copy, 0, 0, 255);
  EXPECT_EQ(screenPixel(5, 5), rgb(255, 0, 0));
  EXPECT_EQ(screenPixel(15, 15), rgb(0, 0, 0));
  EXPECT_EQ(screenPixel(50, 50), rgb(0, 255, 0));

  const int32_t corner = platform::grabSprite(60, -5, 10, 10);
  EXPECT_EQ(platform::spriteWidth(corner), 4);
  EXPECT_EQ(platform::spriteHeight(corner), 5);
  EXPECT_EQ(platform::grabSprite(-20, -20, 10, 10), 0);
  EXPECT_EQ(platform::grabSprite(0, 0, 0, 10), 0);
  EXPECT_EQ(platform::grabSprite(0, 0, 10, -1), 0);
  EXPECT_EQ(platform::grabSprite(kScreenSide, 0, 10, 10), 0);

  // A side beyond the size limit is cut to it before clipping, so it cannot overflow the region.
  const int32_t wide = platform::grabSprite(10, 0, std::numeric_limits<int32_t>::max(), 4);
  EXPECT_EQ(platform::spriteWidth(wide), kScreenSide - 10);
  EXPECT_EQ(platform::spriteHeight(wide), 4);
}

TEST_F(ScreenTest, TransparentColourKeysLoadedAndReKeyedSprites) {
  const auto folder = scratchFolder();
  writeTga(folder / "keyed.tga", 2, 1, {{0, 255, 0, 0}, {255, 0, 0, 0}}, false);
  // A file alpha of 0 on a non-key pixel stays transparent without the alpha flag as well.
  writeTga(folder / "alpha.tga", 2, 1, {{255, 255, 0, 0}, {255, 0, 0, 255}}, true);
  platform::setTransparentColor(0, 255, 0);
  const int32_t keyed = platform::loadSprite((folder / "keyed.tga").string(), false);
  const int32_t unkeyed = platform::loadSprite((folder / "keyed.tga").string(), true);
  const int32_t withAlpha = platform::loadSprite((folder / "alpha.tga").string(), false);
  ASSERT_NE(keyed, 0);
  ASSERT_NE(unkeyed, 0);
  ASSERT_NE(withAlpha, 0);
  auto show = [](int32_t sprite) {
    const int32_t quad = platform::createQuad(sprite);
    platform::zoomQuad(quad, 32, 16);
    platform::clearScreen(0, 0, 255);
    platform::setBlendMode(5, 6);
    platform::displayQuad(quad, 0, 0, 255);
    return quad;
  };
  const uint32_t blue = rgb(0, 0, 255);
  show(keyed);
  EXPECT_EQ(screenPixel(8, 8), blue);
  EXPECT_EQ(screenPixel(24, 8), rgb(255, 0, 0));
  show(unkeyed);
  EXPECT_EQ(screenPixel(8, 8), rgb(0, 255, 0));
  show(withAlpha);
  EXPECT_EQ(screenPixel(8, 8), blue);
  EXPECT_EQ(screenPixel(24, 8), rgb(255, 0, 0));

  // Re-keyed: red goes, green comes back; a quad made before keeps the old picture.
  const int32_t before = platform::createQuad(keyed);
  platform::setSpriteTransparentColor(keyed, 255, 0, 0);
  show(keyed);
  EXPECT_EQ(screenPixel(8, 8), rgb(0, 255, 0));
  EXPECT_EQ(screenPixel(24, 8), blue);
  platform::zoomQuad(before, 32, 16);
  platform::clearScreen(0, 0, 255);
  platform::displayQuad(before, 0, 0, 255);
  EXPECT_EQ(screenPixel(8, 8), blue);
  EXPECT_EQ(screenPixel(24, 8), rgb(255, 0, 0));
}

TEST_F(ScreenTest, QuadKeepsItsPictureWhenTheSpriteIsFreed) {
  const auto file = scratchFolder() / "solid.tga";
  writeTga(file, 4, 4, std::vector<Pixel>(16, {255, 255, 0, 255}), true);
  const int32_t sprite = platform::loadSprite(file.string(), true);
  const int32_t quad = platform::createQuad(sprite);
  platform::freeSprite(sprite);
  EXPECT_FALSE(platform::spriteValid(sprite));
  ASSERT_TRUE(platform::quadValid(quad));
  platform::clearScreen(0, 0, 0);
  platform::displayQuad(quad, 2, 2, 255);
  EXPECT_EQ(screenPixel(3, 3), rgb(255, 255, 0));
}

// Colour channels out of range clamp to 0..255, as on the headless backend; the byte above red
// of a packed colour is ignored.
TEST_F(ScreenTest, ColourChannelsClampAndTheTopByteIsIgnored) {
  platform::clearScreen(300, -4, 128);
  EXPECT_EQ(screenPixel(0, 0), rgb(255, 0, 128));
  platform::endBatch();
  platform::startDrawing();
  platform::drawBox(2, 2, 4, 4, 0xAB00FF40);
  EXPECT_EQ(screenPixel(3, 3), rgb(0, 255, 64));
  platform::stopDrawing();
}

TEST_F(ScreenTest, BoxesAndTextAfterTheBatch) {
  platform::clearScreen(0, 0, 0);
  platform::endBatch();
  platform::startDrawing();
  platform::drawBox(4, 4, 8, 8, 0x00FF00);
  platform::drawBox(30, 30, 0, 8, 0xFF0000);
  platform::drawBox(30, 30, -5, 8, 0xFF0000);
  EXPECT_EQ(screenPixel(5, 5), rgb(0, 255, 0));
  EXPECT_EQ(screenPixel(12, 12), rgb(0, 0, 0));
  EXPECT_EQ(screenPixel(29, 31), rgb(0, 0, 0));

  const int32_t height = platform::sdl::systemTextHeight();
  ASSERT_GT(height, 4);
  ASSERT_LT(height, 40);
  const int y = 20;
  // "|" leaves the cell's left columns empty, so they show the back box or the background.
  auto countLit = [&](uint32_t colour) {
    int lit = 0;
    for (int x = 0; x < 20; ++x) {
      for (int row = y; row < y + height; ++row) lit += screenPixel(x, row) == colour ? 1 : 0;
    }
    return lit;
  };
  platform::setTextTransparent(false);
  platform::drawSystemText(0, y, "\xC4|#", 0xFFFFFF, 0x0000FF);
  EXPECT_GT(countLit(rgb(255, 255, 255)), 5) << "no text was drawn";
  EXPECT_EQ(screenPixel(0, y), rgb(0, 0, 255)) << "no back box";

  platform::drawBox(0, y, kScreenSide, height, 0x000000);
  platform::setTextTransparent(true);
  platform::drawSystemText(0, y, "\xC4|#", 0xFFFFFF, 0x0000FF);
  EXPECT_GT(countLit(rgb(255, 255, 255)), 5);
  EXPECT_EQ(countLit(rgb(0, 0, 255)), 0) << "a back box in transparent mode";
  platform::stopDrawing();
}

}  // namespace
}  // namespace sdltest
