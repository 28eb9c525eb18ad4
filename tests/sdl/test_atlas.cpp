// Atlas pages: the same pictures as with a texture per image, shared entries, space given back.
#include <algorithm>
#include <cmath>
#include <functional>

#include "tests/sdl/sdl_fixture.h"

namespace sdltest {
namespace {

using platform::sdl::atlasPageSide;
using platform::sdl::graphicsCounts;
using platform::sdl::GraphicsCounts;

constexpr int kSceneWidth = 256;
constexpr int kSceneHeight = 192;
// Rows from here down are drawn with bilinear filtering, the rows above with nearest.
constexpr int kFilteredTop = 128;

// The pixel of picture `kind` at (x, y): patterns whose neighbouring pixels differ, with keyed
// (pure green) and part-transparent pixels, and hard edges that show any bleed from a neighbour.
Pixel patternPixel(int kind, int x, int y, int width, int height) {
  const auto byte = [](int v) { return static_cast<uint8_t>(v & 0xFF); };
  switch (kind) {
    case 0:  // floor: gradients with a keyed diagonal
      if ((x + y) % 7 == 0) return {0, 255, 0, 255};
      return {byte(x * 8), byte(y * 8), byte(200 - x * 3), 255};
    case 1:  // wall: bricks with alpha falling to the right
      return {byte(150 + (y % 8) * 10), byte(60 + (x % 16) * 4), 40, byte(255 - x * 6)};
    case 2:  // zombie: a keyed frame around a face
      if (x == 0 || y == 0 || x == width - 1 || y == height - 1) return {0, 255, 0, 255};
      return {byte(40 + x * 9), 200, byte(y * 15), 255};
    case 3:  // spark: bright centre, soft alpha
      return {255, byte(255 - std::abs(x - 4) * 40), 80, byte(255 - std::abs(y - 4) * 50)};
    case 4:  // edge: a white ring around black, for bleed under filtering
      if (x == 0 || y == 0 || x == width - 1 || y == height - 1) return {255, 255, 255, 255};
      return {0, 0, 0, 255};
    default:  // a wide strip too large for a page
      return {byte(x), byte(x / 5), byte(255 - x), 255};
  }
}

struct Kind {
  int width, height;
  bool withAlpha;  // written with an alpha channel
  bool keyed;      // loaded without the alpha flag, so the transparent colour applies
};
const Kind kKinds[] = {
    {32, 32, false, true}, {32, 32, true, false}, {24, 18, false, true},
    {8, 8, true, false},   {16, 16, true, false}, {1100, 4, false, false},
};
constexpr int kKindCount = sizeof(kKinds) / sizeof(kKinds[0]);
// The floor file again with its alpha flag: a second entry of the same decoded image.
constexpr int kFloorUnkeyed = kKindCount;

// One display of the scene, in tile order.
struct Step {
  int kind;
  int x, y, alpha;
  int src, dst;   // blend pair
  int zoomW = 0;  // display size, 0 for the picture's own
  int zoomH = 0;
  float turn = 0.0f;    // rotation of the corners in radians, 0 for none
  bool mirror = false;  // left and right corners swapped
};

// The scene: kinds interleaved in tile order as a map draws them, zoomed, turned and mirrored
// quads, alpha, blend pairs, filtering for the bottom band.
std::vector<Step> sceneSteps() {
  std::vector<Step> steps;
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 8; ++col) {
      const int kind = (col + row * 2) % 3;
      steps.push_back({kind, col * 32, row * 32, 255, 5, 6});
      if ((col + row) % 3 == 0) {
        steps.push_back({3, col * 32 + 12, row * 32 + 10, 200, 2, 2});
      }
    }
  }
  steps.push_back({kFloorUnkeyed, 4, 96, 255, 5, 6});
  // Whole-number zooms only up here: fractional ones have their own test below.
  steps.push_back({0, 40, 62, 160, 5, 6, 64, 64});
  steps.push_back({2, 104, 100, 255, 3, 1, 8, 6});  // a third
  steps.push_back({1, 120, 92, 255, 9, 1, 64, 32});
  steps.push_back({2, 170, 96, 230, 5, 6, 36, 24, 0.5f});
  steps.push_back({0, 210, 90, 255, 2, 5, 0, 0, 0.0f, true});
  steps.push_back({5, 0, 20, 255, 5, 6, 200, 8});  // a texture of its own between tiles
  steps.push_back({4, 150, 40, 255, 5, 6, 0, 0, -0.3f});
  return steps;
}

std::vector<Step> filteredSteps() {
  return {
      {4, 0, 128, 255, 5, 6, 64, 64},  // four times: the ring must not take a neighbour's colour
      {1, 70, 130, 255, 5, 6, 48, 48},  {4, 122, 134, 180, 2, 5, 40, 40, 0.4f},
      {2, 176, 140, 255, 5, 6, 72, 48}, {3, 64, 176, 255, 2, 2, 32, 12},
  };
}

class AtlasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    openTestWindow(kSceneWidth, kSceneHeight, "QUORVEL atlas test", &window_);
    if (HasFatalFailure()) return;
    folder_ = scratchFolder();
    for (int kind = 0; kind < kKindCount; ++kind) {
      const Kind& k = kKinds[kind];
      std::vector<Pixel> pixels;
      for (int y = 0; y < k.height; ++y) {
        for (int x = 0; x < k.width; ++x) {
          pixels.push_back(patternPixel(kind, x, y, k.width, k.height));
        }
      }
      writeTga(file(kind), k.width, k.height, pixels, k.withAlpha);
    }
    platform::setTransparentColor(0, 255, 0);
    platform::sdl::setAtlasesEnabled(true);
    empty_ = graphicsCounts();
  }
  void TearDown() override {
    platform::sdl::setAtlasesEnabled(true);
    platform::shutdownAll();
  }

  std::string file(int kind) const {
    return (folder_ / ("kind" + std::to_string(kind % kKindCount) + ".tga")).string();
  }

  // A sprite of `kind` loaded as a map loads a tile's picture.
  int32_t loadKind(int kind) {
    const bool keyed = kind < kKindCount && kKinds[kind].keyed;
    return platform::loadSprite(file(kind), !keyed);
  }

  // Draws one step with a quad of its own, as every tile has; half of the sprites are freed at
  // once (their quads keep the picture), the rest stay with the quads until the scene is freed.
  void drawStep(const Step& step) {
    const int32_t sprite = loadKind(step.kind);
    const int32_t quad = platform::createQuad(sprite);
    ASSERT_NE(quad, 0) << "kind " << step.kind;
    if (step.zoomW != 0) platform::zoomQuad(quad, step.zoomW, step.zoomH);
    const float w =
        static_cast<float>(step.zoomW != 0 ? step.zoomW : platform::spriteWidth(sprite));
    const float h =
        static_cast<float>(step.zoomH != 0 ? step.zoomH : platform::spriteHeight(sprite));
    if (step.turn != 0.0f || step.mirror) {
      const float c = std::cos(step.turn);
      const float s = std::sin(step.turn);
      float xs[4] = {0, w, w, 0};
      const float ys[4] = {0, 0, h, h};
      if (step.mirror) std::swap(xs[0], xs[1]), std::swap(xs[2], xs[3]);
      float corners[8];
      for (int i = 0; i < 4; ++i) {
        const float dx = xs[i] - w / 2;
        const float dy = ys[i] - h / 2;
        corners[2 * i] = w / 2 + dx * c - dy * s;
        corners[2 * i + 1] = h / 2 + dx * s + dy * c;
      }
      platform::transformQuad(quad, corners[0], corners[1], corners[2], corners[3], corners[4],
                              corners[5], corners[6], corners[7]);
    }
    if (quads_.size() % 2 == 0) {
      platform::freeSprite(sprite);
    } else {
      sprites_.push_back(sprite);
    }
    quads_.push_back(quad);
    platform::setBlendMode(step.src, step.dst);
    platform::displayQuad(quad, step.x, step.y, step.alpha);
  }

  // Draws the whole scene in one batch, a screen grab of its first part drawn again on top,
  // and reads the picture back.
  std::vector<uint32_t> renderScene() {
    platform::beginBatch();
    platform::clearScreen(30, 60, 90);
    platform::setQuadFiltering(0);
    for (const Step& step : sceneSteps()) drawStep(step);
    const int32_t grab = platform::grabSprite(0, 0, 40, 40);
    const int32_t grabQuad = platform::createQuad(grab);
    sprites_.push_back(grab);
    quads_.push_back(grabQuad);
    platform::setBlendMode(5, 6);
    platform::displayQuad(grabQuad, 216, 0, 200);
    drawStep({1, 180, 60, 255, 5, 6});  // the atlas again after the grab's own texture
    platform::setQuadFiltering(1);
    for (const Step& step : filteredSteps()) drawStep(step);
    platform::setQuadFiltering(0);
    drawStep({0, 224, 150, 255, 5, 6});  // nearest again on the page filtered a moment ago
    platform::endBatch();
    return platform::sdl::screenPixels();
  }

  void freeScene() {
    for (int32_t quad : quads_) platform::freeQuad(quad);
    for (int32_t sprite : sprites_) platform::freeSprite(sprite);
    quads_.clear();
    sprites_.clear();
  }

  void expectEmpty(const char* when) {
    const GraphicsCounts now = graphicsCounts();
    EXPECT_EQ(now.sprites, 0) << when;
    EXPECT_EQ(now.quads, 0) << when;
    EXPECT_EQ(now.pages, 0) << when;
    EXPECT_EQ(now.entries, 0) << when;
    EXPECT_EQ(now.holders, 0) << when;
    EXPECT_EQ(now.usedPixels, 0) << when;
    EXPECT_LE(now.sparePages, 1) << when;
    EXPECT_EQ(now.textureBytes, empty_.textureBytes + now.sparePages * now.pageBytes) << when;
  }

  int32_t window_ = 0;
  std::filesystem::path folder_;
  std::vector<int32_t> sprites_;
  std::vector<int32_t> quads_;
  GraphicsCounts empty_;
};

TEST_F(AtlasTest, SceneMatchesATexturePerImage) {
  const std::vector<uint32_t> atlas = renderScene();
  const GraphicsCounts drawn = graphicsCounts();
  // Every file image but the wide strip on a page, the floor twice (keyed and not); tiles of one
  // kind share their entry.
  EXPECT_EQ(drawn.entries, (kKindCount - 1) + 1);
  EXPECT_GE(drawn.pages, 1);
  freeScene();
  expectEmpty("after freeing the atlas scene");

  platform::sdl::setAtlasesEnabled(false);
  const std::vector<uint32_t> separate = renderScene();
  EXPECT_EQ(graphicsCounts().pages, 0);
  freeScene();
  expectEmpty("after freeing the separate scene");

  ASSERT_EQ(atlas.size(), static_cast<size_t>(kSceneWidth * kSceneHeight));
  ASSERT_EQ(separate.size(), atlas.size());
  int differing = 0;
  int drawnPixels = 0;
  for (int y = 0; y < kSceneHeight; ++y) {
    for (int x = 0; x < kSceneWidth; ++x) {
      const size_t i = static_cast<size_t>(y) * kSceneWidth + x;
      drawnPixels += separate[i] != rgb(30, 60, 90) ? 1 : 0;
      const int tolerance = y >= kFilteredTop ? 1 : 0;
      if (!near(atlas[i], separate[i], tolerance)) {
        if (differing++ < 5) {
          ADD_FAILURE() << "pixel " << x << "," << y << ": atlas " << std::hex << atlas[i]
                        << ", own textures " << separate[i];
        }
      }
    }
  }
  EXPECT_EQ(differing, 0);
  EXPECT_GT(drawnPixels, kSceneWidth * kSceneHeight / 2) << "the scene drew little";
}

// Under nearest filtering, a sample that lies exactly on the edge between two texels may take
// either: the rasterizer's rounding decides, and with a texture per image it already decides
// differently for the same quad at another screen position. Everywhere else the atlas must pick
// the very texel a texture of its own gives.
TEST_F(AtlasTest, FractionalZoomsDifferOnlyOnTexelEdges) {
  constexpr int kSide = 32;
  constexpr int kCode = 8;  // red is eight times the texel's column, green eight times its row
  std::vector<Pixel> coded;
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      coded.push_back({static_cast<uint8_t>(x * kCode), static_cast<uint8_t>(y * kCode), 0, 255});
    }
  }
  const std::string codedFile = (folder_ / "coded.tga").string();
  writeTga(codedFile, kSide, kSide, coded, true);
  struct Case {
    int width, height, x, y;
  };
  const Case cases[] = {{48, 48, 4, 4},    {48, 48, 7, 111},   {40, 24, 64, 4},
                        {40, 24, 69, 117}, {21, 47, 124, 4},   {21, 47, 131, 107},
                        {13, 70, 184, 4},  {70, 13, 150, 170}, {47, 21, 200, 120}};
  std::vector<uint32_t> pictures[2];
  for (int pass = 0; pass < 2; ++pass) {
    platform::sdl::setAtlasesEnabled(pass == 0);
    // Other images first, so that the coded one does not sit at the corner of its page.
    const int32_t before = loadKind(1);
    const int32_t other = loadKind(2);
    const int32_t sprite = platform::loadSprite(codedFile, true);
    const int32_t quad = platform::createQuad(sprite);
    ASSERT_NE(quad, 0);
    platform::beginBatch();
    platform::clearScreen(0, 0, 0);
    platform::setQuadFiltering(0);
    platform::setBlendMode(5, 6);
    for (const Case& c : cases) {
      platform::zoomQuad(quad, c.width, c.height);
      platform::displayQuad(quad, c.x, c.y, 255);
    }
    platform::endBatch();
    pictures[pass] = platform::sdl::screenPixels();
    EXPECT_EQ(graphicsCounts().pages, pass == 0 ? 1 : 0);
    platform::freeQuad(quad);
    platform::freeSprite(sprite);
    platform::freeSprite(before);
    platform::freeSprite(other);
    expectEmpty("after the zooms");
  }
  ASSERT_EQ(pictures[0].size(), static_cast<size_t>(kSceneWidth * kSceneHeight));
  ASSERT_EQ(pictures[1].size(), pictures[0].size());
  // The texel a display pixel samples: exactly floor(position), or on an edge either neighbour.
  const auto checkAxis = [](int chosen, int pixel, int size, const char* what, int mode) {
    const double sample = (pixel + 0.5) * kSide / size;
    const bool onEdge = sample == std::floor(sample);
    const int exact = static_cast<int>(std::floor(sample));
    const bool fits = chosen == exact || (onEdge && chosen == exact - 1);
    EXPECT_TRUE(fits) << what << " " << pixel << " of " << size << " (" << (mode ? "own" : "atlas")
                      << "): texel " << chosen << ", sample at " << sample;
    return fits;
  };
  for (const Case& c : cases) {
    for (int j = 0; j < c.height; ++j) {
      for (int i = 0; i < c.width; ++i) {
        const size_t at = static_cast<size_t>(c.y + j) * kSceneWidth + c.x + i;
        for (int mode = 0; mode < 2; ++mode) {
          const uint32_t p = pictures[mode][at];
          if (!checkAxis(channelOf(p, 16) / kCode, i, c.width, "column", mode) ||
              !checkAxis(channelOf(p, 8) / kCode, j, c.height, "row", mode)) {
            return;
          }
        }
      }
    }
  }
}

TEST_F(AtlasTest, AnEntryLivesWhileAnyHandleHoldsIt) {
  const int32_t first = loadKind(2);
  const int32_t second = loadKind(2);
  const int32_t unkeyed = platform::loadSprite(file(2), true);
  ASSERT_NE(first, 0);
  ASSERT_NE(second, 0);
  ASSERT_NE(unkeyed, 0);
  EXPECT_NE(first, second);
  EXPECT_EQ(graphicsCounts().entries, 2) << "one keyed entry shared, one unkeyed";
  const int32_t quad = platform::createQuad(first);
  EXPECT_EQ(graphicsCounts().holders, 4);

  // The zombie's frame is keyed: the background shows through at its edge.
  const auto show = [](int32_t q) {
    platform::beginBatch();
    platform::clearScreen(0, 0, 255);
    platform::setBlendMode(5, 6);
    platform::displayQuad(q, 10, 10, 255);
    platform::endBatch();
  };
  const Pixel inside = patternPixel(2, 5, 5, 24, 18);
  platform::freeSprite(first);
  show(quad);
  EXPECT_EQ(platform::sdl::screenPixel(10, 10), rgb(0, 0, 255));
  EXPECT_EQ(platform::sdl::screenPixel(15, 15), rgb(inside.r, inside.g, inside.b));

  // A sprite of its own colour key leaves the shared entry; the quad keeps the old picture.
  platform::setSpriteTransparentColor(second, inside.r, inside.g, inside.b);
  EXPECT_EQ(graphicsCounts().entries, 2);
  EXPECT_EQ(graphicsCounts().holders, 2);
  const int32_t rekeyed = platform::createQuad(second);
  show(rekeyed);
  EXPECT_EQ(platform::sdl::screenPixel(10, 10), rgb(0, 255, 0));
  EXPECT_EQ(platform::sdl::screenPixel(15, 15), rgb(0, 0, 255));
  show(quad);
  EXPECT_EQ(platform::sdl::screenPixel(15, 15), rgb(inside.r, inside.g, inside.b));

  platform::freeQuad(quad);
  EXPECT_EQ(graphicsCounts().entries, 1);
  platform::freeQuad(rekeyed);
  platform::freeSprite(second);
  platform::freeSprite(unkeyed);
  platform::freeSprite(unkeyed);  // a stale number does nothing
  expectEmpty("after freeing every handle");
}

// One map's graphics: tiles of several kinds, each with a sprite and a quad as a map load makes
// them, and one frame drawn.
void loadMap(std::vector<int32_t>& sprites, std::vector<int32_t>& quads, int firstKind,
             const std::function<int32_t(int)>& load) {
  constexpr int kTilesPerKind = 12;
  constexpr int kMapKinds = 5;
  platform::beginBatch();
  for (int tile = 0; tile < kTilesPerKind * kMapKinds; ++tile) {
    const int32_t sprite = load((firstKind + tile) % kMapKinds);
    const int32_t quad = platform::createQuad(sprite);
    sprites.push_back(sprite);
    quads.push_back(quad);
    platform::displayQuad(quad, (tile % 8) * 32, (tile / 8) * 16, 255);
  }
  platform::endBatch();
}

void freeMap(std::vector<int32_t>& sprites, std::vector<int32_t>& quads) {
  for (int32_t quad : quads) platform::freeQuad(quad);
  for (int32_t sprite : sprites) platform::freeSprite(sprite);
  sprites.clear();
  quads.clear();
}

TEST_F(AtlasTest, MapSwitchesGiveEverythingBack) {
  const auto load = [this](int kind) { return loadKind(kind); };
  GraphicsCounts loaded;
  for (int cycle = 0; cycle < 100; ++cycle) {
    loadMap(sprites_, quads_, cycle % 5, load);
    const GraphicsCounts now = graphicsCounts();
    if (cycle == 0) {
      loaded = now;
      EXPECT_EQ(loaded.entries, 5);
    }
    ASSERT_EQ(now.pages, loaded.pages) << "cycle " << cycle;
    ASSERT_EQ(now.usedPixels, loaded.usedPixels) << "cycle " << cycle;
    ASSERT_EQ(now.textureBytes, loaded.textureBytes) << "cycle " << cycle;
    freeMap(sprites_, quads_);
    expectEmpty("after a switch to an empty map");
    if (HasFailure()) return;
  }
}

// While a page keeps one image, the others come and go on it: their space must be found again.
TEST_F(AtlasTest, SpaceOnAPageInUseIsReused) {
  const int32_t kept = loadKind(4);
  ASSERT_NE(kept, 0);
  const auto load = [this](int kind) { return loadKind(kind); };
  GraphicsCounts loaded;
  for (int cycle = 0; cycle < 100; ++cycle) {
    loadMap(sprites_, quads_, cycle % 5, load);
    const GraphicsCounts now = graphicsCounts();
    if (cycle == 0) loaded = now;
    ASSERT_EQ(now.pages, 1) << "cycle " << cycle;
    ASSERT_EQ(now.usedPixels, loaded.usedPixels) << "cycle " << cycle;
    freeMap(sprites_, quads_);
    const GraphicsCounts left = graphicsCounts();
    ASSERT_EQ(left.entries, 1);
    ASSERT_LT(left.usedPixels, loaded.usedPixels);
    // All that the map took is free again, not only counted as free.
    ASSERT_EQ(left.freePixels + left.usedPixels, int64_t{atlasPageSide()} * atlasPageSide())
        << "cycle " << cycle;
  }
  platform::freeSprite(kept);
  expectEmpty("after freeing the kept image");
}

}  // namespace
}  // namespace sdltest
