// The headless backend's draw log turned into the picture the game's renderer would make.
#include <map>
#include <memory>

#include "platform/codecs/image.h"
#include "platform/common/colour.h"
#include "platform/headless/control.h"
#include "tools/preview/lib/raster.h"

namespace preview {

namespace {

uint32_t keyColour(const headless::SpriteInfo& sprite) {
  return platform::common::packRgb(sprite.transparentR, sprite.transparentG, sprite.transparentB);
}

// The pixels a sprite shows: its file decoded (or its screen grab), the colour key applied.
class SpritePixels {
 public:
  explicit SpritePixels(const std::map<int32_t, codecs::Image>& grabs) : grabs_(grabs) {}

  const codecs::Image* of(int32_t sprite) {
    auto known = cache_.find(sprite);
    if (known != cache_.end()) return known->second.get();
    const headless::SpriteInfo info = headless::spriteInfo(sprite);
    std::shared_ptr<codecs::Image> pixels;
    if (info.valid && info.grabbed) {
      auto grab = grabs_.find(sprite);
      if (grab != grabs_.end()) pixels = std::make_shared<codecs::Image>(grab->second);
    } else if (info.valid) {
      std::string error;
      auto decoded = codecs::loadImageCached(info.resolvedPath, &error);
      if (decoded != nullptr) pixels = std::make_shared<codecs::Image>(*decoded);
    }
    if (pixels != nullptr && info.hasTransparentColor) {
      *pixels = keyedCopy(*pixels, keyColour(info));
    }
    // A grab is looked up anew once it is made; files are kept for the whole log.
    if (!info.grabbed) cache_[sprite] = pixels;
    if (info.grabbed) grabbed_[sprite] = pixels;
    return pixels.get();
  }

 private:
  const std::map<int32_t, codecs::Image>& grabs_;
  std::map<int32_t, std::shared_ptr<codecs::Image>> cache_;
  std::map<int32_t, std::shared_ptr<codecs::Image>> grabbed_;
};

}  // namespace

Picture renderLoggedScreen(int32_t width, int32_t height) {
  Picture canvas = blankPicture(width, height);
  std::map<int32_t, codecs::Image> grabs;
  SpritePixels pixels(grabs);
  for (const headless::LogEntry& e : headless::logEntries()) {
    switch (e.kind) {
      case headless::LogKind::kClear:
        fillBox(&canvas, 0, 0, canvas.width, canvas.height, e.colour);
        break;
      case headless::LogKind::kBox:
        fillBox(&canvas, e.x, e.y, e.width, e.height, e.colour);
        break;
      case headless::LogKind::kGrab:
        if (e.handle != 0) grabs[e.handle] = grabRegion(canvas, e.x, e.y, e.width, e.height);
        break;
      case headless::LogKind::kDisplay: {
        const headless::QuadInfo quad = headless::quadInfo(e.handle);
        if (!quad.valid) break;  // freed later in the pass: its picture is gone
        QuadDraw draw;
        draw.texture = pixels.of(quad.sourceSprite);
        for (size_t i = 0; i < draw.corners.size(); ++i) {
          draw.corners[i] = e.corners[i] + static_cast<float>(i % 2 == 0 ? e.x : e.y);
        }
        draw.alpha = e.alpha;
        draw.blendSrc = e.blendSrc;
        draw.blendDst = e.blendDst;
        draw.filtering = e.filtering;
        drawQuad(&canvas, draw);
        break;
      }
      default:
        break;  // batches, flips, texts in the system font, sounds, windows
    }
  }
  return canvas;
}

}  // namespace preview
