// The text and screen tests' fixture: the environment on a 1280 x 960 screen, hand-made glyph
// records and reading the draw log back as characters.
#pragma once

#include <cstdint>
#include <string>

#include "core/ENV.h"
#include "platform/quad.h"
#include "platform/screen.h"
#include "tests/support/engine_test.h"

namespace text_test {

class TextFixture : public test_support::EngineTest {
 protected:
  void SetUp() override { freshScreen(1280, 960); }

  static void makeGlyph(uint8_t code, float drawWidth, float drawHeight) {
    test_support::makeGlyph(code, drawWidth, drawHeight);
  }

  // The character whose glyph quad `quad` is, or 0 when none is.
  static uint8_t characterOf(int32_t quad) {
    for (int32_t code = 0; code < kFontGlyphCount; ++code) {
      if (quad != 0 && engine.fontGlyphs[code].quad == quad) return static_cast<uint8_t>(code);
    }
    return 0;
  }

  // The characters displayed since the log was last cleared, in order.
  static std::string displayedCharacters() {
    std::string drawn;
    for (const headless::LogEntry& entry : headless::logOf(headless::LogKind::kDisplay)) {
      drawn += static_cast<char>(characterOf(entry.handle));
    }
    return drawn;
  }
};

}  // namespace text_test
