// Graphics streaming: load a tile's graphics when it is in view, release them after its keep time.
#include "content/IO.h"
#include "content/STREAM_SYS.h"
#include "core/ENV.h"
#include "core/numbers.h"
#include "platform/quad.h"
#include "platform/screen.h"
#include "platform/system.h"

namespace {

// Still images are loaded without the alpha flag, like every tile image.
constexpr bool kStillUseAlpha = false;

bool validTile(int32_t tile) {
  return tile >= 0 && static_cast<size_t>(tile) < engine.tiles.size();
}

// Loads or releases the graphics of a streamed tile by its on-screen flag. Kept apart from
// streamTile (and out of line) so that the tests streamTile makes of every tile each frame cost
// no more than the tests themselves.
[[gnu::noinline]] void streamInOrOut(int32_t tile) {
  const WorldTile& t = engine.tiles[tile];
  if (t.worldFTileInView == 1) {
    if (t.worldFTileIsAnim == 0) {
      loadStillGraphics(tile);
    } else if (t.worldFTileIsAnim == 1) {
      loadFrameSets(tile);
    }
  } else if (t.worldFTileInView == 0) {
    releaseStillGraphics(tile);
  }
}

}  // namespace

void streamTile(int32_t tile) {
  if (!validTile(tile) || engine.tiles[tile].noStream != 0) return;
  streamInOrOut(tile);
}

void loadStillGraphics(int32_t tile) {
  if (!validTile(tile)) return;
  WorldTile& t = engine.tiles[tile];
  if (t.worldFTileGfxLoaded != 0) return;
  // Handles left by an attempt whose quad sprite failed, or by a tile reset for spawning, are freed
  // first: the fields are their only owners, so a tile never holds more than one of each.
  if (platform::spriteValid(t.worldFTileSprite)) platform::freeSprite(t.worldFTileSprite);
  if (platform::quadValid(t.worldFTileQuadSprite)) platform::freeQuad(t.worldFTileQuadSprite);
  t.worldFTileSprite = platform::loadSprite(t.worldFTileObjectFile, kStillUseAlpha);
  if (t.worldFTileSprite == 0) return;
  t.worldFTileSourceWidth = static_cast<float>(platform::spriteWidth(t.worldFTileSprite));
  t.worldFTileSourceHeight = static_cast<float>(platform::spriteHeight(t.worldFTileSprite));
  t.worldFTileQuadSprite = platform::createQuad(t.worldFTileSprite);
  if (t.worldFTileQuadSprite == 0) return;
  platform::zoomQuad(t.worldFTileQuadSprite, roundToInt(t.worldFTileWidth),
                     roundToInt(t.worldFTileHeight));
  t.worldFTileGfxLoaded = 1;
  // The sprite is the decoded image, so its size is the one the file's header gives: the scale
  // factors follow from it without opening the file a second time for every tile that streams in.
  t.worldFTileScaleX = t.worldFTileWidth / t.worldFTileSourceWidth;
  t.worldFTileScaleY = t.worldFTileHeight / t.worldFTileSourceHeight;
  engine.streamLastLoad = 1;
}

void loadFrameSets(int32_t tile) {
  if (!validTile(tile)) return;
  if (engine.tiles[tile].worldFTileGfxLoaded != 0) return;
  for (int32_t set = kSetLeft; set < kFrameSetCount; ++set) {
    loadFrameSet(tile, static_cast<FrameSetId>(set));
  }
  WorldTile& t = engine.tiles[tile];
  t.worldFTileActualDirection = kDirectionUp;
  t.worldFTileGfxLoaded = 1;
  t.worldFTileAnimTick = platform::ticks();
}

void releaseStillGraphics(int32_t tile) {
  if (!validTile(tile)) return;
  WorldTile& t = engine.tiles[tile];
  if (t.worldFTileGfxLoaded != 1) return;
  // Signed comparison of tick counts, in wide arithmetic so a huge keep time cannot overflow.
  const int64_t releaseAfter =
      static_cast<int64_t>(t.worldFTileLastSeen) + static_cast<int64_t>(t.worldFTileStreamKeepMS);
  if (static_cast<int64_t>(platform::ticks()) <= releaseAfter) return;
  if (platform::quadValid(t.worldFTileQuadSprite)) platform::freeQuad(t.worldFTileQuadSprite);
  t.worldFTileGfxLoaded = 0;
  engine.streamLastLoad = 0;
  if (t.worldFTileSprite != 0) {
    platform::freeSprite(t.worldFTileSprite);
    t.worldFTileSprite = 0;
  }
}
