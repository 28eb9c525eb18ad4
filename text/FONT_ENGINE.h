// The bitmap font engine: the game's own font, loaded from a character list and glyph images.
#pragma once

// Loads the game's font at start-up.
void initFonts();
