// The frame driver: update step, world draw batch, overlay, flip, sleep and window drag.
#include "core/ENV.h"
#include "core/numbers.h"
#include "objects/SGFXCORE.h"
#include "platform/input.h"
#include "platform/quad.h"
#include "platform/screen.h"
#include "platform/system.h"
#include "platform/window.h"
#include "world/DDD_NODE.h"
#include "world/FWORLD.h"
#include "world/OUTPUT.h"

void runFrame() {
  if (platform::foregroundWindow() != engine.gameWindow) {
    platform::sleepMs(kBackgroundSleepMs);
    return;
  }
  updateWorld();
  platform::beginBatch();
  drawWorld();
  // Without text smoothing the texts go over the result of the screen effects once more.
  if (engine.TEXTSMOOTH == 0) drawScreenTexts(engine.currentMap);
  platform::endBatch();
  drawOverlay();
  platform::flipScreen();
  platform::sleepMs(engine.multitaskDelay >= kMinFrameSleepMs ? engine.multitaskDelay
                                                              : kMinFrameSleepMs);
  if (engine.FULLSCREEN == 0.0f) dragWindow();
}

void updateWorld() {
  if (engine.gamePaused != 0) return;
  if (engine.DYNAMICSCROLL != 0) dynamicScroll(engine.playerTileIndex);
  // The collision grid takes in the scroll (and whatever changed since the last frame) here.
  beginCollisionFrame();
  passAllTiles();
  endCollisionFrame();
}

void dragWindow() {
  platform::examineMouse();
  if (!platform::mouseLeftButton()) return;
  engine.windowX += static_cast<float>(platform::mouseDeltaX());
  engine.windowY += static_cast<float>(platform::mouseDeltaY());
  platform::moveWindow(engine.gameWindow, roundToInt(engine.windowX), roundToInt(engine.windowY));
}
