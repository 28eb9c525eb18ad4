// Sprite sets: the five frame sets of an animated tile, and the still image's measurement.
#include <string>

#include "content/IO.h"
#include "content/map_load_cache.h"
#include "core/ENV.h"
#include "core/numbers.h"
#include "platform/quad.h"
#include "platform/screen.h"

// Indexed by FrameSetId.
const char* const kFrameSetFolders[kFrameSetCount] = {"\\LEFT\\", "\\RIGHT\\", "\\UP\\", "\\DOWN\\",
                                                      "\\DEFAULT\\"};

// Frames are loaded without the alpha flag: the map's transparent colour applies, and an alpha
// channel in the file is kept as well.
constexpr bool kFrameUseAlpha = false;

namespace {

// The direction code that draws each set, indexed by FrameSetId.
constexpr int32_t kFrameSetDirections[kFrameSetCount] = {
    kDirectionLeft, kDirectionRight, kDirectionUp, kDirectionDown, kDirectionDefault};

// The view of a set over frame sets `f`.
FrameSetView viewOf(TileFrameSets& f, WorldTile& tile, FrameSetId set) {
  switch (set) {
    case kSetLeft:
      return {f.worldFTileAnimSpriteL, f.worldFTileAnimFrameL,     f.worldFTileAnimWidthL,
              f.worldFTileAnimHeightL, &tile.worldFTileAnimCountL, &tile.worldFTileAnimPosL};
    case kSetRight:
      return {f.worldFTileAnimSpriteR, f.worldFTileAnimFrameR,     f.worldFTileAnimWidthR,
              f.worldFTileAnimHeightR, &tile.worldFTileAnimCountR, &tile.worldFTileAnimPosR};
    case kSetUp:
      return {f.worldFTileAnimSpriteU, f.worldFTileAnimFrameU,     f.worldFTileAnimWidthU,
              f.worldFTileAnimHeightU, &tile.worldFTileAnimCountU, &tile.worldFTileAnimPosU};
    case kSetDown:
      return {f.worldFTileAnimSpriteD, f.worldFTileAnimFrameD,     f.worldFTileAnimWidthD,
              f.worldFTileAnimHeightD, &tile.worldFTileAnimCountD, &tile.worldFTileAnimPosD};
    default:
      return {f.worldFTileAnimSprite, f.worldFTileAnimFrame,     f.worldFTileAnimWidth,
              f.worldFTileAnimHeight, &tile.worldFTileAnimCount, &tile.worldFTileAnimPos};
  }
}

}  // namespace

FrameSetView frameSetView(WorldTile& tile, FrameSetId set) {
  return viewOf(tileFrameSets(tile), tile, set);
}

FrameSetView findFrameSetView(WorldTile& tile, FrameSetId set) {
  if (!tile.frameSets.empty()) return viewOf(tile.frameSets[0], tile, set);
  static TileFrameSets noSets;  // only gives the shape of the view; its arrays are not handed out
  FrameSetView view = viewOf(noSets, tile, set);
  view.sprites = view.quads = view.widths = view.heights = nullptr;
  return view;
}

bool frameSetOfDirection(int32_t direction, FrameSetId* set) {
  for (int32_t s = 0; s < kFrameSetCount; ++s) {
    if (kFrameSetDirections[s] != direction) continue;
    *set = static_cast<FrameSetId>(s);
    return true;
  }
  return false;
}

void loadFrameSet(int32_t tile, FrameSetId set) {
  if (tile < 0 || static_cast<size_t>(tile) >= engine.tiles.size()) return;
  if (set < 0 || set >= kFrameSetCount) return;
  WorldTile& t = engine.tiles[tile];
  const FrameSetView view = frameSetView(t, set);
  const std::string folder = engine.ANIMSYSTEM + t.animContainer + kFrameSetFolders[set];
  for (int32_t n = 1; n <= t.worldFTileAnimFrames; ++n) {
    if (platform::spriteValid(view.sprites[n])) platform::freeSprite(view.sprites[n]);
    if (platform::quadValid(view.quads[n])) platform::freeQuad(view.quads[n]);
    view.sprites[n] =
        platform::loadSprite(folder + std::to_string(n) + engine.GFXCODEC, kFrameUseAlpha);
    if (!platform::spriteValid(view.sprites[n])) break;
    const int32_t h = platform::spriteHeight(view.sprites[n]);
    const int32_t w = platform::spriteWidth(view.sprites[n]);
    view.quads[n] = platform::createQuad(view.sprites[n]);
    *view.framesLoaded = n;
    const int32_t width = roundToInt(static_cast<float>(w) * engine.scalerX * t.worldFTileScaleX);
    const int32_t height = roundToInt(static_cast<float>(h) * engine.scalerY * t.worldFTileScaleY);
    platform::zoomQuad(view.quads[n], width, height);
    view.widths[n] = width;
    view.heights[n] = height;
  }
  *view.currentFrame = 1;
}

void measureStillImage(int32_t tile) {
  if (tile < 0 || static_cast<size_t>(tile) >= engine.tiles.size()) return;
  WorldTile& t = engine.tiles[tile];
  // During a map load each image is measured once for all the tiles that show it.
  bool filled = false;
  StillImageSize* cached = cachedStillImageSize(t.worldFTileObjectFile, &filled);
  StillImageSize uncached;
  StillImageSize& size = cached != nullptr ? *cached : uncached;
  if (cached == nullptr || !filled) {
    // Only the file's header is read: no picture is decoded to learn its size.
    size.known = platform::imageFileSize(t.worldFTileObjectFile, &size.width, &size.height);
  }
  if (!size.known) return;
  t.worldFTileSourceWidth = static_cast<float>(size.width);
  t.worldFTileSourceHeight = static_cast<float>(size.height);
  t.worldFTileScaleX = t.worldFTileWidth / t.worldFTileSourceWidth;
  t.worldFTileScaleY = t.worldFTileHeight / t.worldFTileSourceHeight;
}
