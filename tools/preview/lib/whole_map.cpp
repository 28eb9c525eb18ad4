// The whole-map picture of the preview.
#include "tools/preview/lib/whole_map.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "content/IO.h"
#include "core/ENV.h"
#include "core/numbers.h"
#include "objects/SGFXCORE.h"
#include "platform/codecs/image.h"
#include "platform/files.h"
#include "tools/preview/lib/raster.h"

namespace preview {

namespace {

// The map's transparent colour, pure green.
constexpr uint32_t kMapKeyColour = 0x00FF00;
// Dormant tiles are drawn at this share of their alpha.
constexpr float kDormantShare = 0.35f;
// The largest side of the picture the map is drawn into before it is fitted.
constexpr float kMaxCanvasSide = 8192.0f;

// Keeps keyed images by engine path for both passes of renderWholeMap. An entry without width
// stands for a failed load, so the file is not tried again. Pointers handed out stay valid while
// further images are added, since a std::map does not move its elements.
class Textures {
 public:
  const codecs::Image* of(const std::string& enginePath) {
    auto known = cache_.find(enginePath);
    if (known != cache_.end()) return known->second.width > 0 ? &known->second : nullptr;
    std::string error;
    auto decoded = codecs::loadImageCached(platform::resolvePath(enginePath), &error);
    codecs::Image& slot = cache_[enginePath];
    if (decoded != nullptr) slot = keyedCopy(*decoded, kMapKeyColour);
    return slot.width > 0 ? &slot : nullptr;
  }

 private:
  std::map<std::string, codecs::Image> cache_;
};

// A nonzero noStream hides the tile whatever its state. Activity values other than 0 and 1 are
// left out even when dormant tiles are asked for.
bool shown(const WorldTile& t, const Options& options) {
  if (t.noStream != 0) return false;
  if (t.worldFTileIsActive == 1) return true;
  return options.dormant && t.worldFTileIsActive == 0;
}

// The image a tile shows in the first frame, and its size on the screen.
const codecs::Image* tileImage(const WorldTile& t, Textures* textures, float* width,
                               float* height) {
  *width = t.worldFTileWidth;
  *height = t.worldFTileHeight;
  // An animated tile is sized from frame 1 of its direction's set times the engine and tile
  // scales, replacing the size fields set above. A direction without a set, or a missing frame,
  // gives no image.
  if (t.worldFTileIsAnim == 1) {
    FrameSetId set = kSetDefault;
    if (!frameSetOfDirection(t.worldFTileActualDirection, &set)) return nullptr;
    const codecs::Image* frame = textures->of(engine.ANIMSYSTEM + t.animContainer +
                                              kFrameSetFolders[set] + "1" + engine.GFXCODEC);
    if (frame == nullptr) return nullptr;
    *width = static_cast<float>(roundToInt(frame->width * engine.scalerX * t.worldFTileScaleX));
    *height = static_cast<float>(roundToInt(frame->height * engine.scalerY * t.worldFTileScaleY));
    return frame;
  }
  return textures->of(t.worldFTileObjectFile);
}

}  // namespace

// Works in two passes over the tiles: the first measures the box they fill, the second draws them
// in list order, so later tiles cover earlier ones. The result is then resampled to the asked
// size.
Picture renderWholeMap(const Options& options) {
  Textures textures;
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  bool any = false;
  // tileCount itself is a valid index here, hence the <=; the vector's size is the second bound.
  for (int32_t i = 0; i <= engine.tileCount && static_cast<size_t>(i) < engine.tiles.size(); ++i) {
    const WorldTile& t = engine.tiles[i];
    float w = 0, h = 0;
    // Stretched tiles take their size from the canvas, so they cannot help to measure it.
    if (!shown(t, options) || t.worldFStretch == 1 || tileImage(t, &textures, &w, &h) == nullptr) {
      continue;
    }
    // Starting from the first tile keeps the origin out of the box: a map that begins at x 500
    // gets no empty strip from 0 to 500.
    if (!any) {
      minX = maxX = t.worldFTileMapX;
      minY = maxY = t.worldFTileMapY;
      any = true;
    }
    minX = std::min(minX, t.worldFTileMapX);
    minY = std::min(minY, t.worldFTileMapY);
    maxX = std::max(maxX, t.worldFTileMapX + w);
    maxY = std::max(maxY, t.worldFTileMapY + h);
  }
  // At least 1, so the divisions below hold even when no tile was measured.
  const float boxW = std::max(maxX - minX, 1.0f), boxH = std::max(maxY - minY, 1.0f);
  // Shrinks but never enlarges: a map 16384 wide gets k 0.5 and a canvas of 8192.
  const float k = std::min(1.0f, kMaxCanvasSide / std::max(boxW, boxH));
  Picture canvas = blankPicture(static_cast<int32_t>(std::ceil(boxW * k)),
                                static_cast<int32_t>(std::ceil(boxH * k)));
  int32_t src = platform::kDefaultBlendSource, dst = platform::kDefaultBlendDestination;
  for (int32_t i = 0; any && i <= engine.tileCount && static_cast<size_t>(i) < engine.tiles.size();
       ++i) {
    const WorldTile& t = engine.tiles[i];
    if (!shown(t, options)) continue;
    // The blending as the world draw step chooses it: a pair that does not parse keeps the last.
    if (t.postEFFECT.empty()) {
      src = platform::kDefaultBlendSource;
      dst = platform::kDefaultBlendDestination;
    } else {
      // The parsed pair is read back from the engine's blend fields, so this call overwrites
      // engine state; a zero in either field means there is no usable pair.
      parsePostEffect(t.postEFFECT);
      if (engine.blendSrc != 0 && engine.blendDst != 0) {
        src = engine.blendSrc;
        dst = engine.blendDst;
      }
    }
    const float faint = t.worldFTileIsActive == 1 ? 1.0f : kDormantShare;
    float w = 0, h = 0;
    QuadDraw draw;
    draw.blendSrc = src;
    draw.blendDst = dst;
    // A stretched tile fills the whole canvas and subtracts only its fade-in. If it is animated
    // too, it is drawn once more at its own place below.
    if (t.worldFStretch == 1) {
      draw.texture = textures.of(t.worldFTileObjectFile);
      draw.corners = {0,
                      0,
                      static_cast<float>(canvas.width),
                      0,
                      static_cast<float>(canvas.width),
                      static_cast<float>(canvas.height),
                      0,
                      static_cast<float>(canvas.height)};
      draw.alpha = roundToInt((t.worldFTileTransparency - t.worldFTileFadeIn) * faint);
      drawQuad(&canvas, draw);
    }
    if (t.worldFTileIsAnim != 1 && t.worldFTileIsMirror != 0) continue;
    // The image may be null here; drawQuad then draws nothing.
    draw.texture = tileImage(t, &textures, &w, &h);
    const float x = (t.worldFTileMapX - minX) * k, y = (t.worldFTileMapY - minY) * k;
    draw.corners = {x, y, x + w * k, y, x + w * k, y + h * k, x, y + h * k};
    // Still tiles subtract both fades, animated ones only the fade-in. A dormant still tile with
    // transparency 255 and fades 55 and 100 gets (255 - 155) * 0.35 = 35.
    const float fade =
        t.worldFTileIsAnim == 1 ? t.worldFTileFadeIn : t.worldFTileFadeIn + t.worldFTileFadeOut;
    draw.alpha = roundToInt((t.worldFTileTransparency - fade) * faint);
    // Bilinear only when the map is shrunk; at full scale the nearest texel keeps the tiles sharp.
    draw.filtering = k < 1.0f ? 1 : 0;
    if (t.worldFStretch != 1 || t.worldFTileIsAnim == 1) drawQuad(&canvas, draw);
  }
  const int32_t fitW = options.width > 0 ? options.width : roundToInt(engine.SOURCEWIDTH);
  const int32_t fitH = options.height > 0 ? options.height : roundToInt(engine.SOURCEHEIGHT);
  // The smaller ratio keeps the proportions: a box of 4000x1000 fitted into 800x600 gives 0.2 and
  // a picture of 800x200. It is taken from the unscaled box, so k plays no part in the final size.
  const float s = std::min(fitW / boxW, fitH / boxH);
  return resample(canvas, std::max(1, roundToInt(boxW * s)), std::max(1, roundToInt(boxH * s)));
}

}  // namespace preview
