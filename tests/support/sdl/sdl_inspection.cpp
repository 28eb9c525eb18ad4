// Inspection of the SDL backend for its tests and benchmarks, through the backend's own state.
#include "tests/support/sdl/sdl_inspection.h"

#include <SDL_syswm.h>

#include "platform/common/colour.h"
#include "platform/sdl/sdl_state.h"

namespace platform::sdl {

namespace {
constexpr int32_t kBytesPerPixel = 4;
}  // namespace

// Returns 0 without a renderer, outside the screen or when the read fails, which a caller cannot
// tell from a black pixel.
uint32_t screenPixel(int32_t x, int32_t y) {
  if (sdlState.renderer == nullptr || x < 0 || y < 0 || x >= sdlState.screenWidth ||
      y >= sdlState.screenHeight) {
    return 0;
  }
  // Batched quads must reach SDL before its own queue is flushed; otherwise draws still waiting in
  // the batch would be absent from the pixels read.
  flushQuads();
  SDL_RenderFlush(sdlState.renderer);
  const SDL_Rect pixel{x, y, 1, 1};
  uint8_t rgba[kBytesPerPixel] = {0, 0, 0, 0};
  if (SDL_RenderReadPixels(sdlState.renderer, &pixel, SDL_PIXELFORMAT_RGBA32, rgba,
                           kBytesPerPixel) != 0) {
    return 0;
  }
  // Alpha is read but dropped, so results compare directly with 0xRRGGBB colours.
  return common::packRgb(rgba[0], rgba[1], rgba[2]);
}

// Rows follow one another from the top, so pixel (x, y) is at y * screenWidth + x: on a screen 320
// wide, (3, 5) is element 1603. The result is empty without a renderer or when the read fails, so
// check its size before indexing.
std::vector<uint32_t> screenPixels() {
  std::vector<uint32_t> pixels;
  if (sdlState.renderer == nullptr) {
    return pixels;
  }
  flushQuads();
  SDL_RenderFlush(sdlState.renderer);
  // The cast comes first so that the whole product is computed in size_t.
  std::vector<uint8_t> rgba(static_cast<size_t>(sdlState.screenWidth) * sdlState.screenHeight *
                            kBytesPerPixel);
  // The row pitch is exactly the width times four, 1280 bytes for 320 pixels, so there is no
  // padding and the loop below can step straight through the buffer.
  if (SDL_RenderReadPixels(sdlState.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(),
                           sdlState.screenWidth * kBytesPerPixel) != 0) {
    return pixels;
  }
  pixels.reserve(rgba.size() / kBytesPerPixel);
  for (size_t i = 0; i < rgba.size(); i += kBytesPerPixel) {
    pixels.push_back(common::packRgb(rgba[i], rgba[i + 1], rgba[i + 2]));
  }
  return pixels;
}

// On false, `width` and `height` are left untouched.
bool windowClientSize(int32_t window, int32_t* width, int32_t* height) {
  const auto found = sdlState.windows.find(window);
  if (found == sdlState.windows.end()) {
    return false;
  }
  SDL_GetWindowSize(found->second, width, height);
  return true;
}

int64_t windowNativeHandle(int32_t window) {
  const auto found = sdlState.windows.find(window);
  if (found == sdlState.windows.end()) {
    return 0;
  }
  SDL_SysWMinfo info;
  // SDL checks the version in this structure, so it must be filled in before the query.
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(found->second, &info) != SDL_TRUE) {
    return 0;
  }
#if defined(SDL_VIDEO_DRIVER_X11)
  if (info.subsystem == SDL_SYSWM_X11) {
    return static_cast<int64_t>(info.info.x11.window);
  }
#endif
  // Reached for a window of another video system, or when SDL was built without X11; 0 means no
  // handle here.
  return 0;
}

std::string rendererName() {
  SDL_RendererInfo info;
  if (sdlState.renderer == nullptr || SDL_GetRendererInfo(sdlState.renderer, &info) != 0) {
    return std::string();
  }
  // Copied into a string, so the caller does not depend on SDL's own storage.
  return info.name;
}

void setAtlasesEnabled(bool enabled) { sdlState.atlas.enabled = enabled; }

void setFramePacing(bool enabled) { sdlState.pacer.enabled = enabled; }

void setStreamSeconds(int32_t seconds) { sdlState.streamSeconds = seconds; }

// A sound counts as streamed when it holds music instead of a chunk; an unknown number gives
// false.
bool soundStreams(int32_t sound) {
  const auto found = sdlState.sounds.find(sound);
  return found != sdlState.sounds.end() && found->second.music != nullptr;
}

bool soundPlaying(int32_t sound) {
  const auto found = sdlState.sounds.find(sound);
  if (found == sdlState.sounds.end()) {
    return false;
  }
  const Sound& entry = found->second;
  if (entry.music != nullptr) {
    // Mix_PlayingMusic only says that some music is playing, so the entry must also be the one the
    // backend last recorded as playing. Paused sound still counts as playing in SDL_mixer, here
    // and for the chunk below.
    return sdlState.musicPlaying == entry.music && Mix_PlayingMusic() != 0;
  }
  return entry.chunk != nullptr && Mix_Playing(entry.channel) != 0;
}

// Takes a snapshot of the backend's state without flushing anything, so quads still waiting in the
// batch are not drawn by asking.
GraphicsCounts graphicsCounts() {
  GraphicsCounts counts;
  counts.sprites = static_cast<int32_t>(sdlState.sprites.size());
  counts.quads = static_cast<int32_t>(sdlState.quads.size());
  counts.pages = static_cast<int32_t>(sdlState.atlas.pages.size());
  counts.sparePages = sdlState.atlas.spare != nullptr ? 1 : 0;
  // The size of one page, not of all pages. Widening the first factor makes the product 64-bit: a
  // side of 2048 gives 16777216 bytes.
  counts.pageBytes = int64_t{sdlState.atlas.pageSide} * sdlState.atlas.pageSide * kBytesPerPixel;
  counts.entries = static_cast<int32_t>(sdlState.atlas.entries.size());
  for (const auto& [number, entry] : sdlState.atlas.entries) {
    // Holders are summed over entries, so one entry with three holders adds 3 here but only 1 to
    // `entries`.
    counts.holders += entry.holders;
  }
  for (const auto& [number, page] : sdlState.atlas.pages) {
    // Used and free pixels are totals over the pages in the map; the spare page is counted
    // separately above.
    counts.usedPixels += page.packer.usedPixels;
    counts.freePixels += freePixels(page.packer);
  }
  counts.textureBytes = sdlState.textureBytes;
  counts.quadDrawCalls = sdlState.quadBatch.drawCalls;
  return counts;
}

int32_t atlasPageSide() { return sdlState.atlas.pageSide; }

}  // namespace platform::sdl
