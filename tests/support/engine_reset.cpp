// A fresh engine on the headless backend.
#include "tests/support/engine_reset.h"

#include "core/ENV.h"
#include "platform/headless/control.h"
#include "platform/quad.h"
#include "platform/screen.h"
#include "platform/system.h"

namespace test_support {

void resetBackend() {
  headless::resetHeadless();
  platform::registerDecoders();
}

void resetEngine() {
  resetBackend();
  initEngineState();
  // Cleared last, so a test's log starts without entries from the set-up steps above.
  headless::clearLog();
}

int32_t openScreen(int32_t width, int32_t height) {
  // The result is stored even when it is 0, and the sizes are recorded either way, so callers must
  // check the returned number.
  engine.gameWindow = headless::openTestScreen(width, height);
  engine.screenWidth = static_cast<float>(width);
  engine.screenHeight = static_cast<float>(height);
  headless::clearLog();
  return engine.gameWindow;
}

void makeGlyph(uint8_t code, float drawWidth, float drawHeight) {
  FontGlyph& glyph = engine.fontGlyphs[code];
  // The grab is 4 by 4 whatever sizes are passed; those go only into drawWidth and drawHeight. The
  // sprite comes first because the quad is created from it.
  glyph.sprite = platform::grabSprite(0, 0, 4, 4);
  glyph.quad = platform::createQuad(glyph.sprite);
  glyph.drawWidth = drawWidth;
  glyph.drawHeight = drawHeight;
}

void setDesignSize(float width, float height) {
  engine.SOURCEWIDTH = width;
  engine.SOURCEHEIGHT = height;
}

}  // namespace test_support
