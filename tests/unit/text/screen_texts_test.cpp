// The title, text-screen, score and pause texts, read back from the draw log.
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>

#include "text/TEXT_ENGINE.h"
#include "text_fixture.h"
#include "world/ACTIONS.h"
#include "world/FWORLD.h"

namespace text_test {
namespace {

constexpr int32_t kTitle = 1000;
// A frame at 30 frames a second (the fastest of a few frames counts, so that a busy machine's
// preemption does not); sanitizer builds run the same steps several times slower.
#if defined(__SANITIZE_ADDRESS__)
constexpr int64_t kFrameBudgetMs = 200;
#else
constexpr int64_t kFrameBudgetMs = 33;
#endif
constexpr int32_t kLevel = 1;

class ScreenTextsTest : public TextFixture {
 protected:
  void SetUp() override {
    TextFixture::SetUp();  // screen 1280 x 960
    const std::string codes = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789:.-abc\xC4\xD6\xC0\xC9\xDC";
    for (char c : codes) makeGlyph(static_cast<uint8_t>(c), 8.0f, 8.0f);
    engine.engineBasePath = root().string() + "/";
    headless::clearLog();
  }

  // Displayed characters grouped by the y they were drawn at.
  static std::map<int32_t, std::string> linesByY() {
    std::map<int32_t, std::string> lines;
    for (const headless::LogEntry& e : headless::logOf(headless::LogKind::kDisplay)) {
      lines[e.y] += static_cast<char>(characterOf(e.handle));
    }
    return lines;
  }

  static std::string lineAt(int32_t y) {
    const auto lines = linesByY();
    const auto found = lines.find(y);
    return found == lines.end() ? std::string() : found->second;
  }
};

constexpr int32_t kPressStartY = 768;  // 0.8 of 960
constexpr int32_t kCreditY = 864;      // 0.9 of 960
constexpr int32_t kScoreY = 96;        // 0.1 of 960
constexpr int32_t kTextScreenY = 192;  // 0.2 of 960
constexpr int32_t kPauseY = 432;       // 0.45 of 960

TEST_F(ScreenTextsTest, TitleBlinksFiftyNineCallsShownAndSixtyTwoHidden) {
  for (int32_t call = 1; call <= 2 * 121 + 3; ++call) {
    SCOPED_TRACE(call);
    headless::clearLog();
    drawScreenTexts(kTitle);
    const bool shown = (call - 1) % 121 < 59;
    EXPECT_EQ(lineAt(kPressStartY), shown ? "PRESSSTART" : "");
    EXPECT_FALSE(lineAt(kCreditY).empty());
  }
}

TEST_F(ScreenTextsTest, PressStartLineSitsAtItsPlaceAndScale) {
  drawScreenTexts(kTitle);
  const auto displays = headless::logOf(headless::LogKind::kDisplay);
  ASSERT_FALSE(displays.empty());
  // 0.4 of 1280, after two space advances of an 8-pixel "I"; glyphs at scale 0.7 (5.6 -> 6).
  EXPECT_EQ(displays[0].x, 512 + 16);
  EXPECT_EQ(displays[0].width, 6);
}

TEST_F(ScreenTextsTest, CreditLineCarriesTheVersionAndShowsOverLevelsOnlyInFullScreen) {
  engine.VERSION = "q7.b";
  drawScreenTexts(kTitle);
  const std::string credit = lineAt(kCreditY);
  ASSERT_GE(credit.size(), 4u);
  EXPECT_EQ(credit.substr(credit.size() - 4), "Q7.B");

  headless::clearLog();
  engine.FULLSCREEN = 0.0f;
  drawScreenTexts(kLevel);
  EXPECT_EQ(lineAt(kCreditY), "");
  EXPECT_FALSE(lineAt(kScoreY).empty());

  headless::clearLog();
  engine.FULLSCREEN = 1.0f;
  drawScreenTexts(kLevel);
  EXPECT_EQ(lineAt(kCreditY), credit);
}

TEST_F(ScreenTextsTest, ScoreLineShowsScoreMessageAndHeartsOfThePlayerTile) {
  engine.tiles.resize(4);
  engine.tileCount = 2;
  engine.playerTileIndex = 2;
  engine.tiles[2].worldFTileScore = 40;
  engine.hudMessage = "\xD6\xD6";
  drawScreenTexts(kLevel);
  EXPECT_EQ(lineAt(kScoreY), "SCORE:40\xD6\xD6\xC4\xC4\xC4");

  // The score grows with the kill; message and lives are drawn as they are, not upper-cased.
  headless::clearLog();
  engine.tiles[0].weaponPower = 10;  // a shot from tile 0 kills tile 1, worth its hpMax
  engine.tiles[1].worldFTileIsActive = 1;
  engine.tiles[1].hp = 5;
  engine.tiles[1].hpMax = 25;
  hitTile(0, 1);
  engine.hudMessage = "abc";
  drawScreenTexts(kLevel);
  EXPECT_EQ(lineAt(kScoreY), "SCORE:65abc\xC4\xC4\xC4");
  const auto displays = headless::logOf(headless::LogKind::kDisplay);
  // " score:" starts at 0.1 of the width, the message at 0.5, the hearts at 0.8, each after two
  // space advances.
  EXPECT_EQ(displays.front().x, 128 + 16);
  EXPECT_EQ(displays[8].x, 640 + 16);
  EXPECT_EQ(displays.back().x, 1024 + 16 + 2 * 8);
}

TEST_F(ScreenTextsTest, PauseTextIsDrawnLastOverEveryScreen) {
  engine.gamePaused = 1;
  for (int32_t map : {kTitle, 1002, kLevel}) {
    SCOPED_TRACE(map);
    headless::clearLog();
    drawScreenTexts(map);
    EXPECT_EQ(lineAt(kPauseY), "GAMEPAUSED");
    const auto displays = headless::logOf(headless::LogKind::kDisplay);
    ASSERT_FALSE(displays.empty());
    EXPECT_EQ(displays.back().y, kPauseY);
    EXPECT_EQ(displays.back().x, 576 + 16 + 4 * 8 + 8 + 5 * 8);  // the D of " GAME PAUSED|"
  }
  headless::clearLog();
  engine.gamePaused = 0;
  drawScreenTexts(kLevel);
  EXPECT_EQ(lineAt(kPauseY), "");
}

TEST_F(ScreenTextsTest, TextScreensDrawTheFileReadAgainOnEveryCall) {
  for (int32_t map : {1001, 1002, 1003}) {
    SCOPED_TRACE(map);
    headless::clearLog();
    drawScreenTexts(map);  // no file: nothing at all
    EXPECT_TRUE(headless::logEntries().empty());
  }
  writeFile("copyright", " first|\r\n line\\two|\r\n");
  drawScreenTexts(1001);
  EXPECT_EQ(lineAt(kTextScreenY), "FIRSTLINE");
  EXPECT_EQ(lineAt(kTextScreenY + 8), "TWO");  // 1.2 * 8 * 0.8 = 7.68 lower, rounded
  writeFile("copyright", " \xE0\xE9\xFC|\r\n");
  headless::clearLog();
  drawScreenTexts(1003);
  EXPECT_EQ(lineAt(kTextScreenY), "\xC0\xC9\xDC");
  EXPECT_EQ(headless::liveCount(headless::HandleType::kFile), 0);
  EXPECT_EQ(engine.titleBlinkCounter, 0);
}

// The text is read again only when the file's size or modification time changes.
TEST_F(ScreenTextsTest, TextScreensReadTheFileAgainOnlyWhenItChanges) {
  writeFile("copyright", " abc|\r\n");
  drawScreenTexts(1001);
  EXPECT_EQ(lineAt(kTextScreenY), "ABC");
  struct stat info {};
  ASSERT_EQ(stat(path("copyright").c_str(), &info), 0);
  // The same size and modification time: the old text stays.
  writeFile("copyright", " cba|\r\n");
  const timespec times[2] = {info.st_atim, info.st_mtim};
  ASSERT_EQ(utimensat(AT_FDCWD, path("copyright").c_str(), times, 0), 0);
  headless::clearLog();
  drawScreenTexts(1001);
  EXPECT_EQ(lineAt(kTextScreenY), "ABC");
  // One nanosecond later: read again.
  timespec later[2] = {info.st_atim, info.st_mtim};
  later[1].tv_nsec = (later[1].tv_nsec + 1) % 1000000000;
  ASSERT_EQ(utimensat(AT_FDCWD, path("copyright").c_str(), later, 0), 0);
  headless::clearLog();
  drawScreenTexts(1001);
  EXPECT_EQ(lineAt(kTextScreenY), "CBA");
  // Gone: nothing drawn.
  std::filesystem::remove(path("copyright"));
  headless::clearLog();
  drawScreenTexts(1001);
  EXPECT_TRUE(headless::logEntries().empty());
}

// A text screen of 24 MiB (1.5 million lines) draws what a text of its first screenful of lines
// draws, and each frame of it stays within a frame's time.
TEST_F(ScreenTextsTest, HugeTextScreensDrawOnlyWhatTheScreenShows) {
  constexpr int32_t kLines = 1500000;
  constexpr int32_t kScreenfulLines = 200;           // 200 * 7.68 pixels reach well below 960
  const std::string line = " abc 0123456789\\\r\n";  // 16 bytes, with a line break
  std::string screenful;
  for (int32_t n = 0; n < kScreenfulLines; ++n) screenful += line;
  writeFile("copyright", screenful);
  engine.textCursorX = engine.textCursorY = 0.0f;
  drawScreenTexts(1001);
  const auto expected = linesByY();
  ASSERT_EQ(expected.size(), 100u);  // (960 - 192) / 7.68 lines fit below the text's top

  std::string huge;
  huge.reserve(line.size() * kLines);
  for (int32_t n = 0; n < kLines; ++n) huge += line;
  writeFile("copyright", huge);
  drawScreenTexts(1001);  // reads the file
  auto fastest = std::chrono::steady_clock::duration::max();
  for (int32_t frame = 0; frame < 3; ++frame) {
    engine.textCursorX = engine.textCursorY = 0.0f;
    headless::clearLog();
    const auto start = std::chrono::steady_clock::now();
    drawScreenTexts(1001);
    fastest = std::min(fastest, std::chrono::steady_clock::now() - start);
  }
  EXPECT_EQ(linesByY(), expected);
  EXPECT_LT(fastest, std::chrono::milliseconds(kFrameBudgetMs));
}

TEST(UpperCase1252, LettersFromAToZAndAccentedSmallLettersBecomeCapitals) {
  struct Case {
    std::string in, out;
  };
  const Case cases[] = {
      {"score: 12 az|", "SCORE: 12 AZ|"},
      {"\xE0\xE4\xF6\xFC\xFE", "\xC0\xC4\xD6\xDC\xDE"},
      {"\xF7\xFF", "\xF7\x9F"},  // division sign stays; y-diaeresis has its capital at 0x9F
      {"\xDF\xC4\xD6\x9A", "\xDF\xC4\xD6\x9A"},  // below 224 nothing changes
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(upperCase1252(c.in), c.out);
}

}  // namespace
}  // namespace text_test
