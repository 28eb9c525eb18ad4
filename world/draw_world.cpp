// The world draw step: tiles with their blending, picture-in-picture, frame rate and mirrors.
//
// Stretched backgrounds and animated tiles by direction are drawn here too; the frame count adapts
// the delay once per second.
#include <string>

#include "content/IO.h"
#include "content/world_tile.h"
#include "core/ENV.h"
#include "core/numbers.h"
#include "objects/SGFXCORE.h"
#include "platform/quad.h"
#include "platform/system.h"
#include "world/FWORLD.h"

namespace {

// Where and how opaque the picture-in-picture copy is shown.
constexpr int32_t kPipX = 1;
constexpr int32_t kPipY = 1;
constexpr int32_t kPipAlpha = 200;
// Below this many frames in a second the sleep per frame is lowered by one millisecond.
constexpr int32_t kTargetFramesPerSecond = 50;
constexpr int32_t kRateIntervalMs = 1000;

constexpr const char* kMirrorAtLeft = "LEFT";
constexpr const char* kMirrorAtRight = "RIGHT";
constexpr const char* kMirrorAtTop = "TOP";
constexpr const char* kMirrorAtDown = "DOWN";
constexpr const char* kMirrorAtFloor = "FLOOR";

// Sets the tile's blending: the ordinary alpha blending for an empty postEFFECT, its own pair when
// both factors parse non-zero, otherwise the mode set last stays.
void chooseBlend(const WorldTile& t) {
  if (t.postEFFECT.empty()) {
    platform::setBlendMode(platform::kDefaultBlendSource, platform::kDefaultBlendDestination);
    return;
  }
  parsePostEffect(t.postEFFECT);
  if (engine.blendSrc != 0 && engine.blendDst != 0) {
    platform::setBlendMode(engine.blendSrc, engine.blendDst);
  }
}

void drawTile(int32_t i) {
  const WorldTile& t = engine.tiles[i];
  chooseBlend(t);
  if (t.worldFStretch == 1) {
    platform::displayQuad(t.worldFTileQuadSprite, 0, 0,
                          roundToInt(t.worldFTileTransparency - t.worldFTileFadeIn));
  }
  if (t.worldFTileIsAnim == 1) {
    drawAnimatedTile(i);
  } else if (t.worldFTileIsMirror == 0) {
    platform::displayQuad(
        t.worldFTileQuadSprite, roundToInt(t.worldFTileMapX), roundToInt(t.worldFTileMapY),
        roundToInt(t.worldFTileTransparency - t.worldFTileFadeIn - t.worldFTileFadeOut));
  }
}

// Tiles ahead of the draw loop whose fields it reads are fetched early: the loop walks the whole
// array, four cache lines a drawn tile, and would otherwise wait for memory at nearly every record.
constexpr size_t kPrefetchDistance = 16;

void prefetchDrawnFields(size_t tile) {
  if (tile >= engine.tiles.size()) return;
  const WorldTile& t = engine.tiles[tile];
  __builtin_prefetch(&t.worldFTileMapX);
  __builtin_prefetch(&t.worldFTileQuadSprite);
  __builtin_prefetch(&t.worldFStretch);
  __builtin_prefetch(&t.postEFFECT);
}

void drawMirrors() {
  if (engine.mirrorsOff == 1) return;
  for (int32_t m = 0; m < engine.mirrorCount && static_cast<size_t>(m) < engine.mirrorList.size();
       ++m) {
    const int32_t tile = engine.mirrorList[m];
    if (tile < 0 || static_cast<size_t>(tile) >= engine.tiles.size()) continue;
    const WorldTile& t = engine.tiles[tile];
    if (t.worldFTileIsMirror < 1 || t.worldFTileOnScreen != 1 || t.worldFTileInView != 1) continue;
    const std::string& at = t.worldFTileMirrorAt;
    if (at == kMirrorAtLeft) {
      mirrorLeft(tile);
    } else if (at == kMirrorAtRight) {
      mirrorRight(tile);
    } else if (at == kMirrorAtTop) {
      mirrorTop(tile);
    } else if (at == kMirrorAtDown) {
      mirrorDown(tile);
    } else if (at == kMirrorAtFloor) {
      mirrorFloor(tile);
    }
  }
}

}  // namespace

void drawWorld() {
  for (int32_t i = 0; i <= engine.tileCount && static_cast<size_t>(i) < engine.tiles.size(); ++i) {
    prefetchDrawnFields(static_cast<size_t>(i) + kPrefetchDistance);
    const WorldTile& t = engine.tiles[i];
    if (t.worldFTileIsActive == 1 && t.worldFTileGfxLoaded == 1) drawTile(i);
    afterDraw(i);
  }
  if (engine.PIP != 0) {
    drawPictureInPicture();
    if (engine.pipQuad != 0) platform::displayQuad(engine.pipQuad, kPipX, kPipY, kPipAlpha);
  }
  countFrame();
  drawMirrors();
  drawScreenTexts(engine.currentMap);
  if (engine.APPSMOOTH > 0 || engine.BLOOM != 0) applyScreenEffects();
}

void drawAnimatedTile(int32_t tile) {
  if (tile < 0 || static_cast<size_t>(tile) >= engine.tiles.size()) return;
  WorldTile& t = engine.tiles[tile];
  FrameSetId set = kSetDefault;
  if (!frameSetOfDirection(t.worldFTileActualDirection, &set)) return;  // no set for that code
  const FrameSetView view = findFrameSetView(t, set);
  if (view.quads == nullptr) return;
  // A frame number outside the arrays names no frame.
  const int32_t frame = *view.currentFrame;
  if (frame < 0 || frame >= kFrameSlots) return;
  platform::zoomQuad(view.quads[frame], view.widths[frame], view.heights[frame]);
  platform::displayQuad(view.quads[frame], roundToInt(t.worldFTileMapX),
                        roundToInt(t.worldFTileMapY),
                        roundToInt(t.worldFTileTransparency - t.worldFTileFadeIn));
}

void countFrame() {
  ++engine.frameCounter;
  const int32_t now = platform::ticks();
  if (now > engine.nextRateTick) {
    if (engine.frameCounter < kTargetFramesPerSecond && engine.multitaskDelay >= 1) {
      --engine.multitaskDelay;
    }
    engine.frameCounter = 0;
    // Near the tick count's wrap the sum wraps as well, in defined unsigned arithmetic.
    engine.nextRateTick =
        static_cast<int32_t>(static_cast<uint32_t>(now) + static_cast<uint32_t>(kRateIntervalMs));
  }
}
