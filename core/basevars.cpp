// Platform start-up, the screen modes and the black first frame, and the start sound.
#include "core/basevars.h"

#include <string>

#include "core/ENV.h"
#include "core/numbers.h"
#include "core/systemcore.h"
#include "platform/input.h"
#include "platform/quad.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "platform/window.h"

namespace {

// Below both of these the desktop is too small for the game.
constexpr float kMinDesktopWidth = 320.0f;
constexpr float kMinDesktopHeight = 240.0f;
// FULLSCREEN from this value on means full screen.
constexpr float kFullscreenFrom = 1.0f;
// The window's client area exceeds the screen by this many pixels in each direction.
constexpr float kWindowMargin = 1.0f;
constexpr const char* kPlingName = "PLING";
// Joystick mappings a player may put beside the configuration files.
constexpr const char* kJoystickMappingsName = "gamecontrollerdb.txt";

static_assert(kPlingSound == platform::kFixedSoundNumber);

// Opens the screen in the window just opened and stores the result; fatal when either failed.
void openScreenInWindow() {
  if (engine.gameWindow != 0) {
    engine.screenOpen = platform::openScreen(
        engine.gameWindow, 0, 0, roundToInt(engine.screenWidth), roundToInt(engine.screenHeight));
  }
  if (engine.screenOpen == 0) fatalError(kErrorOpenWorldScreen);
}

void openFullScreen() {
  engine.gameWindow =
      platform::openWindow(0, 0, roundToInt(engine.screenWidth + kWindowMargin),
                           roundToInt(engine.screenHeight + kWindowMargin), kWindowBanner,
                           platform::kWindowBorderless | platform::kWindowCentred);
  openScreenInWindow();
}

void openWindowedScreen() {
  const std::string title = std::string(kWindowBanner) + kVersionLabel + engine.VERSION;
  engine.gameWindow = platform::openWindow(roundToInt(engine.windowX), roundToInt(engine.windowY),
                                           roundToInt(engine.screenWidth + kWindowMargin),
                                           roundToInt(engine.screenHeight + kWindowMargin), title,
                                           platform::kWindowTitled);
  openScreenInWindow();
}

// The first visible picture is an empty black screen.
void showBlackFrame() {
  platform::beginBatch();
  platform::clearScreen(0, 0, 0);
  platform::endBatch();
  platform::flipScreen();
}

}  // namespace

void initPlatform() {
  if (!platform::startSpriteLayer()) fatalError(kErrorInit2dGfx);
  if (!platform::startQuadLayer()) fatalError(kErrorInit3dGfx);
  platform::startSoundLayer();  // without sound the game runs silent
  platform::startMouse();
  platform::startKeyboard();
  platform::loadJoystickMappings(engine.engineBasePath + kJoystickMappingsName);
  engine.joystickPresent = platform::startJoystick() ? 1 : 0;
}

void openScreen() {
  readDesktopSize();
  if (engine.screenWidth < kMinDesktopWidth && engine.screenHeight < kMinDesktopHeight) {
    fatalError(kErrorOpenWorldScreen);
  }
  if (engine.FULLSCREEN > 0.0f && engine.FULLSCREEN < kFullscreenFrom) {
    engine.screenWidth *= engine.FULLSCREEN;
    engine.screenHeight *= engine.FULLSCREEN;
    engine.FULLSCREEN = 0.0f;
  }
  if (engine.FULLSCREEN >= kFullscreenFrom) {
    openFullScreen();
  } else if (engine.FULLSCREEN == 0.0f) {
    openWindowedScreen();
  }
  // A negative FULLSCREEN opens nothing; main then ends the run without a word.
  if (engine.screenOpen != 0) showBlackFrame();
}

void loadStartSound() {
  platform::loadSoundAs(kPlingSound, engine.SOUNDPATH + kPlingName + engine.SOUNDCODEC);
}
