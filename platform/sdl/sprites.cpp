// Sprites on SDL: file images on atlas pages, screen grabs as textures, RGBA kept for re-keying.
#include "platform/codecs/image.h"
#include "platform/common/colour.h"
#include "platform/common/sizes.h"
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

uint32_t packedKey(sdl::KeyColour key) { return common::packRgb(key.r, key.g, key.b); }

sdl::KeyColour keyColour(int32_t r, int32_t g, int32_t b) {
  return sdl::KeyColour{common::clampChannel(r), common::clampChannel(g), common::clampChannel(b)};
}

sdl::Picture ownPicture(const uint8_t* pixels, int32_t width, int32_t height) {
  sdl::Picture picture;
  picture.own = sdl::makeTexture(pixels, width, height);
  return picture;
}

// A new sprite number holding `picture`; 0 (and the picture let go) when it is empty or no number
// is left.
int32_t addSprite(std::shared_ptr<const codecs::Image> source, sdl::Picture picture) {
  if (picture.own == nullptr && picture.entry == 0) {
    return 0;
  }
  const int32_t number = common::takeHandle(sdlState.spriteNumbers);
  if (number == 0) {
    sdl::dropPicture(picture);
    return 0;
  }
  sdl::Sprite& sprite = sdlState.sprites[number];
  sprite.width = source->width;
  sprite.height = source->height;
  sprite.source = std::move(source);
  sprite.picture = std::move(picture);
  return number;
}

// The picture of a loaded image: its atlas entry where it has or can get one (many sprites of one
// file share it), else a texture of its own.
sdl::Picture loadedPicture(const std::shared_ptr<const codecs::Image>& image, bool keyed,
                           sdl::KeyColour key) {
  sdl::Picture picture;
  picture.entry = sdl::shareAtlasImage(image, keyed, packedKey(key));
  if (picture.entry != 0) {
    return picture;
  }
  std::vector<uint8_t> keyedCopy;
  if (keyed) {
    keyedCopy = keyedPixels(*image, key);
  }
  const uint8_t* pixels = keyed ? keyedCopy.data() : image->rgba.data();
  picture.entry = sdl::holdAtlasImage(image, keyed, packedKey(key), pixels);
  if (picture.entry != 0) {
    return picture;
  }
  return ownPicture(pixels, image->width, image->height);
}

}  // namespace

void setTransparentColor(int32_t r, int32_t g, int32_t b) {
  sdlState.transparent = keyColour(r, g, b);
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
  return addSprite(image, loadedPicture(image, !useAlpha, sdlState.transparent));
}

int32_t grabSprite(int32_t x, int32_t y, int32_t width, int32_t height) {
  if (sdlState.renderer == nullptr || width <= 0 || height <= 0) {
    return 0;
  }
  width = common::clampSide(width);
  height = common::clampSide(height);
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
  sdl::flushQuads();
  SDL_RenderFlush(sdlState.renderer);
  if (SDL_RenderReadPixels(sdlState.renderer, &clipped, SDL_PIXELFORMAT_RGBA32, image->rgba.data(),
                           clipped.w * kBytesPerPixel) != 0) {
    return 0;
  }
  for (size_t i = kAlphaOffset; i < image->rgba.size(); i += kBytesPerPixel) {
    image->rgba[i] = kOpaque;
  }
  // A grab keeps a texture of its own: its pixels are no file's, and nothing else shares them.
  sdl::Picture picture = ownPicture(image->rgba.data(), image->width, image->height);
  return addSprite(std::move(image), std::move(picture));
}

void setSpriteTransparentColor(int32_t sprite, int32_t r, int32_t g, int32_t b) {
  const auto found = sdlState.sprites.find(sprite);
  if (found == sdlState.sprites.end()) {
    return;
  }
  sdl::Sprite& entry = found->second;
  const std::vector<uint8_t> pixels = keyedPixels(*entry.source, keyColour(r, g, b));
  // Quad sprites made earlier keep the picture they were made with; the sprite leaves a shared
  // atlas entry for a texture of its own.
  sdl::Picture& picture = entry.picture;
  if (picture.entry == 0 && picture.own.use_count() == 1 &&
      sdl::updateTexture(picture.own.get(), pixels.data(), entry.width)) {
    return;
  }
  sdl::Picture rekeyed = ownPicture(pixels.data(), entry.width, entry.height);
  if (rekeyed.own != nullptr) {
    sdl::dropPicture(picture);
    picture = std::move(rekeyed);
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

void freeSprite(int32_t sprite) {
  const auto found = sdlState.sprites.find(sprite);
  if (found == sdlState.sprites.end()) {
    return;
  }
  sdl::dropPicture(found->second.picture);
  sdlState.sprites.erase(found);
}

}  // namespace platform
