// System-font text on SDL from cached pieces: glyph measurement, the strip atlas, quad runs.
#include "platform/sdl/glyph_cache.h"

#include <algorithm>

#include "platform/common/colour.h"
#include "platform/sdl/sdl_state.h"

namespace platform::sdl {

namespace {

constexpr int32_t kAtlasSide = 1024;
constexpr int32_t kMaskRows = 64;  // rows a glyph may have: the bits of its row masks
constexpr int32_t kRowSpan = 2;    // atlas rows are twice the font height
constexpr int32_t kDigitsPerPiece = 2;
constexpr uint8_t kOpaque = 255;
constexpr uint32_t kAlphaShift = 24;
constexpr SDL_Color kWhite{255, 255, 255, 255};
constexpr int kVerticesPerQuad = 4;
constexpr int kIndicesPerQuad = 6;
constexpr std::array<int, kIndicesPerQuad> kQuadIndices = {0, 1, 2, 2, 3, 0};

// The code point of a UTF-8 sequence of at most three bytes, as toUtf8 writes them.
char32_t firstCodePoint(const std::string& utf8) {
  const auto byte = [&](size_t i) { return static_cast<char32_t>(static_cast<uint8_t>(utf8[i])); };
  if (utf8.empty()) return 0;
  if (byte(0) < 0x80) return byte(0);
  if (byte(0) < 0xE0 && utf8.size() >= 2) return ((byte(0) & 0x1F) << 6) | (byte(1) & 0x3F);
  if (utf8.size() >= 3) {
    return ((byte(0) & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
  }
  return 0;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The end of the piece that starts at `start`: a run of other bytes up to the next digit, or at
// most two digits, so that changing numbers are made of few recurring pieces.
size_t pieceEnd(const std::string& text, size_t start) {
  const bool digits = isDigit(text[start]);
  size_t end = start + 1;
  while (end < text.size() && isDigit(text[end]) == digits &&
         (!digits || end - start < kDigitsPerPiece)) {
    ++end;
  }
  return end;
}

// `cp1252` rendered as a line in white and converted to ARGB8888; nullptr when it renders to
// nothing.
SDL_Surface* renderWhite(TTF_Font* font, const std::string& cp1252, std::string* utf8) {
  *utf8 = toUtf8(cp1252);
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, utf8->c_str(), kWhite);
  ++sdlState.glyphs.glyphRenders;
  if (rendered == nullptr) return nullptr;
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(rendered);
  return surface;
}

uint32_t alphaAt(const SDL_Surface* surface, int32_t x, int32_t y) {
  const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
  return reinterpret_cast<const uint32_t*>(row)[x] >> kAlphaShift;
}

// Sets up an atlas texture for the open font; leaves the cache unusable when the font is missing
// or not monospace, or the texture cannot be made.
void prepareGlyphCache(GlyphCache& cache) {
  cache.prepared = true;
  TTF_Font* font = systemFont();
  if (font == nullptr || sdlState.renderer == nullptr || TTF_FontFaceIsFixedWidth(font) == 0) {
    return;
  }
  int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  if (TTF_GlyphMetrics32(font, U' ', &minX, &maxX, &minY, &maxY, &advance) != 0 || advance <= 0) {
    return;
  }
  cache.advance = advance;
  cache.rowHeight = std::min(TTF_FontHeight(font) * kRowSpan, kMaskRows);
  cache.texture = SDL_CreateTexture(sdlState.renderer, SDL_PIXELFORMAT_ARGB8888,
                                    SDL_TEXTUREACCESS_STATIC, kAtlasSide, kAtlasSide);
  if (cache.texture == nullptr) {
    return;
  }
  cache.textureSide = kAtlasSide;
  SDL_SetTextureBlendMode(cache.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(cache.texture, SDL_ScaleModeNearest);
  cache.usable = true;
}

// A glyph drawn alone is what a line draws of it at its pen position, as long as it starts at the
// pen, keeps the font's advance and reaches at most one column past it.
bool fitsTheRun(const GlyphCache& cache, TTF_Font* font, const std::string& utf8,
                const SDL_Surface* surface) {
  int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  if (TTF_GlyphMetrics32(font, firstCodePoint(utf8), &minX, &maxX, &minY, &maxY, &advance) != 0) {
    return false;
  }
  return advance == cache.advance && minX >= 0 && surface->w >= cache.advance &&
         surface->w <= cache.advance + 1 && surface->h > 0 && surface->h <= cache.rowHeight;
}

void measureInk(Glyph& glyph, const GlyphCache& cache, const SDL_Surface* surface) {
  for (int32_t y = 0; y < surface->h; ++y) {
    for (int32_t x = 0; x < surface->w; ++x) {
      if (alphaAt(surface, x, y) == 0) continue;
      glyph.inked = true;
      if (x == 0) glyph.firstColumnRows |= uint64_t{1} << y;
      if (x == cache.advance) glyph.overhangRows |= uint64_t{1} << y;
    }
  }
}

// Measures the glyph of `byte` rendered alone, or marks it unsupported.
void measureGlyph(GlyphCache& cache, uint8_t byte) {
  Glyph& glyph = cache.glyphs[byte];
  glyph = Glyph{};
  glyph.status = GlyphStatus::kUnsupported;
  // A line ends at its first NUL byte, which a run cannot show.
  TTF_Font* font = systemFont();
  if (byte == 0 || font == nullptr) return;
  std::string utf8;
  SDL_Surface* surface = renderWhite(font, std::string(1, static_cast<char>(byte)), &utf8);
  if (surface == nullptr) return;  // zero width, as the soft hyphen alone
  if (fitsTheRun(cache, font, utf8, surface) && SDL_LockSurface(surface) == 0) {
    glyph.width = surface->w;
    glyph.height = surface->h;
    measureInk(glyph, cache, surface);
    glyph.status = GlyphStatus::kReady;
    SDL_UnlockSurface(surface);
  }
  SDL_FreeSurface(surface);
}

// Empties the atlas: strips drawn earlier in the frame are already queued, and SDL carries their
// draws out before it overwrites the texture.
void resetAtlas(GlyphCache& cache) {
  cache.strips.clear();
  cache.nextX = 0;
  cache.nextY = 0;
  ++cache.atlasResets;
}

// Room for a strip of `width`: the next place in the current row, the next row, or an emptied
// atlas. False when the strip is wider than the atlas.
bool placeStrip(GlyphCache& cache, int32_t width, Strip* strip) {
  if (width > cache.textureSide) return false;
  if (cache.nextX + width > cache.textureSide) {
    cache.nextX = 0;
    cache.nextY += cache.rowHeight;
  }
  if (cache.nextY + cache.rowHeight > cache.textureSide) resetAtlas(cache);
  strip->x = cache.nextX;
  strip->y = cache.nextY;
  cache.nextX += width;
  return true;
}

// The strip of `piece`, rendered and uploaded now when missing. False when its rendering is not
// the size its glyphs side by side give, or it does not fit the atlas.
bool findStrip(GlyphCache& cache, const std::string& piece, int32_t width, int32_t height,
               Strip* strip) {
  const auto found = cache.strips.find(piece);
  if (found != cache.strips.end()) {
    *strip = found->second;
    return true;
  }
  std::string utf8;
  SDL_Surface* surface = renderWhite(systemFont(), piece, &utf8);
  if (surface == nullptr) return false;
  bool stored = false;
  if (surface->w == width && surface->h == height && placeStrip(cache, width, strip)) {
    strip->width = width;
    strip->height = height;
    const SDL_Rect area{strip->x, strip->y, width, height};
    stored = SDL_UpdateTexture(cache.texture, &area, surface->pixels, surface->pitch) == 0;
  }
  SDL_FreeSurface(surface);
  if (stored) cache.strips.emplace(piece, *strip);
  return stored;
}

// The size of glyphs `first` to `end` side by side, as a rendered line of them has it; false when
// one of them is unsupported.
bool measureSpan(GlyphCache& cache, const std::string& text, size_t first, size_t end,
                 int32_t* width, int32_t* height, bool* inked) {
  int64_t spanWidth = 0;
  *height = 0;
  *inked = false;
  for (size_t i = first; i < end; ++i) {
    const auto byte = static_cast<uint8_t>(text[i]);
    if (cache.glyphs[byte].status == GlyphStatus::kUnknown) measureGlyph(cache, byte);
    const Glyph& glyph = cache.glyphs[byte];
    if (glyph.status != GlyphStatus::kReady) return false;
    spanWidth =
        std::max<int64_t>(spanWidth, static_cast<int64_t>(i - first) * cache.advance + glyph.width);
    *height = std::max(*height, glyph.height);
    *inked = *inked || glyph.inked;
  }
  if (spanWidth > INT32_MAX) return false;
  *width = static_cast<int32_t>(spanWidth);
  return true;
}

// Ink of the glyph before `start` reaching into the first column of the glyph at `start`.
bool inkMeets(const GlyphCache& cache, const std::string& text, size_t start) {
  if (start == 0) return false;
  const Glyph& before = cache.glyphs[static_cast<uint8_t>(text[start - 1])];
  const Glyph& after = cache.glyphs[static_cast<uint8_t>(text[start])];
  return (before.overhangRows & after.firstColumnRows) != 0;
}

// Finds or renders every inked piece's strip; false when the text must go to the line cache.
bool collectPieces(GlyphCache& cache, const std::string& text) {
  cache.pieces.clear();
  for (size_t start = 0; start < text.size();) {
    const size_t end = pieceEnd(text, start);
    int32_t width = 0, height = 0;
    bool inked = false;
    if (!measureSpan(cache, text, start, end, &width, &height, &inked) ||
        inkMeets(cache, text, start)) {
      return false;
    }
    Strip strip;
    if (inked) {
      if (!findStrip(cache, text.substr(start, end - start), width, height, &strip)) return false;
      cache.pieces.push_back(RunPiece{static_cast<int32_t>(start), strip});
    }
    start = end;
  }
  return true;
}

void appendQuad(GlyphCache& cache, float left, float top, const Strip& strip, SDL_Color colour) {
  const auto side = static_cast<float>(cache.textureSide);
  const float u0 = static_cast<float>(strip.x) / side;
  const float v0 = static_cast<float>(strip.y) / side;
  const float u1 = static_cast<float>(strip.x + strip.width) / side;
  const float v1 = static_cast<float>(strip.y + strip.height) / side;
  const float right = left + static_cast<float>(strip.width);
  const float bottom = top + static_cast<float>(strip.height);
  const int first = static_cast<int>(cache.vertices.size());
  cache.vertices.push_back(SDL_Vertex{{left, top}, colour, {u0, v0}});
  cache.vertices.push_back(SDL_Vertex{{right, top}, colour, {u1, v0}});
  cache.vertices.push_back(SDL_Vertex{{right, bottom}, colour, {u1, v1}});
  cache.vertices.push_back(SDL_Vertex{{left, bottom}, colour, {u0, v1}});
  for (int index : kQuadIndices) cache.indices.push_back(first + index);
}

}  // namespace

bool layOutGlyphRun(const std::string& text, int32_t* width, int32_t* height) {
  GlyphCache& cache = sdlState.glyphs;
  if (!cache.enabled) return false;
  if (!cache.prepared) prepareGlyphCache(cache);
  if (!cache.usable) return false;
  bool inked = false;
  if (!measureSpan(cache, text, 0, text.size(), width, height, &inked)) return false;
  // An atlas emptied while the text was collected dropped its earlier pieces: collect once more
  // into the emptied atlas.
  const int64_t resets = cache.atlasResets;
  if (!collectPieces(cache, text)) return false;
  if (cache.atlasResets == resets) return true;
  return collectPieces(cache, text) && cache.atlasResets == resets + 1;
}

void drawGlyphRun(int32_t x, int32_t y, uint32_t front) {
  GlyphCache& cache = sdlState.glyphs;
  if (!cache.usable || sdlState.renderer == nullptr || cache.pieces.empty()) return;
  const common::Channels channels = common::unpackRgb(front);
  const SDL_Color colour{channels.r, channels.g, channels.b, kOpaque};
  cache.vertices.clear();
  cache.indices.clear();
  cache.vertices.reserve(cache.pieces.size() * kVerticesPerQuad);
  cache.indices.reserve(cache.pieces.size() * kIndicesPerQuad);
  for (const RunPiece& piece : cache.pieces) {
    const double left =
        static_cast<double>(x) + static_cast<double>(piece.firstGlyph) * cache.advance;
    appendQuad(cache, static_cast<float>(left), static_cast<float>(y), piece.strip, colour);
  }
  SDL_RenderGeometry(sdlState.renderer, cache.texture, cache.vertices.data(),
                     static_cast<int>(cache.vertices.size()), cache.indices.data(),
                     static_cast<int>(cache.indices.size()));
}

void releaseGlyphCache() {
  GlyphCache& cache = sdlState.glyphs;
  if (cache.texture != nullptr) SDL_DestroyTexture(cache.texture);
  const bool enabled = cache.enabled;
  cache = GlyphCache{};
  cache.enabled = enabled;
}

}  // namespace platform::sdl
