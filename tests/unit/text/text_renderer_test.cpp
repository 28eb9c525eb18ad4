// The text renderer: the pen, the control characters and the glyph displays in the draw log.
#include <string>
#include <vector>

#include "text/TEXT_ENGINE.h"
#include "text_fixture.h"

namespace text_test {
namespace {

struct Drawn {
  uint8_t character;
  int32_t x, y, width, height;
};

bool operator==(const Drawn& a, const Drawn& b) {
  return a.character == b.character && a.x == b.x && a.y == b.y && a.width == b.width &&
         a.height == b.height;
}

std::ostream& operator<<(std::ostream& out, const Drawn& d) {
  return out << "'" << d.character << "' at " << d.x << "," << d.y << " size " << d.width << "x"
             << d.height;
}

class TextRendererTest : public TextFixture {
 protected:
  void SetUp() override {
    TextFixture::SetUp();
    // drawWidth (zoom width, line height of "A") and drawHeight (zoom height, advance) differ, so
    // a swap of the two shows.
    makeGlyph('A', 10.0f, 7.0f);
    makeGlyph('B', 12.0f, 9.0f);
    makeGlyph('I', 20.0f, 5.0f);  // a space advances by 5
    makeGlyph('X', 6.0f, 4.0f);
    makeGlyph('Y', 8.0f, 3.0f);
    headless::clearLog();
  }

  static std::vector<Drawn> drawn() {
    std::vector<Drawn> result;
    for (const headless::LogEntry& e : headless::logOf(headless::LogKind::kDisplay)) {
      EXPECT_EQ(e.alpha, 255);
      result.push_back({characterOf(e.handle), e.x, e.y, e.width, e.height});
    }
    return result;
  }
};

TEST_F(TextRendererTest, LeadingSpaceCountsTwiceAndPipeResetsThePen) {
  drawText(" AB|", 100.0f, 50.0f, 1.0f);
  const std::vector<Drawn> expected = {{'A', 110, 50, 10, 7}, {'B', 117, 50, 12, 9}};
  EXPECT_EQ(drawn(), expected);
  EXPECT_EQ(engine.textCursorX, 0.0f);
  EXPECT_EQ(engine.textCursorY, 0.0f);
}

TEST_F(TextRendererTest, LineBreakMovesDownByTheLineHeightOfA) {
  drawText("X\\Y|", 100.0f, 50.0f, 1.0f);
  // X is the first character: drawn at the origin and again one advance of X further right.
  const std::vector<Drawn> expected = {
      {'X', 100, 50, 6, 4}, {'X', 104, 50, 6, 4}, {'Y', 100, 62, 8, 3}};
  EXPECT_EQ(drawn(), expected);
}

TEST_F(TextRendererTest, TextWithoutPipeLeavesThePenForTheNextText) {
  drawText(" A", 100.0f, 50.0f, 1.0f);
  EXPECT_FLOAT_EQ(engine.textCursorX, 17.0f);
  drawText("B|", 10.0f, 20.0f, 1.0f);
  const std::vector<Drawn> expected = {
      {'A', 110, 50, 10, 7}, {'B', 27, 20, 12, 9}, {'B', 36, 20, 12, 9}};
  EXPECT_EQ(drawn(), expected);
  EXPECT_EQ(engine.textCursorX, 0.0f);
}

TEST_F(TextRendererTest, NegativeScaleDrawsAtOneAndSpacesIgnoreTheScale) {
  struct Case {
    float scale;
    std::vector<Drawn> expected;
  };
  const Case cases[] = {
      {-1.0f, {{'A', 110, 50, 10, 7}, {'B', 117, 50, 12, 9}}},
      // Glyphs twice as large and twice as far apart; each space still advances 5.
      {2.0f, {{'A', 110, 50, 20, 14}, {'B', 124, 50, 24, 18}}},
      {0.5f, {{'A', 110, 50, 5, 4}, {'B', 114, 50, 6, 4}}},  // 3.5 and 4.5 round to even
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    headless::clearLog();
    drawText(" AB|", 100.0f, 50.0f, c.scale);
    EXPECT_EQ(drawn(), c.expected);
  }
  headless::clearLog();
  drawText("A\\B|", 0.0f, 0.0f, 2.0f);  // line height 1.2 * 10 * 2
  EXPECT_EQ(drawn().back(), (Drawn{'B', 0, 24, 24, 18}));
}

TEST_F(TextRendererTest, EmptyTextAndUnknownCharactersLeaveThePenAlone) {
  engine.textCursorX = 3.0f;
  engine.textCursorY = 4.0f;
  drawText("", 100.0f, 50.0f, 1.0f);
  EXPECT_TRUE(drawn().empty());
  EXPECT_EQ(engine.textCursorX, 3.0f);
  EXPECT_EQ(engine.textCursorY, 4.0f);
  engine.textCursorX = 0.0f;
  engine.textCursorY = 0.0f;

  drawText(
      "AZ\xE9"
      "B|",
      100.0f, 50.0f, 1.0f);  // no glyph for Z nor for e-acute
  const std::vector<Drawn> expected = {
      {'A', 100, 50, 10, 7}, {'A', 107, 50, 10, 7}, {'B', 114, 50, 12, 9}};
  EXPECT_EQ(drawn(), expected);
}

TEST_F(TextRendererTest, WithoutAFontOnlyTheControlCharactersMoveThePen) {
  engine.fontGlyphs.assign(kFontGlyphCount, FontGlyph{});
  drawText(" AB \\", 100.0f, 50.0f, 1.0f);
  EXPECT_TRUE(drawn().empty());
  EXPECT_EQ(engine.textCursorX, 0.0f);
  EXPECT_EQ(engine.textCursorY, 0.0f);  // a line height of 0
  engine.textCursorY = 9.0f;
  drawText("A|", 0.0f, 0.0f, 1.0f);
  EXPECT_EQ(engine.textCursorY, 0.0f);
}

}  // namespace
}  // namespace text_test
