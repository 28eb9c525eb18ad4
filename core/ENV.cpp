// The engine state instance and its defaults.
#include "core/ENV.h"

#include "platform/window.h"

EngineState engine;

namespace {

// The desktop whose size the screen takes.
constexpr int32_t kMainDesktop = 0;

// The configuration folder: the current directory, a separator, then "\CORE\". The directory gets
// its own separator and "\CORE\" brings another; the platform treats the doubled separator as one.
std::string engineBasePathFor(const std::string& currentDirectory) {
  return currentDirectory + "\\" + "\\CORE\\";
}

}  // namespace

void readDesktopSize() {
  platform::examineDesktops();
  engine.screenWidth = static_cast<float>(platform::desktopWidth(kMainDesktop));
  engine.screenHeight = static_cast<float>(platform::desktopHeight(kMainDesktop));
}

void initEngineState() {
  engine = EngineState{};
  engine.engineBasePath = engineBasePathFor(platform::currentDirectory());
  engine.WARNINGS = engine.engineBasePath;
  readDesktopSize();
  engine.errorTexts.assign(kErrorTextCount, std::string());
  engine.tiles.assign(kInitialTileCount, WorldTile{});
  engine.fontGlyphs.assign(kFontGlyphCount, FontGlyph{});
}
