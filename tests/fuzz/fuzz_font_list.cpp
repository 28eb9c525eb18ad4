// Fuzz target: the font's character-list reader and glyph loader over arbitrary list bytes, with
// the list and the glyph images read from memory.
#include <cstdint>
#include <string>
#include <vector>

#include "core/ENV.h"
#include "platform/headless/control.h"
#include "platform/quad.h"
#include "platform/screen.h"
#include "platform/system.h"
#include "tests/fuzz/fuzz_common.h"
#include "tests/support/environment.h"
#include "text/FONT_ENGINE.h"

namespace {

// A few glyph images, so that lists naming them load real sprites and quads.
constexpr const char* kGlyphNames[] = {"A", "_a", "HERZ", "IDCARD", "POINT", "_u", "S", "1"};

void fail(bool condition, const char* what) { check(condition, "font list", what); }

std::string setUp() {
  test_support::resetEngine();
  test_support::openScreen(640, 480);
  test_support::setDesignSize(320.0f, 240.0f);
  engine.FONT = std::string(kMemoryFolder) + "f";
  engine.GFXCODEC = ".tga";
  int32_t size = 3;
  for (const char* name : kGlyphNames) {
    headless::setMemoryFile(engine.FONT + "/" + name + ".tga", test_support::tgaText(size++, 4));
  }
  return std::string(kMemoryFolder) + "list.txt";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string listPath = setUp();
  headless::setMemoryFile(listPath, inputBytes(data, size));
  freeFontGlyphs();
  loadFont(listPath);
  forgetLookupsNowAndThen();
  fail(engine.fontGlyphs.size() == static_cast<size_t>(kFontGlyphCount), "table size");
  int32_t glyphs = 0;
  for (const FontGlyph& glyph : engine.fontGlyphs) {
    fail(glyph.quad == 0 || platform::quadValid(glyph.quad), "stale quad");
    fail(glyph.sprite == 0 || platform::spriteValid(glyph.sprite), "stale sprite");
    if (glyph.sprite != 0) ++glyphs;
  }
  // Reloads free what they replace: one live sprite per record that holds one, nothing else.
  fail(headless::liveCount(headless::HandleType::kSprite) == glyphs, "leaked sprites");
  fail(headless::liveCount(headless::HandleType::kFile) == 0, "list file left open");
  return 0;
}
