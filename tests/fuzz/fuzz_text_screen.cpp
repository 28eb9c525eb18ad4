// Fuzz target: the text screen's `copyright` text and the text renderer's control characters. The
// text screen (read from memory, lines below the screen skipped) must draw exactly what handling
// every character of every line one by one draws, and leave the pen where that leaves it.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/ENV.h"
#include "core/map_numbers.h"
#include "platform/files.h"
#include "platform/headless/control.h"
#include "platform/quad.h"
#include "platform/screen.h"
#include "platform/system.h"
#include "tests/fuzz/fuzz_common.h"
#include "tests/support/environment.h"
#include "text/TEXT_ENGINE.h"
#include "world/FWORLD.h"

namespace {

// A small screen, so that short inputs already run past its right and bottom edges.
constexpr int32_t kScreenWidth = 160;
constexpr int32_t kScreenHeight = 120;
// The text screen's own origin and scale.
constexpr float kTextScreenX = 2.0f;
constexpr float kTextScreenScale = 0.8f;
constexpr float kTextScreenY = kScreenHeight * 0.2f;

void fail(bool condition, const char* what) { check(condition, "text screen", what); }

std::string setUp() {
  test_support::resetEngine();
  test_support::openScreen(kScreenWidth, kScreenHeight);
  engine.engineBasePath = kMemoryFolder;
  for (char c : std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789:.-")) {
    test_support::makeGlyph(static_cast<uint8_t>(c), 8.0f + (c % 5), 6.0f + (c % 7));
  }
  test_support::makeGlyph(0xC4, 0.0f, 9.0f);   // a glyph of no width
  test_support::makeGlyph(0x80, 40.0f, 0.5f);  // a tall, narrow one
  return engine.engineBasePath + "copyright";
}

// One displayed glyph: its quad, position and size.
struct Display {
  int32_t quad, x, y, width, height;
  bool operator==(const Display&) const = default;
};

struct Drawn {
  std::vector<Display> displays;
  float penX = 0.0f;
  float penY = 0.0f;
};

Drawn drawnSoFar() {
  Drawn drawn;
  for (const headless::LogEntry& e : headless::logEntries()) {
    if (e.kind != headless::LogKind::kDisplay) continue;
    fail(e.x < kScreenWidth && e.y < kScreenHeight && e.x + e.width > 0 && e.y + e.height > 0,
         "glyph displayed off the screen");
    drawn.displays.push_back({e.handle, e.x, e.y, e.width, e.height});
  }
  drawn.penX = engine.textCursorX;
  drawn.penY = engine.textCursorY;
  return drawn;
}

bool samePen(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }

void expectSame(const Drawn& a, const Drawn& b, const char* what) {
  fail(a.displays == b.displays, what);
  fail(samePen(a.penX, b.penX) && samePen(a.penY, b.penY), what);
}

// Every character handled one by one, the first twice, as drawText is defined.
void drawEveryCharacter(std::string_view text, float x, float y, float scale) {
  if (text.empty()) return;
  for (size_t position = 0; position <= text.size(); ++position) {
    drawGlyph(static_cast<uint8_t>(text[position == 0 ? 0 : position - 1]), x, y, scale);
  }
}

// The file's lines as the text screen reads them, through the files service.
std::vector<std::string> fileLines(const std::string& path) {
  std::vector<std::string> lines;
  const int32_t file = platform::openFileRead(path);
  while (file != 0 && !platform::endOfFile(file)) {
    lines.push_back(upperCase1252(platform::readLine(file)));
  }
  platform::closeFile(file);
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string copyright = setUp();
  if (size < 2) return 0;
  // The first two bytes choose the line height's sign and the origin of the direct draws.
  const bool lineHeightNegative = (data[0] & 1) != 0;
  engine.fontGlyphs['A'].drawWidth = lineHeightNegative ? -8.0f : 8.0f;
  const float scale = static_cast<float>(data[0] >> 1) / 16.0f - 1.0f;
  const float originY = static_cast<float>(data[1]) * 2.0f - 100.0f;
  const std::string text = inputBytes(data + 2, size - 2);
  headless::setMemoryFile(copyright, text);

  engine.textCursorX = engine.textCursorY = 0.0f;
  headless::clearLog();
  drawScreenTexts(kFirstTextScreenMap);
  const Drawn screen = drawnSoFar();
  engine.textCursorX = engine.textCursorY = 0.0f;
  headless::clearLog();
  for (const std::string& line : fileLines(copyright)) {
    drawEveryCharacter(line, kTextScreenX, kTextScreenY, kTextScreenScale);
  }
  expectSame(screen, drawnSoFar(), "text screen differs from drawing every character");

  // The raw bytes as one text, control characters and all.
  engine.textCursorX = engine.textCursorY = 0.0f;
  headless::clearLog();
  drawText(text, 3.0f, originY, scale);
  const Drawn direct = drawnSoFar();
  engine.textCursorX = engine.textCursorY = 0.0f;
  headless::clearLog();
  drawEveryCharacter(text, 3.0f, originY, scale);
  expectSame(direct, drawnSoFar(), "drawText differs from drawing every character");
  fail(headless::liveCount(headless::HandleType::kFile) == 0, "file left open");
  return 0;
}
