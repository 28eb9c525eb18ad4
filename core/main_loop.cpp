// The start-up sequence and the main loop.
#include "core/main_loop.h"

#include "content/IO.h"
#include "core/ENV.h"
#include "core/basevars.h"
#include "core/gui.h"
#include "core/systemcore.h"
#include "platform/input.h"
#include "platform/system.h"
#include "platform/window.h"
#include "text/FONT_ENGINE.h"
#include "world/DDD_NODE.h"

void startEngine() {
  platform::registerDecoders();
  initEngineState();
  readIniConfig();
  readUserConfig();
  readErrorCodes();
  initPlatform();
  openScreen();
  loadStartSound();
  initFonts();
}

void runMainLoopPass() {
  // The event is taken off the queue and dropped: closing the window does not end the game.
  platform::pollWindowEvent();
  noteJoystickAttachment();
  handleGlobalInput();
  if (engine.nextMap != engine.currentMap) switchMap();
  runFrame();
}

void runMainLoop() {
  while (engine.quitRequested == 0) runMainLoopPass();
}

void runEngine() {
  startEngine();
  // Without a screen (a negative FULLSCREEN) the run ends at once and silently.
  if (engine.screenOpen != 0) {
    platform::examineKeyboard();
    runMainLoop();
  }
  shutdown();
}
