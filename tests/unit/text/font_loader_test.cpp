// The bitmap font loader on a glyph folder written by the test.
#include <string>

#include "text/FONT_ENGINE.h"
#include "text_fixture.h"

namespace text_test {
namespace {

// Every glyph image of the fixture has its own width, so a record's size tells which file it holds.
struct GlyphFile {
  // Given without folder or extension; SetUp adds both when it writes the image.
  const char* name;
  int32_t width;
};
constexpr GlyphFile kGlyphFiles[] = {
    {"A", 10},      {"B", 11},  {"_a", 12}, {"POINT", 13}, {"HERZ", 14},
    {"IDCARD", 15}, {"_u", 16}, {"S", 17},  {"MINUS", 18}, {"u", 19},
};
constexpr int32_t kGlyphHeight = 5;

// Each test starts with a fresh folder of images, the engine pointed at it and no glyph loaded.
// Tests write a list with loadList and then read the records back, by size through loadedWidth and
// by valid handles through drawable.
class FontLoaderTest : public TextFixture {
 protected:
  void SetUp() override {
    TextFixture::SetUp();
    std::filesystem::create_directories(root() / "FONT");
    for (const GlyphFile& file : kGlyphFiles) {
      writeTga("FONT/" + std::string(file.name) + ".tga", file.width, kGlyphHeight);
    }
    engine.FONT = path("FONT");
    engine.GFXCODEC = ".tga";
    // A source size equal to the screen makes both scalers 1. freeFontGlyphs works the scalers out
    // again, so it has to come after these assignments.
    engine.SOURCEWIDTH = engine.screenWidth;
    engine.SOURCEHEIGHT = engine.screenHeight;
    freeFontGlyphs();
  }

  void loadList(const std::string& line) {
    // The second line must stay unread: after "AB." the work field at position 4 is still empty.
    writeFile("chars.txt", line + "\r\nZZZZ\r\n");
    loadFont(path("chars.txt"));
  }

  // The width of the image a record holds (0 when it holds none).
  static int32_t loadedWidth(uint8_t code) {
    return headless::spriteInfo(engine.fontGlyphs[code].sprite).width;
  }

  static bool drawable(uint8_t code) {
    return platform::quadValid(engine.fontGlyphs[code].quad) &&
           platform::spriteValid(engine.fontGlyphs[code].sprite);
  }
};

// Capital and small umlauts of A and O share one image but keep a record each, while both umlauts
// of U go to record 'u' and sharp s to 'S'.
TEST_F(FontLoaderTest, CharactersLoadTheirNamedImagesIntoTheirRecords) {
  struct Case {
    std::string list;
    uint8_t record;
    int32_t width;  // of the file expected in the record
  };
  const Case cases[] = {
      {"a", 'a', 12},     {"A", 'A', 10},     {".", '.', 13},     {"-", '-', 18},
      {"\xC4", 0xC4, 14}, {"\xE4", 0xE4, 14}, {"\xD6", 0xD6, 15}, {"\xF6", 0xF6, 15},
      {"\xFC", 'u', 16},  {"\xDC", 'u', 16},  {"\xDF", 'S', 17},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "list byte " << int(uint8_t(c.list[0])));
    // Empties the records of the previous case, so the sprite count below belongs to this list
    // alone.
    freeFontGlyphs();
    loadList(c.list);
    EXPECT_TRUE(drawable(c.record));
    EXPECT_EQ(loadedWidth(c.record), c.width);
    // One sprite although the only character is loaded twice: the second load releases the first.
    EXPECT_EQ(headless::liveCount(headless::HandleType::kSprite), 1);
  }
}

TEST_F(FontLoaderTest, UmlautsOfUAndSharpSReloadOtherRecordsAndGetNoGlyph) {
  loadList("u\xFC\xDF");
  EXPECT_EQ(loadedWidth('u'), 16);  // "_u", loaded three times (u twice, then u-umlaut)
  EXPECT_EQ(loadedWidth('S'), 17);
  // The bytes' own records stay empty, so a text must not expect a glyph under 0xFC or 0xDF.
  EXPECT_FALSE(drawable(0xFC));
  EXPECT_FALSE(drawable(0xDF));
  EXPECT_EQ(engine.fontGlyphs[0xFC].sprite, 0);
  // The earlier loads of "u" were freed: one sprite and one quad per record that holds a glyph.
  EXPECT_EQ(headless::liveCount(headless::HandleType::kSprite), 2);
  EXPECT_EQ(headless::liveCount(headless::HandleType::kQuad), 2);
}

// The records are used in two ways: fileName is indexed by the position in the list, sprite and
// quad by the character code. The repeated first character shifts the rest by one, so B, second in
// the list, has its name at 2.
TEST_F(FontLoaderTest, FirstCharacterIsProcessedTwiceAndPositionsFillTheWorkFields) {
  loadList("AB.");
  EXPECT_EQ(engine.fontGlyphs[0].fileName, "A");
  EXPECT_EQ(engine.fontGlyphs[1].fileName, "A");
  EXPECT_EQ(engine.fontGlyphs[2].fileName, "B");
  EXPECT_EQ(engine.fontGlyphs[3].fileName, "POINT");
  EXPECT_EQ(engine.fontGlyphs[4].fileName, "");
  EXPECT_TRUE(drawable('A'));
  EXPECT_TRUE(drawable('B'));
  EXPECT_EQ(loadedWidth('B'), 11);
  // Four loads leave three sprites, as both loads of "A" end in the same record.
  EXPECT_EQ(headless::liveCount(headless::HandleType::kSprite), 3);
  EXPECT_EQ(headless::liveCount(headless::HandleType::kQuad), 3);
}

TEST_F(FontLoaderTest, GlyphSizesSwapWidthAndHeightAndFollowTheScalers) {
  writeTga("FONT/Q.tga", 16, 16);
  writeTga("FONT/W.tga", 16, 8);
  engine.SOURCEWIDTH = 640.0f;
  engine.SOURCEHEIGHT = 480.0f;
  freeFontGlyphs();  // screen 1280 x 960: both scalers 2
  EXPECT_FLOAT_EQ(engine.scalerX, 2.0f);
  EXPECT_FLOAT_EQ(engine.scalerY, 2.0f);
  loadList("QW");
  const FontGlyph& square = engine.fontGlyphs['Q'];
  EXPECT_FLOAT_EQ(square.drawWidth, 32.0f);
  EXPECT_FLOAT_EQ(square.drawHeight, 32.0f);
  // 16 wide, 8 high: the zoom width comes from the height, the zoom height from the width.
  const FontGlyph& wide = engine.fontGlyphs['W'];
  EXPECT_FLOAT_EQ(wide.drawWidth, 16.0f);
  EXPECT_FLOAT_EQ(wide.drawHeight, 32.0f);
  EXPECT_EQ(headless::quadInfo(wide.quad).width, 16);
  EXPECT_EQ(headless::quadInfo(wide.quad).height, 32);

  // Unequal scalers show which one belongs to which size: 960 / 384 = 2.5 goes to the zoom height,
  // 1280 / 640 = 2 to the zoom width.
  engine.SOURCEHEIGHT = 384.0f;  // scalerY 2.5: 16 * 2.5 = 40, 8 * 2 = 16
  freeFontGlyphs();
  loadList("W");
  EXPECT_FLOAT_EQ(engine.fontGlyphs['W'].drawHeight, 40.0f);
  EXPECT_EQ(headless::quadInfo(engine.fontGlyphs['W'].quad).height, 40);
}

TEST_F(FontLoaderTest, EmptyOrMissingListOrMissingImageLoadsNothing) {
  loadList("");
  EXPECT_EQ(headless::liveCount(headless::HandleType::kSprite), 0);
  loadFont(path("no such list"));
  EXPECT_EQ(headless::liveCount(headless::HandleType::kSprite), 0);
  loadList("X");  // no image "X"
  EXPECT_FALSE(drawable('X'));
  EXPECT_EQ(headless::liveCount(headless::HandleType::kSprite), 0);
  // Every file opened on these paths is closed again, also where nothing could be loaded.
  EXPECT_EQ(headless::liveCount(headless::HandleType::kFile), 0);
}

TEST_F(FontLoaderTest, ListIsReadUpToIts255thCharacter) {
  // With the first character repeated, 255 characters take the positions 0 to 255. The B's begin
  // at the 256th character and are cut off.
  std::string list(255, 'A');
  list += std::string(45, 'B');
  loadList(list);
  EXPECT_TRUE(drawable('A'));
  EXPECT_FALSE(drawable('B'));
  EXPECT_EQ(engine.fontGlyphs[255].fileName, "A");
  EXPECT_EQ(headless::liveCount(headless::HandleType::kSprite), 1);
}

TEST_F(FontLoaderTest, FreeAndInitReleaseEveryGlyphAndReloadFromTheConfiguredList) {
  loadList("AB");
  freeFontGlyphs();
  EXPECT_EQ(headless::liveCount(headless::HandleType::kSprite), 0);
  EXPECT_EQ(headless::liveCount(headless::HandleType::kQuad), 0);
  EXPECT_FALSE(drawable('A'));

  writeFile("init.txt", "a-");
  engine.FONTFUNDAMENT = path("init.txt");
  // Leaves a glyph behind that the new list does not name, so initFonts has to release it and not
  // just load over it.
  loadList("B");
  initFonts();
  EXPECT_FALSE(drawable('B'));
  EXPECT_TRUE(drawable('a'));
  EXPECT_TRUE(drawable('-'));
  EXPECT_EQ(headless::liveCount(headless::HandleType::kSprite), 2);
}

}  // namespace
}  // namespace text_test
