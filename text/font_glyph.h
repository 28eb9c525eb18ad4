// The bitmap font's glyph record: one character of the game's own font.
#pragma once

#include <cstdint>

struct FontGlyph {
  // Fields are filled in by the font engine.
};
