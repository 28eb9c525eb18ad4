// System-font glyphs on SDL: the glyph atlas, glyphs rendered on first use, texts as quad runs.
#include "platform/sdl/glyph_cache.h"

#include <algorithm>

#include "platform/sdl/sdl_state.h"

namespace platform::sdl {

namespace {

constexpr int32_t kGridSide = 16;  // cells per atlas row and column: 256 bytes
constexpr int32_t kBytesPerPixel = 4;
constexpr int32_t kMaskRows = 64;  // rows a glyph may have: the bits of its row masks
constexpr int32_t kCellSpan = 2;   // a cell is twice the advance wide and twice the font high
constexpr uint8_t kOpaque = 255;
constexpr uint32_t kAlphaShift = 24;
constexpr SDL_Color kWhite{255, 255, 255, 255};
constexpr int kVerticesPerGlyph = 4;
constexpr int kIndicesPerGlyph = 6;
constexpr std::array<int, kIndicesPerGlyph> kQuadIndices = {0, 1, 2, 2, 3, 0};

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

uint32_t alphaAt(const SDL_Surface* surface, int32_t x, int32_t y) {
  const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
  return reinterpret_cast<const uint32_t*>(row)[x] >> kAlphaShift;
}

// Sets up the cell grid and an empty atlas texture for the open font; leaves the cache unusable
// when the font is missing or not monospace, or the texture cannot be made.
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
  cache.cellWidth = advance * kCellSpan;
  cache.cellHeight = std::min(TTF_FontHeight(font) * kCellSpan, kMaskRows);
  const int32_t width = cache.cellWidth * kGridSide;
  const int32_t height = cache.cellHeight * kGridSide;
  cache.texture = SDL_CreateTexture(sdlState.renderer, SDL_PIXELFORMAT_ARGB8888,
                                    SDL_TEXTUREACCESS_STATIC, width, height);
  if (cache.texture == nullptr) {
    return;
  }
  // A new texture's contents are undefined: every cell starts fully transparent.
  const std::vector<uint8_t> clear(static_cast<size_t>(width) * height * kBytesPerPixel, 0);
  SDL_UpdateTexture(cache.texture, nullptr, clear.data(), width * kBytesPerPixel);
  cache.textureWidth = width;
  cache.textureHeight = height;
  SDL_SetTextureBlendMode(cache.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(cache.texture, SDL_ScaleModeNearest);
  cache.usable = true;
}

SDL_Rect cellOf(const GlyphCache& cache, uint8_t byte) {
  return SDL_Rect{(byte % kGridSide) * cache.cellWidth, (byte / kGridSide) * cache.cellHeight,
                  cache.cellWidth, cache.cellHeight};
}

// The glyph drawn alone as a line is what a line draws of it at its pen position, as long as it
// starts at the pen, keeps the font's advance and reaches at most one column past it.
bool fitsTheRun(const GlyphCache& cache, TTF_Font* font, const std::string& utf8,
                const SDL_Surface* surface) {
  int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  if (TTF_GlyphMetrics32(font, firstCodePoint(utf8), &minX, &maxX, &minY, &maxY, &advance) != 0) {
    return false;
  }
  return advance == cache.advance && minX >= 0 && surface->w >= cache.advance &&
         surface->w <= cache.advance + 1 && surface->h > 0 && surface->h <= cache.cellHeight;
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

// Renders `byte` into its cell, or marks it unsupported.
void renderGlyph(GlyphCache& cache, uint8_t byte) {
  Glyph& glyph = cache.glyphs[byte];
  glyph = Glyph{};
  glyph.status = GlyphStatus::kUnsupported;
  // A line ends at its first NUL byte, which a run cannot show.
  TTF_Font* font = systemFont();
  if (byte == 0 || font == nullptr) return;
  const std::string utf8 = toUtf8(std::string(1, static_cast<char>(byte)));
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, utf8.c_str(), kWhite);
  ++cache.glyphRenders;
  if (rendered == nullptr) return;  // zero width, as the soft hyphen alone
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(rendered);
  if (surface == nullptr) return;
  if (fitsTheRun(cache, font, utf8, surface) && SDL_LockSurface(surface) == 0) {
    glyph.width = surface->w;
    glyph.height = surface->h;
    measureInk(glyph, cache, surface);
    SDL_Rect cell = cellOf(cache, byte);
    cell.w = surface->w;
    cell.h = surface->h;
    if (SDL_UpdateTexture(cache.texture, &cell, surface->pixels, surface->pitch) == 0) {
      glyph.status = GlyphStatus::kReady;
    }
    SDL_UnlockSurface(surface);
  }
  SDL_FreeSurface(surface);
}

void appendQuad(GlyphCache& cache, float left, float top, const Glyph& glyph, uint8_t byte,
                SDL_Color colour) {
  const SDL_Rect cell = cellOf(cache, byte);
  const auto textureWidth = static_cast<float>(cache.textureWidth);
  const auto textureHeight = static_cast<float>(cache.textureHeight);
  const float u0 = static_cast<float>(cell.x) / textureWidth;
  const float v0 = static_cast<float>(cell.y) / textureHeight;
  const float u1 = static_cast<float>(cell.x + glyph.width) / textureWidth;
  const float v1 = static_cast<float>(cell.y + glyph.height) / textureHeight;
  const float right = left + static_cast<float>(glyph.width);
  const float bottom = top + static_cast<float>(glyph.height);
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
  int64_t runWidth = 0;
  int32_t runHeight = 0;
  uint64_t overhang = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<uint8_t>(text[i]);
    if (cache.glyphs[byte].status == GlyphStatus::kUnknown) renderGlyph(cache, byte);
    const Glyph& glyph = cache.glyphs[byte];
    if (glyph.status != GlyphStatus::kReady || (overhang & glyph.firstColumnRows) != 0) {
      return false;
    }
    runWidth = std::max<int64_t>(runWidth, static_cast<int64_t>(i) * cache.advance + glyph.width);
    runHeight = std::max(runHeight, glyph.height);
    overhang = glyph.overhangRows;
  }
  if (runWidth > INT32_MAX) return false;
  *width = static_cast<int32_t>(runWidth);
  *height = runHeight;
  return true;
}

void drawGlyphRun(int32_t x, int32_t y, const std::string& text, uint32_t front) {
  GlyphCache& cache = sdlState.glyphs;
  if (!cache.usable || sdlState.renderer == nullptr) return;
  const SDL_Color colour{static_cast<uint8_t>(front >> 16), static_cast<uint8_t>(front >> 8),
                         static_cast<uint8_t>(front), kOpaque};
  cache.vertices.clear();
  cache.indices.clear();
  cache.vertices.reserve(text.size() * kVerticesPerGlyph);
  cache.indices.reserve(text.size() * kIndicesPerGlyph);
  for (size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<uint8_t>(text[i]);
    const Glyph& glyph = cache.glyphs[byte];
    if (glyph.status != GlyphStatus::kReady || !glyph.inked) continue;
    const double left = static_cast<double>(x) + static_cast<double>(i) * cache.advance;
    appendQuad(cache, static_cast<float>(left), static_cast<float>(y), glyph, byte, colour);
  }
  if (cache.indices.empty()) return;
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
