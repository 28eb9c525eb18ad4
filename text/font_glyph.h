// The bitmap font's glyph record: one character of the game's own font.
#pragma once

#include <cstdint>
#include <string>

// The heart icon's character code (code page 1252 capital A with diaeresis); hudLives starts with
// three of them.
constexpr char kHeartGlyph = '\xC4';
// The ID-card icon's character code (capital O with diaeresis): appended to hudMessage for every
// card picked up, removed for every door opened with one.
constexpr char kIdCardGlyph = '\xD6';

struct FontGlyph {
  float drawWidth = 0.0f;   // zoom width at scale 1: the image's HEIGHT in pixels times scalerX
  float drawHeight = 0.0f;  // zoom height at scale 1: the image's WIDTH times scalerY; also the
                            // glyph's horizontal pen advance
  int32_t sprite = 0;       // sprite number of the loaded image; 0 when none
  int32_t quad = 0;         // quad sprite made from `sprite`; 0 when none (then not drawable)
  std::string fileName;     // loader work field: record p holds the file name of list position p
};
