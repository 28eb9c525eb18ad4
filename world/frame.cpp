// The frame driver: update step, world draw batch, overlay, flip, sleep and window drag.
#include "content/STREAM_SYS.h"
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

namespace {

// Tiles ahead of the pass whose first two cache lines (all the pass reads of a tile that asks for
// nothing) are fetched early: the pass is a walk over the whole array and would otherwise wait for
// memory at nearly every record.
constexpr int32_t kPrefetchDistance = 16;

void prefetchTile(int32_t tile) {
  if (static_cast<size_t>(tile) >= engine.tiles.size()) return;
  const char* record = reinterpret_cast<const char*>(&engine.tiles[static_cast<size_t>(tile)]);
  __builtin_prefetch(record);
  __builtin_prefetch(record + kTileRecordAlignment);
}

}  // namespace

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
  // Each tile is moved and then streamed before the next tile's turn, so the pass of tile i + 1
  // sees tile i already moved and streamed. Its own steps (growth, life time, movement, player
  // control, animation sizes, flicker) write tile i, which no other tile's collision test looks at
  // before its pass ends; its spawns and contacts mark the tiles they write as they go.
  for (int32_t i = 0; i <= engine.tileCount && static_cast<size_t>(i) < engine.tiles.size(); ++i) {
    prefetchTile(i + kPrefetchDistance);
    objectPass(i);
    // streamTile leaves a tile with noStream alone; most tiles of a large map are such tiles.
    if (engine.tiles[i].noStream == 0) streamTile(i);
    markTileMoved(i);
  }
  endCollisionFrame();
}

void dragWindow() {
  platform::examineMouse();
  if (!platform::mouseLeftButton()) return;
  engine.windowX += static_cast<float>(platform::mouseDeltaX());
  engine.windowY += static_cast<float>(platform::mouseDeltaY());
  platform::moveWindow(engine.gameWindow, roundToInt(engine.windowX), roundToInt(engine.windowY));
}
