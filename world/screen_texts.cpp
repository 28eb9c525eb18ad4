// The screen texts in the bitmap font: title, text screens, score line and pause text.
#include <string>

#include "core/ENV.h"
#include "core/map_numbers.h"
#include "platform/files.h"
#include "text/TEXT_ENGINE.h"
#include "world/FWORLD.h"

namespace {

// The title's blink cycle: shown while the counter is below kBlinkShownBelow, restarted once it is
// above kBlinkRestartAbove.
constexpr int32_t kBlinkShownBelow = 60;
constexpr int32_t kBlinkRestartAbove = 120;

// Positions as fractions of the screen size, and scales.
constexpr float kPressStartX = 0.4f;
constexpr float kPressStartY = 0.8f;
constexpr float kPressStartScale = 0.7f;
constexpr float kCreditX = 1.0f;
constexpr float kCreditY = 0.9f;
constexpr float kCreditScale = 0.5f;
constexpr float kTextScreenX = 2.0f;
constexpr float kTextScreenY = 0.2f;
constexpr float kTextScreenScale = 0.8f;
constexpr float kScoreLineY = 0.1f;
constexpr float kScoreX = 0.1f;
constexpr float kMessageX = 0.5f;
constexpr float kLivesX = 0.8f;
constexpr float kScoreLineScale = 1.0f;
constexpr float kPauseX = 0.45f;
constexpr float kPauseY = 0.45f;
constexpr float kPauseScale = 1.0f;

constexpr const char* kTextScreenFile = "copyright";

void drawCreditLine() {
  drawText(upperCase1252(creditLine()), kCreditX, engine.screenHeight * kCreditY, kCreditScale);
}

void drawTitleTexts() {
  ++engine.titleBlinkCounter;
  if (engine.titleBlinkCounter < kBlinkShownBelow) {
    drawText(upperCase1252(kPressStartText), engine.screenWidth * kPressStartX,
             engine.screenHeight * kPressStartY, kPressStartScale);
  }
  if (engine.titleBlinkCounter > kBlinkRestartAbove) engine.titleBlinkCounter = 0;
  drawCreditLine();
}

// The text screen's lines as last read, upper-cased, with the path and version they came from.
struct TextScreenFile {
  bool read = false;
  std::string path;
  platform::FileStamp stamp;
  TextLines text;
};

// Reads the file's lines, upper-cased; no lines when it cannot be opened.
void readTextScreenLines(const std::string& path, TextLines* text) {
  *text = TextLines{};
  const int32_t file = platform::openFileRead(path);
  if (file == 0) return;
  while (!platform::endOfFile(file)) addTextLine(text, upperCase1252(platform::readLine(file)));
  platform::closeFile(file);
}

// The text-screen file as it is now: read again only when its size or modification time changed
// since the last look, so it can be edited while the game runs without being read every frame.
const TextLines& textScreenLines() {
  static TextScreenFile file;
  const std::string path = engine.engineBasePath + kTextScreenFile;
  platform::FileStamp stamp;
  if (!platform::fileStamp(path, &stamp)) {
    file = TextScreenFile{};
  } else if (!file.read || file.path != path || file.stamp != stamp) {
    readTextScreenLines(path, &file.text);
    file.read = true;
    file.path = path;
    file.stamp = stamp;
  }
  return file.text;
}

// Each line of the file is one text, all drawn from the same origin.
void drawTextScreen() {
  drawTextLines(textScreenLines(), kTextScreenX, engine.screenHeight * kTextScreenY,
                kTextScreenScale);
}

int32_t playerScore() {
  const int32_t index = engine.playerTileIndex;
  if (index < 0 || static_cast<size_t>(index) >= engine.tiles.size()) return 0;
  return engine.tiles[static_cast<size_t>(index)].worldFTileScore;
}

void drawLevelTexts() {
  if (engine.FULLSCREEN != 0.0f) drawCreditLine();
  const float y = engine.screenHeight * kScoreLineY;
  drawText(upperCase1252(kScoreLabel + std::to_string(playerScore()) + "|"),
           engine.screenWidth * kScoreX, y, kScoreLineScale);
  drawText(" " + engine.hudMessage + "|", engine.screenWidth * kMessageX, y, kScoreLineScale);
  drawText(" " + engine.hudLives + "|", engine.screenWidth * kLivesX, y, kScoreLineScale);
}

}  // namespace

std::string creditLine() {
  return " |engine programming: the quorvel team - version: " + engine.VERSION + "|";
}

void drawScreenTexts(int32_t mapNumber) {
  if (mapNumber == kTitleMap) {
    drawTitleTexts();
  } else if (mapNumber >= kFirstTextScreenMap && mapNumber <= kLastTextScreenMap) {
    drawTextScreen();
  } else {
    drawLevelTexts();
  }
  if (engine.gamePaused == 1) {
    drawText(upperCase1252(kPauseText), engine.screenWidth * kPauseX, engine.screenHeight * kPauseY,
             kPauseScale);
  }
}
