// Pixel canvases of palette indices: creation, copying, scaling, flipping and turning.
#include "contentgen.h"

namespace contentgen {

// Builds pictures of palette indices and derives new ones from them. After makeCanvas has filled a
// canvas, the functions here read it through pixelAt and change it through setPixel. Both check
// the bounds, so the loops need no clipping of their own: a read outside gives the transparent
// index and a write outside is dropped.
Canvas makeCanvas(int width, int height, int fill) {
  Canvas c;
  c.width = width;
  c.height = height;
  c.pixels.assign(static_cast<size_t>(width) * height, static_cast<uint8_t>(fill));
  return c;
}

void setPixel(Canvas* c, int x, int y, int index) {
  if (x < 0 || y < 0 || x >= c->width || y >= c->height) return;
  c->pixels[static_cast<size_t>(y) * c->width + x] = static_cast<uint8_t>(index);
}

int pixelAt(const Canvas& c, int x, int y) {
  if (x < 0 || y < 0 || x >= c.width || y >= c.height) return kTransparentIndex;
  return c.pixels[static_cast<size_t>(y) * c.width + x];
}

void blitCanvas(Canvas* to, const Canvas& from, int x, int y) {
  for (int j = 0; j < from.height; ++j) {
    for (int i = 0; i < from.width; ++i) {
      int v = pixelAt(from, i, j);
      if (v != kTransparentIndex) setPixel(to, x + i, y + j, v);
    }
  }
}

Canvas scaleCanvas(const Canvas& c, int factor) {
  Canvas out = makeCanvas(c.width * factor, c.height * factor, kTransparentIndex);
  for (int y = 0; y < out.height; ++y) {
    // Integer division maps each factor x factor block to one source pixel: with factor 2, x = 4
    // and x = 5 both read column 2.
    for (int x = 0; x < out.width; ++x) setPixel(&out, x, y, pixelAt(c, x / factor, y / factor));
  }
  return out;
}

Canvas flipCanvasX(const Canvas& c) {
  Canvas out = makeCanvas(c.width, c.height, kTransparentIndex);
  for (int y = 0; y < c.height; ++y) {
    for (int x = 0; x < c.width; ++x) setPixel(&out, c.width - 1 - x, y, pixelAt(c, x, y));
  }
  return out;
}

Canvas rotateCanvas90(const Canvas& c) {
  Canvas out = makeCanvas(c.height, c.width, kTransparentIndex);
  for (int y = 0; y < c.height; ++y) {
    // Width and height have changed places. In a canvas 3 high, the top row goes to column 2, the
    // right edge.
    for (int x = 0; x < c.width; ++x) setPixel(&out, c.height - 1 - y, x, pixelAt(c, x, y));
  }
  return out;
}

void fillRect(Canvas* c, int x, int y, int w, int h, int index) {
  for (int j = y; j < y + h; ++j) {
    for (int i = x; i < x + w; ++i) setPixel(c, i, j, index);
  }
}

}  // namespace contentgen
