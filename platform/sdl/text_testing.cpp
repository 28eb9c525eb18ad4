// Inspection of the SDL backend's system-font text for its own tests and benchmarks.
#include "platform/sdl/sdl_state.h"
#include "platform/sdl/testing.h"

namespace platform::sdl {

void setGlyphTextEnabled(bool enabled) { sdlState.glyphs.enabled = enabled; }

TextCounts textCounts() {
  TextCounts counts;
  counts.cachedLines = static_cast<int32_t>(sdlState.textCache.size());
  counts.glyphRenders = sdlState.glyphs.glyphRenders;
  counts.atlasResets = sdlState.glyphs.atlasResets;
  return counts;
}

}  // namespace platform::sdl
