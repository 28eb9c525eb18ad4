// The sprite and quad-sprite layers on SDL's OpenGL renderer, and the screen render target.
//
// Why a render target rather than drawing straight into the window's back buffer: the engine
// draws each frame over the last one without clearing, and grabs read the screen mid-frame. A
// target keeps its pixels from frame to frame and holds exactly the screen's pixels; a back
// buffer's content after a swap is undefined, and the window is one pixel larger than the screen
// in windowed mode, so direct drawing could not give the same pictures. Measured under Xvfb with
// Mesa's llvmpipe at 1920x1080: 15 ms a frame direct, 28 ms with the target and its stretch (the
// copy is done in software there).
#include <cstring>

#include "platform/common/colour.h"
#include "platform/quad.h"
#include "platform/screen.h"
#include "platform/sdl/sdl_state.h"

namespace platform {

using sdl::sdlState;

namespace {

// The renderer the backend draws with: accelerated, with render targets and custom blend modes.
constexpr const char* kRenderDriver = "opengl";
// Video drivers SDL falls back to without a display; they show nothing, so they count as failure
// unless the user asked for them through SDL_VIDEODRIVER.
constexpr const char* kHeadlessDrivers[] = {"offscreen", "dummy"};
// Estimated video memory of the machine; the estimate subtracts every live texture from it.
constexpr int64_t kVideoMemoryBudget = int64_t{512} * 1024 * 1024;
constexpr int32_t kBytesPerPixel = 4;
constexpr uint8_t kOpaque = 255;

bool userChoseVideoDriver() {
  const char* chosen = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  return chosen != nullptr && chosen[0] != '\0';
}

bool isHeadlessDriver(const char* driver) {
  for (const char* name : kHeadlessDrivers) {
    if (driver != nullptr && std::strcmp(driver, name) == 0) {
      return true;
    }
  }
  return false;
}

// The screen's picture fills the window from the screen's origin, without right or bottom margin.
SDL_Rect screenDestination() {
  int outW = 0;
  int outH = 0;
  SDL_GetRendererOutputSize(sdlState.renderer, &outW, &outH);
  return SDL_Rect{sdlState.screenOrigin.x, sdlState.screenOrigin.y, outW - sdlState.screenOrigin.x,
                  outH - sdlState.screenOrigin.y};
}

}  // namespace

bool startSpriteLayer() {
  if (sdlState.videoStarted) {
    return true;
  }
  if (!sdl::ensureVideo()) {
    return false;
  }
  if (!userChoseVideoDriver() && isHeadlessDriver(SDL_GetCurrentVideoDriver())) {
    return false;
  }
  sdlState.videoStarted = true;
  return true;
}

bool startQuadLayer() {
  if (!sdlState.videoStarted) {
    return false;
  }
  // Naming the driver turns batching off unless it is asked for as well.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, kRenderDriver);
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  const int count = SDL_GetNumRenderDrivers();
  for (int i = 0; i < count; ++i) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, kRenderDriver) == 0) {
      const uint32_t needed = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
      return (info.flags & needed) == needed;
    }
  }
  return false;
}

int32_t openScreen(int32_t window, int32_t x, int32_t y, int32_t width, int32_t height) {
  const auto found = sdlState.windows.find(window);
  if (found == sdlState.windows.end() || sdlState.renderer != nullptr || width <= 0 ||
      height <= 0) {
    return 0;
  }
  sdlState.renderer = SDL_CreateRenderer(
      found->second, -1,
      SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
  if (sdlState.renderer == nullptr) {
    return 0;
  }
  sdlState.screen = SDL_CreateTexture(sdlState.renderer, SDL_PIXELFORMAT_ARGB8888,
                                      SDL_TEXTUREACCESS_TARGET, width, height);
  if (sdlState.screen == nullptr) {
    SDL_DestroyRenderer(sdlState.renderer);
    sdlState.renderer = nullptr;
    return 0;
  }
  SDL_SetTextureBlendMode(sdlState.screen, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(sdlState.screen, SDL_ScaleModeNearest);
  sdlState.screenWindow = window;
  sdlState.screenWidth = width;
  sdlState.screenHeight = height;
  sdlState.screenOrigin = SDL_Point{x, y};
  sdl::startPacing(found->second, sdlState.renderer);
  sdlState.textureBytes += int64_t{width} * height * kBytesPerPixel;
  SDL_SetRenderTarget(sdlState.renderer, sdlState.screen);
  setBlendMode(kDefaultBlendSource, kDefaultBlendDestination);
  clearScreen(0, 0, 0);
  return 1;
}

void clearScreen(int32_t r, int32_t g, int32_t b) {
  if (sdlState.renderer == nullptr) {
    return;
  }
  sdl::flushQuads();
  SDL_SetRenderDrawBlendMode(sdlState.renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(sdlState.renderer, common::clampChannel(r), common::clampChannel(g),
                         common::clampChannel(b), kOpaque);
  SDL_RenderClear(sdlState.renderer);
}

void flipScreen() {
  if (sdlState.renderer == nullptr) {
    return;
  }
  sdl::flushQuads();
  SDL_SetRenderTarget(sdlState.renderer, nullptr);
  // The copy covers the window from the screen's origin on; only a margin above or to the left of
  // it needs clearing first.
  if (sdlState.screenOrigin.x != 0 || sdlState.screenOrigin.y != 0) {
    SDL_SetRenderDrawColor(sdlState.renderer, 0, 0, 0, kOpaque);
    SDL_RenderClear(sdlState.renderer);
  }
  const SDL_Rect destination = screenDestination();
  SDL_RenderCopy(sdlState.renderer, sdlState.screen, nullptr, &destination);
  sdl::waitForFrameSlot();
  SDL_RenderPresent(sdlState.renderer);
  sdl::notePresent();
  SDL_SetRenderTarget(sdlState.renderer, sdlState.screen);
}

int64_t availableVideoMemory() {
  const int64_t left = kVideoMemoryBudget - sdlState.textureBytes;
  return left > 0 ? left : 0;
}

}  // namespace platform

namespace platform::sdl {

bool ensureVideo() {
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
    return true;
  }
  // Ctrl+C and SIGTERM keep ending the process.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  return SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
}

TexturePtr makeTexture(const uint8_t* rgba, int32_t width, int32_t height) {
  if (sdlState.renderer == nullptr || width <= 0 || height <= 0) {
    return nullptr;
  }
  SDL_Texture* texture = SDL_CreateTexture(sdlState.renderer, SDL_PIXELFORMAT_RGBA32,
                                           SDL_TEXTUREACCESS_STATIC, width, height);
  if (texture == nullptr) {
    return nullptr;
  }
  if (!updateTexture(texture, rgba, width)) {
    SDL_DestroyTexture(texture);
    return nullptr;
  }
  const int64_t bytes = int64_t{width} * height * kBytesPerPixel;
  sdlState.textureBytes += bytes;
  return TexturePtr(texture, [bytes](SDL_Texture* t) {
    flushQuads();  // quads displayed from it still wait in the batch
    sdlState.textureBytes -= bytes;
    SDL_DestroyTexture(t);
  });
}

bool updateTexture(SDL_Texture* texture, const uint8_t* rgba, int32_t width) {
  flushQuads();
  return SDL_UpdateTexture(texture, nullptr, rgba, width * kBytesPerPixel) == 0;
}

void releaseGraphics() {
  // Textures go before the renderer that owns them; every page goes with the atlas.
  flushQuads();
  sdlState.quads.clear();
  sdlState.sprites.clear();
  releaseAtlas();
  if (sdlState.screen != nullptr) {
    SDL_DestroyTexture(sdlState.screen);
    sdlState.screen = nullptr;
    sdlState.textureBytes -= int64_t{sdlState.screenWidth} * sdlState.screenHeight * kBytesPerPixel;
  }
  sdl::stopPacing();
  if (sdlState.renderer != nullptr) {
    SDL_DestroyRenderer(sdlState.renderer);
    sdlState.renderer = nullptr;
  }
  for (auto& [number, window] : sdlState.windows) {
    SDL_DestroyWindow(window);
  }
  sdlState.windows.clear();
  sdlState.screenWindow = 0;
  sdlState.screenWidth = 0;
  sdlState.screenHeight = 0;
  // Drawing settings start again from their defaults; handle numbers keep counting.
  sdlState.transparent = KeyColour{};
  sdlState.blendMode = SDL_BLENDMODE_BLEND;
  sdlState.filtering = SDL_ScaleModeNearest;
  sdlState.textTransparent = false;
}

}  // namespace platform::sdl
