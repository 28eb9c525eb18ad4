// The preview's rasteriser: two triangles per quad, nearest or bilinear sampling, the ten blend
// factors on colour (the screen's alpha stays opaque).
#include "tools/preview/lib/raster.h"

#include <algorithm>
#include <cmath>

#include "platform/common/blend.h"
#include "platform/common/colour.h"

namespace preview {

namespace {

// Draws on a canvas of RGBA bytes, with rows from the top. drawQuad clips a quad's bounding box to
// the canvas, finds the triangle that holds each pixel's centre, turns the barycentric weights
// into texture coordinates and passes the sampled colour to blendPixel. Boxes and grabs are
// clipped to the canvas in the same way, and keyedCopy prepares textures whose key colour must not
// show. The functions that write to a canvas keep its alpha at 255, which the blend factors rely
// on.
constexpr int32_t kChannels = 4;

struct Rgba {
  float r, g, b, a;  // 0..1
};

// Clamping repeats the edge texels for coordinates outside the image. It needs at least one texel,
// which drawQuad checks before sampling.
Rgba texel(const codecs::Image& t, int32_t x, int32_t y) {
  x = std::clamp(x, 0, t.width - 1);
  y = std::clamp(y, 0, t.height - 1);
  const uint8_t* p = &t.rgba[(static_cast<size_t>(y) * t.width + x) * kChannels];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

// Texture coordinates u, v in 0..1 sampled as the renderer does: nearest texel, or bilinear with
// the edge texels repeated.
Rgba sample(const codecs::Image& t, float u, float v, bool bilinear) {
  // A u of 1 gives x equal to the width, one past the last texel; texel() brings it back.
  const float x = u * t.width;
  const float y = v * t.height;
  if (!bilinear)
    return texel(t, static_cast<int32_t>(std::floor(x)), static_cast<int32_t>(std::floor(y)));
  // Texel centres lie at halves, hence the shift. With width 4 and u 0.5, fx is 1.5, so texels 1
  // and 2 are mixed half and half.
  const float fx = x - 0.5f, fy = y - 0.5f;
  // floor rather than a plain cast, which would round towards zero: fx of -0.25 must give x0 -1
  // and ax 0.75, not x0 0 and a negative share.
  const int32_t x0 = static_cast<int32_t>(std::floor(fx)),
                y0 = static_cast<int32_t>(std::floor(fy));
  const float ax = fx - x0, ay = fy - y0;
  const Rgba a = texel(t, x0, y0), b = texel(t, x0 + 1, y0);
  const Rgba c = texel(t, x0, y0 + 1), d = texel(t, x0 + 1, y0 + 1);
  auto mix = [&](float p, float q, float r, float s) {
    return (p * (1 - ax) + q * ax) * (1 - ay) + (r * (1 - ax) + s * ax) * ay;
  };
  return {mix(a.r, b.r, c.r, d.r), mix(a.g, b.g, c.g, d.g), mix(a.b, b.b, c.b, d.b),
          mix(a.a, b.a, c.a, d.a)};
}

// The blend factor `factor` (1 zero .. 10 inverse destination colour) for one colour channel.
float factorValue(int32_t factor, float srcChannel, float srcAlpha, float dstChannel) {
  constexpr float kDestinationAlpha = 1.0f;  // the screen stays opaque
  switch (factor) {
    case 1:
      return 0.0f;
    case 2:
      return 1.0f;
    case 3:
      return srcChannel;
    case 4:
      return 1.0f - srcChannel;
    case 5:
      return srcAlpha;
    case 6:
      return 1.0f - srcAlpha;
    case 7:
      return kDestinationAlpha;
    case 8:
      return 1.0f - kDestinationAlpha;
    case 9:
      return dstChannel;
    case 10:
      return 1.0f - dstChannel;
    // An unknown factor counts as zero, so its side adds nothing to the pixel.
    default:
      return 0.0f;
  }
}

// Blends each colour channel from its own old value. With factors 5 and 6, a source of 1.0 at
// alpha 0.5 over a stored 51 (0.2) gives 0.5 + 0.1 = 0.6, stored as 153.
void blendPixel(uint8_t* dst, const Rgba& src, int32_t blendSrc, int32_t blendDst) {
  const float s[3] = {src.r, src.g, src.b};
  for (int c = 0; c < 3; ++c) {
    const float d = dst[c] / 255.0f;
    const float out =
        s[c] * factorValue(blendSrc, s[c], src.a, d) + d * factorValue(blendDst, s[c], src.a, d);
    // Pairs that add can pass 1, so the sum is clamped before it is narrowed; otherwise bright
    // pixels would wrap to dark ones.
    dst[c] = static_cast<uint8_t>(std::lround(std::clamp(out, 0.0f, 1.0f) * 255.0f));
  }
  dst[3] = 255;
}

// Barycentric weights of point p in triangle (a, b, c); false when p lies outside.
bool weights(const float* a, const float* b, const float* c, float px, float py, float* wa,
             float* wb, float* wc) {
  // Twice the signed area of the triangle. Its sign cancels in the divisions, so corners may run
  // either way round; zero means the triangle has collapsed to a line or point.
  const float det = (b[1] - c[1]) * (a[0] - c[0]) + (c[0] - b[0]) * (a[1] - c[1]);
  if (det == 0.0f) return false;
  *wa = ((b[1] - c[1]) * (px - c[0]) + (c[0] - b[0]) * (py - c[1])) / det;
  *wb = ((c[1] - a[1]) * (px - c[0]) + (a[0] - c[0]) * (py - c[1])) / det;
  *wc = 1.0f - *wa - *wb;
  // Points on an edge count as inside, so the diagonal of a quad lies in both of its triangles.
  return *wa >= 0.0f && *wb >= 0.0f && *wc >= 0.0f;
}

}  // namespace

// Starts opaque black. A negative side becomes 0, which gives a picture without pixels.
Picture blankPicture(int32_t width, int32_t height) {
  Picture p;
  p.width = std::max(width, 0);
  p.height = std::max(height, 0);
  p.rgba.assign(static_cast<size_t>(p.width) * p.height * kChannels, 0);
  for (size_t i = 3; i < p.rgba.size(); i += kChannels) p.rgba[i] = 255;
  return p;
}

void drawQuad(Picture* canvas, const QuadDraw& draw) {
  const codecs::Image* t = draw.texture;
  // An alpha of 0 or less draws nothing at all, even with blend factors that ignore alpha.
  if (t == nullptr || t->width <= 0 || t->height <= 0 || draw.alpha <= 0) return;
  const float alpha = std::min(draw.alpha, 255) / 255.0f;
  const platform::common::BlendPair pair =
      platform::common::blendPairOf(draw.blendSrc, draw.blendDst);
  const int32_t src = pair.source, dst = pair.destination;
  const float* c = draw.corners.data();
  const float v[4][2] = {{c[0], c[1]}, {c[2], c[3]}, {c[4], c[5]}, {c[6], c[7]}};
  // Listed in the same order as the corners, because one index from tris picks from both arrays.
  const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  float minX = v[0][0], maxX = v[0][0], minY = v[0][1], maxY = v[0][1];
  for (const auto& p : v) {
    minX = std::min(minX, p[0]);
    maxX = std::max(maxX, p[0]);
    minY = std::min(minY, p[1]);
    maxY = std::max(maxY, p[1]);
  }
  // Converting an infinite or NaN coordinate to an integer is undefined, so such a quad is dropped
  // first.
  if (!std::isfinite(minX) || !std::isfinite(maxX) || !std::isfinite(minY) || !std::isfinite(maxY))
    return;
  // The upper bounds are exclusive: corners from 1.2 to 3.7 visit columns 1, 2 and 3. Clipping
  // here keeps the canvas index below in range.
  const int32_t x0 = std::max(0, static_cast<int32_t>(std::floor(minX)));
  const int32_t y0 = std::max(0, static_cast<int32_t>(std::floor(minY)));
  const int32_t x1 = std::min(canvas->width, static_cast<int32_t>(std::ceil(maxX)));
  const int32_t y1 = std::min(canvas->height, static_cast<int32_t>(std::ceil(maxY)));
  const int tris[2][3] = {{0, 1, 2}, {0, 2, 3}};
  for (int32_t y = y0; y < y1; ++y) {
    for (int32_t x = x0; x < x1; ++x) {
      // Testing the centre makes a quad from 0 to 2 cover exactly pixels 0 and 1, and an unscaled
      // texture at whole coordinates meets its own texels.
      const float px = x + 0.5f, py = y + 0.5f;
      for (const auto& tri : tris) {
        float wa = 0, wb = 0, wc = 0;
        if (!weights(v[tri[0]], v[tri[1]], v[tri[2]], px, py, &wa, &wb, &wc)) continue;
        const float u = wa * uv[tri[0]][0] + wb * uv[tri[1]][0] + wc * uv[tri[2]][0];
        const float w = wa * uv[tri[0]][1] + wb * uv[tri[1]][1] + wc * uv[tri[2]][1];
        Rgba s = sample(*t, u, w, draw.filtering != 0);
        // Only alpha is scaled; the colour fades just as far as the blend factors use the source
        // alpha.
        s.a *= alpha;
        blendPixel(&canvas->rgba[(static_cast<size_t>(y) * canvas->width + x) * kChannels], s, src,
                   dst);
        break;  // the pixel belongs to the first triangle that holds it
      }
    }
  }
}

void fillBox(Picture* canvas, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t rgb) {
  const int32_t xa = std::max(x, 0), ya = std::max(y, 0);
  // The sum is made in 64 bits so that a large x plus width cannot overflow. A zero or negative
  // width leaves the loop empty.
  const int32_t xb = std::min<int64_t>(int64_t{x} + width, canvas->width);
  const int32_t yb = std::min<int64_t>(int64_t{y} + height, canvas->height);
  const platform::common::Channels colour = platform::common::unpackRgb(rgb);
  for (int32_t py = ya; py < yb; ++py) {
    for (int32_t px = xa; px < xb; ++px) {
      uint8_t* p = &canvas->rgba[(static_cast<size_t>(py) * canvas->width + px) * kChannels];
      p[0] = colour.r;
      p[1] = colour.g;
      p[2] = colour.b;
      p[3] = 255;
    }
  }
}

codecs::Image grabRegion(const Picture& canvas, int32_t x, int32_t y, int32_t width,
                         int32_t height) {
  codecs::Image image;
  const int32_t xa = std::max(x, 0), ya = std::max(y, 0);
  const int32_t xb = std::min<int64_t>(int64_t{x} + width, canvas.width);
  const int32_t yb = std::min<int64_t>(int64_t{y} + height, canvas.height);
  // A region with nothing on the canvas returns the image as constructed, with no pixels copied.
  if (xb <= xa || yb <= ya) return image;
  // The size is that of the clipped part: a grab at x -10 with width 50 is 40 wide and starts at
  // canvas column 0.
  image.width = xb - xa;
  image.height = yb - ya;
  image.rgba.resize(static_cast<size_t>(image.width) * image.height * kChannels);
  for (int32_t row = 0; row < image.height; ++row) {
    const uint8_t* from =
        &canvas.rgba[(static_cast<size_t>(ya + row) * canvas.width + xa) * kChannels];
    std::copy(from, from + static_cast<size_t>(image.width) * kChannels,
              &image.rgba[static_cast<size_t>(row) * image.width * kChannels]);
  }
  return image;
}

codecs::Image keyedCopy(const codecs::Image& image, uint32_t rgb) {
  codecs::Image out = image;
  const platform::common::Channels key = platform::common::unpackRgb(rgb);
  for (size_t i = 0; i + 3 < out.rgba.size(); i += kChannels) {
    // The match is exact in all three channels. The colour stays and only alpha changes, so a near
    // shade remains visible.
    if (out.rgba[i] == key.r && out.rgba[i + 1] == key.g && out.rgba[i + 2] == key.b) {
      out.rgba[i + 3] = 0;
    }
  }
  return out;
}

Picture resample(const Picture& source, int32_t width, int32_t height) {
  Picture out = blankPicture(width, height);
  if (source.width <= 0 || source.height <= 0) return out;
  for (int32_t y = 0; y < out.height; ++y) {
    // Each output row averages its own span of source rows: going from 5 rows to 2, row 0 takes
    // rows 0 and 1, row 1 takes 2 to 4. When enlarging, the span would be empty at times, so at
    // least one row is kept: 2 rows become 0, 0, 1, 1 over 4.
    const int32_t sy0 = static_cast<int32_t>(int64_t{y} * source.height / out.height);
    const int32_t sy1 =
        std::max(sy0 + 1, static_cast<int32_t>(int64_t{y + 1} * source.height / out.height));
    for (int32_t x = 0; x < out.width; ++x) {
      const int32_t sx0 = static_cast<int32_t>(int64_t{x} * source.width / out.width);
      const int32_t sx1 =
          std::max(sx0 + 1, static_cast<int32_t>(int64_t{x + 1} * source.width / out.width));
      // Alpha is left out because the result starts opaque from blankPicture.
      uint64_t sum[3] = {0, 0, 0};
      for (int32_t sy = sy0; sy < sy1; ++sy) {
        for (int32_t sx = sx0; sx < sx1; ++sx) {
          const uint8_t* p =
              &source.rgba[(static_cast<size_t>(sy) * source.width + sx) * kChannels];
          for (int c = 0; c < 3; ++c) sum[c] += p[c];
        }
      }
      const uint64_t n = static_cast<uint64_t>(sy1 - sy0) * static_cast<uint64_t>(sx1 - sx0);
      uint8_t* q = &out.rgba[(static_cast<size_t>(y) * out.width + x) * kChannels];
      // Adding half of n rounds to the nearest value: a sum of 7 over 4 pixels gives 2. n is at
      // least 1, as both spans are.
      for (int c = 0; c < 3; ++c) q[c] = static_cast<uint8_t>((sum[c] + n / 2) / n);
    }
  }
  return out;
}

}  // namespace preview
