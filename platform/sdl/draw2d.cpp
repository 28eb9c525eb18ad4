// Drawing after the quad batch on SDL: filled boxes and system-font text, as glyph runs or as
// cached lines.
#include "platform/draw2d.h"

#include <fontconfig/fontconfig.h>

#include "platform/common/colour.h"
#include "platform/common/sizes.h"
#include "platform/sdl/glyph_cache.h"
#include "platform/sdl/sdl_state.h"

namespace platform {

using sdl::sdlState;

namespace {

constexpr const char* kSystemFontFamily = "DejaVu Sans Mono";
constexpr const char* kFallbackFontFamily = "monospace";
constexpr int kSystemFontPointSize = 12;
// Rendered lines kept; the least recently drawn goes first.
constexpr size_t kTextCacheLines = 512;
constexpr uint8_t kOpaque = 255;

// Alpha is fixed at 255 because an Rgb carries none; soft glyph edges come from the rendered text
// itself.
SDL_Color colourOf(Rgb rgb) {
  const common::Channels c = common::unpackRgb(rgb);
  return SDL_Color{c.r, c.g, c.b, kOpaque};
}

// The file of the best match of `family` through fontconfig; empty when there is none.
std::string fontFile(const char* family) {
  std::string path;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
  if (pattern == nullptr) {
    return path;
  }
  // FcFontMatch expects both substitutions to have been applied: the configuration's rules first,
  // then defaults for whatever the pattern still leaves open.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcChar8* file = nullptr;
  if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
    // The string belongs to `match`, so it is copied into `path` before the pattern is destroyed.
    path = reinterpret_cast<const char*>(file);
  }
  if (match != nullptr) {
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return path;
}

// Needs a non-empty cache. The index entry goes first, because `oldest` refers into the list node
// that pop_back destroys.
void dropOldestLine() {
  sdl::TextLine& oldest = sdlState.textCache.back();
  sdlState.textIndex.erase(oldest.key);
  SDL_DestroyTexture(oldest.texture);
  sdlState.textCache.pop_back();
}

// The cached rendering of `text` in `front`, rendered now when missing; nullptr when it cannot be.
const sdl::TextLine* renderedLine(const std::string& text, Rgb front) {
  // The colour's raw bytes form a prefix of fixed length, so two colour and text pairs cannot
  // share a key. The back colour is left out because its box is filled separately.
  std::string key(reinterpret_cast<const char*>(&front), sizeof front);
  key += text;
  const auto found = sdlState.textIndex.find(key);
  if (found != sdlState.textIndex.end()) {
    // Splicing moves the node to the front without invalidating iterators, so the one held in
    // textIndex stays correct.
    sdlState.textCache.splice(sdlState.textCache.begin(), sdlState.textCache, found->second);
    return &sdlState.textCache.front();
  }
  TTF_Font* font = sdl::systemFont();
  if (font == nullptr) {
    return nullptr;
  }
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, sdl::toUtf8(text).c_str(), colourOf(front));
  if (surface == nullptr) {
    return nullptr;
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(sdlState.renderer, surface);
  const int32_t width = surface->w;
  const int32_t height = surface->h;
  SDL_FreeSurface(surface);
  if (texture == nullptr) {
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  // Making room before the insert keeps the limit: at 512 lines one is dropped, leaving 511, and
  // the new one brings it back to 512.
  if (sdlState.textCache.size() >= kTextCacheLines) {
    dropOldestLine();
  }
  sdlState.textCache.push_front(sdl::TextLine{key, texture, width, height});
  sdlState.textIndex[key] = sdlState.textCache.begin();
  return &sdlState.textCache.front();
}

// Callers check the renderer and the size beforehand. With blending off, the box replaces the
// pixels under it.
void fillBox(int32_t x, int32_t y, int32_t width, int32_t height, Rgb colour) {
  sdl::flushQuads();
  const SDL_Color c = colourOf(colour);
  SDL_SetRenderDrawBlendMode(sdlState.renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(sdlState.renderer, c.r, c.g, c.b, kOpaque);
  const SDL_Rect box{x, y, width, height};
  SDL_RenderFillRect(sdlState.renderer, &box);
}

}  // namespace

// Boxes and texts go onto the screen whenever it is open; the two calls only mark the span.
void startDrawing() {
  if (sdlState.renderer != nullptr) {
    sdl::flushQuads();
    SDL_SetRenderTarget(sdlState.renderer, sdlState.screen);
  }
}

void stopDrawing() {
  if (sdlState.renderer != nullptr) {
    sdl::flushQuads();
    SDL_RenderFlush(sdlState.renderer);
  }
}

// Affects later drawSystemText calls only: when set, they skip the back box and leave the
// background showing between the glyphs.
void setTextTransparent(bool transparent) { sdlState.textTransparent = transparent; }

void drawBox(int32_t x, int32_t y, int32_t width, int32_t height, Rgb colour) {
  if (sdlState.renderer == nullptr || width <= 0 || height <= 0) {
    return;
  }
  fillBox(x, y, common::clampSide(width), common::clampSide(height), colour);
}

void drawSystemText(int32_t x, int32_t y, const std::string& text, Rgb front, Rgb back) {
  if (sdlState.renderer == nullptr || text.empty()) {
    return;
  }
  // Quads still batched were asked for earlier, so they must go out first or they would cover the
  // text.
  sdl::flushQuads();
  int32_t width = 0;
  int32_t height = 0;
  // On success the run's pieces wait in the shared glyph cache for drawGlyphRun, so no other text
  // may be laid out in between. A text of spaces has no pieces but still gets its back box.
  if (sdl::layOutGlyphRun(text, &width, &height)) {
    if (!sdlState.textTransparent) {
      fillBox(x, y, width, height, back);
    }
    sdl::drawGlyphRun(x, y, front);
    return;
  }
  const sdl::TextLine* line = renderedLine(text, front);
  if (line == nullptr) {
    return;
  }
  if (!sdlState.textTransparent) {
    fillBox(x, y, line->width, line->height, back);
  }
  const SDL_Rect destination{x, y, line->width, line->height};
  SDL_RenderCopy(sdlState.renderer, line->texture, nullptr, &destination);
}

}  // namespace platform

namespace platform::sdl {

// fontTried is set before any attempt, so a failure is remembered too and later calls return
// nullptr without searching again, until releaseTextCache clears the flag.
TTF_Font* systemFont() {
  if (sdlState.fontTried) {
    return sdlState.font;
  }
  sdlState.fontTried = true;
  if (!sdlState.ttfStarted) {
    if (TTF_Init() != 0) {
      return nullptr;
    }
    sdlState.ttfStarted = true;
  }
  // The second family is tried when the first gives no file or its file does not open.
  for (const char* family : {kSystemFontFamily, kFallbackFontFamily}) {
    const std::string file = fontFile(family);
    if (!file.empty()) {
      sdlState.font = TTF_OpenFont(file.c_str(), kSystemFontPointSize);
      if (sdlState.font != nullptr) {
        break;
      }
    }
  }
  return sdlState.font;
}

// Must run while the renderer still exists, since it destroys textures. The font is closed before
// TTF_Quit, and clearing fontTried lets the next systemFont call start afresh.
void releaseTextCache() {
  releaseGlyphCache();
  while (!sdlState.textCache.empty()) {
    dropOldestLine();
  }
  if (sdlState.font != nullptr) {
    TTF_CloseFont(sdlState.font);
    sdlState.font = nullptr;
  }
  sdlState.fontTried = false;
  if (sdlState.ttfStarted) {
    TTF_Quit();
    sdlState.ttfStarted = false;
  }
}

}  // namespace platform::sdl
