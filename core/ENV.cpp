// The engine state instance and its defaults.
#include "core/ENV.h"

#include "platform/window.h"

EngineState engine;

namespace {

// The desktop whose size the screen starts with.
constexpr int32_t kMainDesktop = 0;

}  // namespace

std::string engineBasePathFor(const std::string& currentDirectory) {
  // The directory gets its own separator and "\CORE\" brings another; the platform treats the
  // doubled separator as one.
  return currentDirectory + "\\" + "\\CORE\\";
}

void initEngineState() {
  engine = EngineState{};
  engine.engineBasePath = engineBasePathFor(platform::currentDirectory());
  engine.WARNINGS = engine.engineBasePath;
  platform::examineDesktops();
  engine.screenWidth = static_cast<float>(platform::desktopWidth(kMainDesktop));
  engine.screenHeight = static_cast<float>(platform::desktopHeight(kMainDesktop));
  engine.errorTexts.assign(kErrorTextCount, std::string());
  engine.tiles.assign(kInitialTileCount, WorldTile{});
  engine.fontGlyphs.assign(kFontGlyphCount, FontGlyph{});
}
