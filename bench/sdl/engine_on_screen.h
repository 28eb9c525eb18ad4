// What the SDL benchmarks that run engine steps share: the engine on a real window and screen,
// its content folders inside one benchmark folder.
#pragma once

#include <filesystem>
#include <string>

#include "core/ENV.h"
#include "platform/platform.h"

namespace bench_sdl {

// Starts the sprite and quad layers and the keyboard, opens a titled window with a `width` by
// `height` screen, and sets the engine to defaults on that screen (design resolution the same),
// with its image, map and sound folders in `folder` ("gfx", "maps", "snd"). False without a screen.
inline bool startEngineOnScreen(const std::string& title, int32_t width, int32_t height,
                                const std::filesystem::path& folder) {
  platform::registerDecoders();
  if (!platform::startSpriteLayer() || !platform::startQuadLayer()) return false;
  platform::startKeyboard();
  const int32_t window =
      platform::openWindow(0, 0, width + 1, height + 1, title, platform::kWindowTitled);
  if (window == 0 || platform::openScreen(window, 0, 0, width, height) == 0) return false;
  initEngineState();
  engine.gameWindow = window;
  engine.screenWidth = engine.SOURCEWIDTH = static_cast<float>(width);
  engine.screenHeight = engine.SOURCEHEIGHT = static_cast<float>(height);
  engine.GFX = (folder / "gfx").string() + "/";
  engine.SIMCORE = (folder / "maps").string() + "/";
  engine.SOUNDPATH = (folder / "snd").string() + "/";
  engine.WARNINGS = (folder / "warnings.txt").string();
  return true;
}

}  // namespace bench_sdl
