// The software rasteriser of the preview: textured quads blended onto an RGBA canvas the way the
// game's renderer composes them.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/codecs/image.h"
#include "platform/quad.h"
#include "tools/preview/lib/preview.h"

namespace preview {

// One draw: a texture over four corners (top-left, top-right, bottom-right, bottom-left, in
// screen pixels), its alpha 0..255, the blend factors (1..10) and the filtering (0 nearest).
struct QuadDraw {
  const codecs::Image* texture = nullptr;
  std::array<float, 8> corners{};
  int32_t alpha = 255;
  int32_t blendSrc = platform::kDefaultBlendSource;
  int32_t blendDst = platform::kDefaultBlendDestination;
  int32_t filtering = 0;
};

Picture blankPicture(int32_t width, int32_t height);
void drawQuad(Picture* canvas, const QuadDraw& draw);
void fillBox(Picture* canvas, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t rgb);
// The region of the canvas as a texture (a screen grab), clipped to the canvas.
codecs::Image grabRegion(const Picture& canvas, int32_t x, int32_t y, int32_t width,
                         int32_t height);
// A copy of `image` whose pixels of colour `rgb` are fully transparent.
codecs::Image keyedCopy(const codecs::Image& image, uint32_t rgb);
// `source` averaged down (or up, nearest) to `width` x `height`.
Picture resample(const Picture& source, int32_t width, int32_t height);

}  // namespace preview
