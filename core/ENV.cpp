// The engine state instance and its defaults.
#include "core/ENV.h"

EngineState engine;

void initEngineState() {
  engine = EngineState{};
  engine.errorTexts.assign(11, std::string());
  engine.tiles.assign(2, WorldTile{});
  engine.fontGlyphs.assign(256, FontGlyph{});
}
