// The engine state: the one engine-wide record of settings and run-time variables, and its defaults.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "content/world_tile.h"
#include "text/font_glyph.h"

struct EngineState {
  // Fields are filled in by the engine core; see initEngineState.

  // ---- Tables owned by the record (allocated by initEngineState) ----
  std::vector<std::string> errorTexts;  // 11 error messages by error code
  std::vector<WorldTile> tiles;         // the world tile array, indexed by tile number
  std::vector<FontGlyph> fontGlyphs;    // 256 glyph records by character code
};

// The one instance; lives for the whole run.
extern EngineState engine;

// Sets every field to its default, computes engineBasePath, queries the desktop size and allocates
// the tables. Called first by main.
void initEngineState();
