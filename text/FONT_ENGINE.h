// The bitmap font engine: the game's own font, loaded from a character list and glyph images.
//
// The font is one image per character, each turned into a quad sprite zoomed to its scale-1 size
// on the screen. It is loaded once at start-up, after the screen is open, into engine.fontGlyphs;
// the text renderer draws from it. A missing list or image leaves characters without a glyph,
// silently.
#pragma once

#include <cstdint>
#include <string>

// Most characters a character list may name; the rest of a longer line is ignored, since list
// position p fills the work field of record p and the table has one record per code 0..255.
constexpr int32_t kMaxFontListCharacters = 255;

// Called by main as the last start-up step: freeFontGlyphs, then loadFont(engine.FONTFUNDAMENT).
void initFonts();

// Frees every glyph's quad sprite and sprite and sets scalerX and scalerY from the screen and the
// design resolution (the values the glyph sizes are computed with).
void freeFontGlyphs();

// Reads the first line of the character list at `listPath` (used as written) and loads each listed
// character's image from engine.FONT + "\" + name + engine.GFXCODEC. The first character is
// processed twice (list positions 0 and 1); later loads of one record replace earlier ones. An
// unopenable list loads nothing.
void loadFont(const std::string& listPath);

// The image name (without folder and extension) the loader reads for a listed character: "." is
// "POINT", "a" is "_a", the heart and ID-card codes name their icons. For content checks and tools.
std::string glyphFileName(uint8_t character);

// The glyph record (character code) a listed character loads: its own code, except that the u with
// diaeresis reloads "u" and the sharp s reloads "S". For content checks and tools.
int32_t glyphRecordCode(uint8_t character);
