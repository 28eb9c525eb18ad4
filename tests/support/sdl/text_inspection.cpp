// Inspection of the SDL backend's system-font text for its tests and benchmarks.
#include "platform/sdl/glyph_cache.h"
#include "platform/sdl/sdl_state.h"
#include "tests/support/sdl/sdl_inspection.h"

namespace platform::sdl {

int32_t systemTextHeight() {
  TTF_Font* font = systemFont();
  return font == nullptr ? 0 : TTF_FontLineSkip(font);
}

void setGlyphTextEnabled(bool enabled) { sdlState.glyphs.enabled = enabled; }

TextCounts textCounts() {
  TextCounts counts;
  counts.cachedLines = static_cast<int32_t>(sdlState.textCache.size());
  counts.glyphRenders = sdlState.glyphs.glyphRenders;
  counts.atlasResets = sdlState.glyphs.atlasResets;
  return counts;
}

}  // namespace platform::sdl
