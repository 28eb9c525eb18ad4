// Quad sprites on SDL: pictures drawn as two triangles through four corners, D3D blend pairs.
#include <algorithm>
#include <array>
#include <iterator>

#include "platform/common/blend.h"
#include "platform/common/colour.h"
#include "platform/common/sizes.h"
#include "platform/quad.h"
#include "platform/sdl/sdl_state.h"

namespace platform {

using sdl::sdlState;

namespace {

constexpr uint8_t kFullColour = 255;
constexpr int32_t kFilterNearest = 0;  // any other mode filters bilinearly
constexpr float kHalfPixel = 0.5f;
constexpr int kQuadCorners = 4;
constexpr int kQuadTriangles[6] = {0, 1, 2, 0, 2, 3};

// Direct3D blend factors kBlendZero..kBlendInverseDestColor in their numbering order.
constexpr SDL_BlendFactor kBlendFactors[] = {
    SDL_BLENDFACTOR_ZERO,      SDL_BLENDFACTOR_ONE,
    SDL_BLENDFACTOR_SRC_COLOR, SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR,
    SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
    SDL_BLENDFACTOR_DST_ALPHA, SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA,
    SDL_BLENDFACTOR_DST_COLOR, SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR};
static_assert(std::size(kBlendFactors) == kBlendInverseDestColor);
void resetCorners(sdl::Quad& quad) {
  const auto w = static_cast<float>(quad.width);
  const auto h = static_cast<float>(quad.height);
  quad.corners = {sdl::Corner{0.0f, 0.0f}, sdl::Corner{w, 0.0f}, sdl::Corner{w, h},
                  sdl::Corner{0.0f, h}};
}

// SDL_SetTextureScaleMode acts at once, also on draws still queued: those are carried out first.
void applyFiltering(SDL_Texture* texture) {
  SDL_ScaleMode current = SDL_ScaleModeNearest;
  SDL_GetTextureScaleMode(texture, &current);
  if (current != sdlState.filtering) {
    sdl::flushQuads();
    SDL_RenderFlush(sdlState.renderer);
    SDL_SetTextureScaleMode(texture, sdlState.filtering);
  }
}

// A filtered display is placed half a pixel right of and below its position, so each pixel samples
// between four texels: a picture drawn over itself 1:1 through the filter softens, as it does on
// renderers whose pixel centres lie half a pixel off the texel centres. (Shifting the texture
// coordinates instead would leave 0..1 at the texture's edge, which SDL refuses.) Unfiltered
// displays stay on whole pixels and sample texel centres exactly.
float filteredPixelOffset() {
  return sdlState.filtering == SDL_ScaleModeNearest ? 0.0f : kHalfPixel;
}

}  // namespace

void beginBatch() {
  if (sdlState.renderer != nullptr) {
    sdl::flushQuads();
    SDL_SetRenderTarget(sdlState.renderer, sdlState.screen);
  }
}

void endBatch() {
  if (sdlState.renderer != nullptr) {
    sdl::flushQuads();
    SDL_RenderFlush(sdlState.renderer);
  }
}

int32_t createQuad(int32_t sprite) {
  const auto found = sdlState.sprites.find(sprite);
  if (found == sdlState.sprites.end()) {
    return 0;
  }
  const int32_t number = common::takeHandle(sdlState.quadNumbers);
  if (number == 0) {
    return 0;
  }
  sdl::Quad& quad = sdlState.quads[number];
  quad.picture = sdl::sharePicture(found->second.picture);
  quad.texture = sdl::pictureTexture(quad.picture, &quad.coords);
  quad.width = found->second.width;
  quad.height = found->second.height;
  resetCorners(quad);
  return number;
}

void zoomQuad(int32_t quad, int32_t width, int32_t height) {
  const auto found = sdlState.quads.find(quad);
  if (found == sdlState.quads.end()) {
    return;
  }
  found->second.width = common::clampSide(width);
  found->second.height = common::clampSide(height);
  resetCorners(found->second);
}

void transformQuad(int32_t quad, float x1, float y1, float x2, float y2, float x3, float y3,
                   float x4, float y4) {
  const auto found = sdlState.quads.find(quad);
  if (found == sdlState.quads.end()) {
    return;
  }
  found->second.corners = {sdl::Corner{x1, y1}, sdl::Corner{x2, y2}, sdl::Corner{x3, y3},
                           sdl::Corner{x4, y4}};
}

void displayQuad(int32_t quad, int32_t x, int32_t y, int32_t alpha) {
  const auto found = sdlState.quads.find(quad);
  if (found == sdlState.quads.end() || sdlState.renderer == nullptr) {
    return;
  }
  const sdl::Quad& entry = found->second;
  SDL_Texture* texture = entry.texture;
  if (texture == nullptr) {
    return;
  }
  sdl::QuadBatch& batch = sdlState.quadBatch;
  if (batch.texture != texture || batch.blend != sdlState.blendMode ||
      batch.filtering != sdlState.filtering) {
    // A page is shared by many quads: a filtering change on it must send the draws queued before.
    applyFiltering(texture);
    if (batch.texture != texture || batch.blend != sdlState.blendMode) {
      sdl::flushQuads();
      batch.texture = texture;
      batch.blend = sdlState.blendMode;
    }
    batch.filtering = sdlState.filtering;
  }
  const SDL_Color colour{kFullColour, kFullColour, kFullColour, common::clampChannel(alpha)};
  // Texture coordinates of the four corners (top-left, top-right, bottom-right, bottom-left): the
  // picture's rectangle of its texture, the whole texture or an image on an atlas page.
  const SDL_FRect& coords = entry.coords;
  const float right = coords.x + coords.w;
  const float bottom = coords.y + coords.h;
  const SDL_FPoint texCoords[kQuadCorners] = {
      {coords.x, coords.y}, {right, coords.y}, {right, bottom}, {coords.x, bottom}};
  const float offset = filteredPixelOffset();
  const float left = static_cast<float>(x) + offset;
  const float top = static_cast<float>(y) + offset;
  const size_t first = batch.corners;
  if (batch.vertices.size() < first + kQuadCorners) {
    batch.vertices.resize(std::max(2 * batch.vertices.size(), first + kQuadCorners));
  }
  batch.corners = first + kQuadCorners;
  SDL_Vertex* corner = &batch.vertices[first];
  for (int i = 0; i < kQuadCorners; ++i) {
    corner[i] = SDL_Vertex{SDL_FPoint{left + entry.corners[i].x, top + entry.corners[i].y}, colour,
                           texCoords[i]};
  }
}

void setBlendMode(int32_t src, int32_t dst) {
  const common::BlendPair pair = common::blendPairOf(src, dst);
  // The draw step sets the pair for every tile: each pair is composed once.
  constexpr size_t kFactors = std::size(kBlendFactors);
  static const auto composed = [] {
    std::array<SDL_BlendMode, kFactors * kFactors> modes{};
    for (size_t s = 0; s < kFactors; ++s) {
      for (size_t d = 0; d < kFactors; ++d) {
        // The screen's alpha stays as it is (255): only the colour is blended.
        modes[s * kFactors + d] = SDL_ComposeCustomBlendMode(
            kBlendFactors[s], kBlendFactors[d], SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO,
            SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
      }
    }
    return modes;
  }();
  sdlState.blendMode = composed[static_cast<size_t>(pair.source - 1) * kFactors +
                                static_cast<size_t>(pair.destination - 1)];
}

void setQuadFiltering(int32_t mode) {
  sdlState.filtering = mode == kFilterNearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
}

bool quadValid(int32_t quad) { return sdlState.quads.count(quad) != 0; }

void freeQuad(int32_t quad) {
  const auto found = sdlState.quads.find(quad);
  if (found == sdlState.quads.end()) {
    return;
  }
  sdl::dropPicture(found->second.picture);
  sdlState.quads.erase(found);
}

}  // namespace platform

namespace platform::sdl {

void flushQuads() {
  QuadBatch& batch = sdlState.quadBatch;
  const size_t quads = batch.corners / kQuadCorners;
  if (quads != 0 && sdlState.renderer != nullptr) {
    const size_t indexCount = quads * std::size(kQuadTriangles);
    for (size_t index = batch.indices.size(); index < indexCount; ++index) {
      const auto quad = static_cast<int>(index / std::size(kQuadTriangles));
      batch.indices.push_back(quad * kQuadCorners +
                              kQuadTriangles[index % std::size(kQuadTriangles)]);
    }
    SDL_SetTextureBlendMode(batch.texture, batch.blend);
    ++batch.drawCalls;
    SDL_RenderGeometry(sdlState.renderer, batch.texture, batch.vertices.data(),
                       static_cast<int>(batch.corners), batch.indices.data(),
                       static_cast<int>(indexCount));
  }
  batch.corners = 0;
  batch.texture = nullptr;
}

}  // namespace platform::sdl
