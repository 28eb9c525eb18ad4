// System-font text drawn as runs of atlas pieces: the same pixels as whole rendered lines, pieces
// rendered once, lines kept only for texts a run cannot draw, and an emptied atlas.
#include <algorithm>

#include "tests/sdl/sdl_fixture.h"

namespace sdltest {
namespace {

using platform::sdl::screenPixels;
using platform::sdl::setGlyphTextEnabled;
using platform::sdl::textCounts;

constexpr int32_t kTextScreenWidth = 320;
constexpr int32_t kTextScreenHeight = 40;
constexpr int32_t kTextX = 3;
constexpr int32_t kTextY = 5;
constexpr platform::Rgb kOverlayGreen = 0x00C800;
constexpr platform::Rgb kBackBlue = 0x0000FF;
constexpr size_t kBytesPerChunk = 40;  // 40 cells fit the screen's width

// A screen wide enough for a line of 40 characters, inside a begun and ended batch.
class TextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "the SDL backend tests need an X display";
    openTextScreen();
  }
  void TearDown() override {
    setGlyphTextEnabled(true);
    platform::shutdownAll();
  }

  static void openTextScreen() {
    platform::registerDecoders();
    ASSERT_TRUE(platform::startSpriteLayer());
    ASSERT_TRUE(platform::startQuadLayer());
    const int32_t window = platform::openWindow(0, 0, kTextScreenWidth + 1, kTextScreenHeight + 1,
                                                "QUORVEL text test", platform::kWindowTitled);
    ASSERT_NE(window, 0);
    ASSERT_NE(platform::openScreen(window, 0, 0, kTextScreenWidth, kTextScreenHeight), 0);
    platform::beginBatch();
    platform::endBatch();
  }

  // The screen after drawing `text` alone over a grey-blue background, through the glyph path or
  // the line cache.
  static std::vector<uint32_t> drawn(const std::string& text, bool glyphs, bool transparent,
                                     platform::Rgb front) {
    setGlyphTextEnabled(glyphs);
    platform::clearScreen(30, 60, 90);
    platform::startDrawing();
    platform::setTextTransparent(transparent);
    platform::drawSystemText(kTextX, kTextY, text, front, kBackBlue);
    platform::stopDrawing();
    return screenPixels();
  }
};

// Every byte of the code page, alone and in lines of 40; the overlay's kinds of label; glyphs that
// reach below the descent (a taller box); neighbours whose ink overlaps; bytes a run cannot show.
std::vector<std::string> comparedTexts() {
  std::vector<std::string> texts;
  std::string all;
  for (int byte = 0; byte < 256; ++byte) {
    texts.emplace_back(1, static_cast<char>(byte));
    if (byte != 0) all += static_cast<char>(byte);
  }
  for (size_t i = 0; i < all.size(); i += kBytesPerChunk) {
    texts.push_back(all.substr(i, kBytesPerChunk));
  }
  const std::string labels[] = {
      "MapX:123  MapY:-456",
      "LifeTime:-1",
      "worldFTileAnimFrameR:17",
      "AREA-H: 480.000000 AREA-W :640.000000",
      "SCALER X: 1.600000 SCALER Y: 1.600000",
      "jpgq_y",
      "MIRRORS: 3",           // "RR" overlaps inside a piece
      "KX#&W% Xm w0",         // more overlapping neighbours, "w0" across two pieces
      std::string(200, 'Q'),  // wider than the atlas
      "A\xAD"
      "B",  // soft hyphen
      std::string("a\0b", 3),
      "   ",
      "\xC4\xD6\xDC\xE4\xF6\xFC\xDF \x80 \x85 \x99",
  };
  texts.insert(texts.end(), std::begin(labels), std::end(labels));
  return texts;
}

TEST_F(TextTest, GlyphRunsDrawTheSamePixelsAsRenderedLines) {
  int32_t differing = 0;
  int worst = 0;
  for (const std::string& text : comparedTexts()) {
    for (bool transparent : {true, false}) {
      for (platform::Rgb front :
           {kOverlayGreen, platform::Rgb{0xFFFFFF}, platform::Rgb{0xC08040}}) {
        const std::vector<uint32_t> line = drawn(text, false, transparent, front);
        const std::vector<uint32_t> run = drawn(text, true, transparent, front);
        ASSERT_EQ(line.size(), run.size());
        for (size_t i = 0; i < line.size(); ++i) {
          if (line[i] == run[i]) continue;
          ++differing;
          for (int shift : {16, 8, 0}) {
            worst = std::max(worst, std::abs(channelOf(line[i], shift) - channelOf(run[i], shift)));
          }
          ADD_FAILURE() << "text \"" << text << "\" transparent " << transparent << " colour "
                        << std::hex << front << ": pixel " << std::dec << i % kTextScreenWidth
                        << "," << i / kTextScreenWidth << " line " << std::hex << line[i] << " run "
                        << run[i];
          break;
        }
      }
    }
  }
  EXPECT_EQ(differing, 0) << "worst channel difference " << worst;
}

TEST_F(TextTest, ChangingLabelsAreDrawnFromKnownPiecesWithoutLines) {
  const std::string prefixes[] = {"LifeTime:", "MapX:", "  MapY:", "ActualDirection:"};
  platform::startDrawing();
  platform::setTextTransparent(true);
  for (const std::string& prefix : prefixes) {
    for (int number = 0; number < 100; ++number) {
      platform::drawSystemText(0, 0, prefix + std::to_string(number), kOverlayGreen, 0);
      platform::drawSystemText(0, 0, prefix + "0" + std::to_string(number % 10), kOverlayGreen, 0);
    }
  }
  const int64_t renders = textCounts().glyphRenders;
  for (int32_t frame = 0; frame < 50; ++frame) {
    for (int32_t tile = 0; tile < 20; ++tile) {
      for (size_t i = 0; i < std::size(prefixes); ++i) {
        const std::string label = prefixes[i] + std::to_string(frame * 3137 - tile * 11 + i);
        platform::drawSystemText(tile * 13, static_cast<int32_t>(i) * 9, label, kOverlayGreen, 0);
      }
    }
  }
  platform::stopDrawing();
  EXPECT_EQ(textCounts().glyphRenders, renders) << "a changing number rendered a new piece";
  EXPECT_EQ(textCounts().cachedLines, 0);

  // Ink across two pieces: the text is rendered whole, once, and then drawn from the line cache.
  for (int repeat = 0; repeat < 3; ++repeat) {
    platform::drawSystemText(0, 0, "Arrow0", kOverlayGreen, 0);
  }
  EXPECT_EQ(textCounts().cachedLines, 1);
}

TEST_F(TextTest, TextDrawnBeforeTheAtlasIsEmptiedKeepsItsPixels) {
  const std::string text = "InternalNameDEFAULTZOMBIE";
  const std::vector<uint32_t> expected = drawn(text, false, false, kOverlayGreen);
  setGlyphTextEnabled(true);
  platform::clearScreen(30, 60, 90);
  platform::startDrawing();
  platform::setTextTransparent(false);
  platform::drawSystemText(kTextX, kTextY, text, kOverlayGreen, kBackBlue);
  // Distinct pieces off the screen until the atlas has been emptied twice.
  std::string piece = "aaaaaaaaaaaaaaaaaaaa";
  for (int32_t i = 0; textCounts().atlasResets < 2 && i < 100000; ++i) {
    for (size_t k = 0; k < piece.size() && ++piece[k] > 'z'; ++k) piece[k] = 'a';
    platform::drawSystemText(-10000, kTextY, piece, kOverlayGreen, kBackBlue);
  }
  ASSERT_EQ(textCounts().atlasResets, 2);
  platform::stopDrawing();
  EXPECT_EQ(screenPixels(), expected);
  EXPECT_EQ(drawn(text, true, false, kOverlayGreen), expected) << "drawn again after emptying";
  EXPECT_EQ(textCounts().cachedLines, 1) << "only the line path's own line";
}

TEST_F(TextTest, GlyphAtlasIsRebuiltForANewScreen) {
  const std::string text = "InternalID42";
  const std::vector<uint32_t> before = drawn(text, true, false, kOverlayGreen);
  platform::shutdownAll();
  EXPECT_EQ(textCounts().glyphRenders, 0);
  openTextScreen();
  EXPECT_EQ(drawn(text, true, false, kOverlayGreen), before);
  EXPECT_EQ(drawn(text, false, false, kOverlayGreen), before);
  EXPECT_GT(textCounts().glyphRenders, 0);
}

}  // namespace
}  // namespace sdltest
