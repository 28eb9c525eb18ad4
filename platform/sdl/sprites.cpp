// Sprites on SDL: images from files or screen grabs as textures, with RGBA copies for re-keying.
#include <algorithm>

#include "platform/codecs/image.h"
#include "platform/files.h"
#include "platform/screen.h"
#include "platform/sdl/sdl_state.h"

namespace platform {

using sdl::sdlState;

namespace {

constexpr int32_t kBytesPerPixel = 4;
constexpr int32_t kAlphaOffset = 3;
constexpr uint8_t kTransparent = 0;
constexpr uint8_t kOpaque = 255;
constexpr int32_t kMaxRegionSide = 32768;

uint8_t channel(int32_t value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); }

// The source's pixels with every pixel of `key` made transparent; other pixels keep their alpha.
std::vector<uint8_t> keyedPixels(const codecs::Image& source, sdl::KeyColour key) {
  std::vector<uint8_t> pixels = source.rgba;
  for (size_t i = 0; i + kAlphaOffset < pixels.size(); i += kBytesPerPixel) {
    if (pixels[i] == key.r && pixels[i + 1] == key.g && pixels[i + 2] == key.b) {
      pixels[i + kAlphaOffset] = kTransparent;
    }
  }
  return pixels;
}

int32_t addSprite(std::shared_ptr<const codecs::Image> source, const uint8_t* pixels) {
  sdl::TexturePtr texture = sdl::makeTexture(pixels, source->width, source->height);
  if (texture == nullptr) {
    return 0;
  }
  const int32_t number = common::takeHandle(sdlState.spriteNumbers);
  if (number == 0) {
    return 0;
  }
  sdl::Sprite& sprite = sdlState.sprites[number];
  sprite.width = source->width;
  sprite.height = source->height;
  sprite.source = std::move(source);
  sprite.texture = std::move(texture);
  return number;
}

}  // namespace

void setTransparentColor(int32_t r, int32_t g, int32_t b) {
  sdlState.transparent = sdl::KeyColour{channel(r), channel(g), channel(b)};
}

int32_t loadSprite(const std::string& path, bool useAlpha) {
  if (!sdlState.decodersRegistered || sdlState.renderer == nullptr) {
    return 0;
  }
  std::string error;
  std::shared_ptr<const codecs::Image> image = codecs::loadImageCached(resolvePath(path), &error);
  if (image == nullptr || image->width <= 0 || image->height <= 0) {
    return 0;
  }
  if (useAlpha) {
    return addSprite(image, image->rgba.data());
  }
  const std::vector<uint8_t> pixels = keyedPixels(*image, sdlState.transparent);
  return addSprite(image, pixels.data());
}

int32_t grabSprite(int32_t x, int32_t y, int32_t width, int32_t height) {
  if (sdlState.renderer == nullptr || width <= 0 || height <= 0) {
    return 0;
  }
  width = std::min(width, kMaxRegionSide);
  height = std::min(height, kMaxRegionSide);
  SDL_Rect region{x, y, width, height};
  const SDL_Rect whole{0, 0, sdlState.screenWidth, sdlState.screenHeight};
  SDL_Rect clipped;
  if (SDL_IntersectRect(&region, &whole, &clipped) != SDL_TRUE) {
    return 0;
  }
  auto image = std::make_shared<codecs::Image>();
  image->width = clipped.w;
  image->height = clipped.h;
  image->rgba.resize(static_cast<size_t>(clipped.w) * clipped.h * kBytesPerPixel);
  // Reads the screen as drawn so far: queued draws of the batch are carried out first.
  SDL_RenderFlush(sdlState.renderer);
  if (SDL_RenderReadPixels(sdlState.renderer, &clipped, SDL_PIXELFORMAT_RGBA32, image->rgba.data(),
                           clipped.w * kBytesPerPixel) != 0) {
    return 0;
  }
  for (size_t i = kAlphaOffset; i < image->rgba.size(); i += kBytesPerPixel) {
    image->rgba[i] = kOpaque;
  }
  const uint8_t* pixels = image->rgba.data();
  return addSprite(std::move(image), pixels);
}

void setSpriteTransparentColor(int32_t sprite, int32_t r, int32_t g, int32_t b) {
  const auto found = sdlState.sprites.find(sprite);
  if (found == sdlState.sprites.end()) {
    return;
  }
  sdl::Sprite& entry = found->second;
  const std::vector<uint8_t> pixels =
      keyedPixels(*entry.source, sdl::KeyColour{channel(r), channel(g), channel(b)});
  // Quad sprites made earlier keep the picture they were made with.
  if (entry.texture.use_count() == 1 &&
      sdl::updateTexture(entry.texture.get(), pixels.data(), entry.width)) {
    return;
  }
  sdl::TexturePtr texture = sdl::makeTexture(pixels.data(), entry.width, entry.height);
  if (texture != nullptr) {
    entry.texture = std::move(texture);
  }
}

int32_t spriteWidth(int32_t sprite) {
  const auto found = sdlState.sprites.find(sprite);
  return found == sdlState.sprites.end() ? 0 : found->second.width;
}

int32_t spriteHeight(int32_t sprite) {
  const auto found = sdlState.sprites.find(sprite);
  return found == sdlState.sprites.end() ? 0 : found->second.height;
}

bool imageFileSize(const std::string& path, int32_t* width, int32_t* height) {
  return codecs::readImageFileSize(resolvePath(path), width, height);
}

bool spriteValid(int32_t sprite) { return sdlState.sprites.count(sprite) != 0; }

void freeSprite(int32_t sprite) { sdlState.sprites.erase(sprite); }

}  // namespace platform
