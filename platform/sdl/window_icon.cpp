// The game's icon on the windows of the SDL backend, decoded from the PNG built into the program.
#include "platform/sdl/window_icon.h"

#include <string>

#include "platform/codecs/image.h"

namespace platform::sdl {

namespace {

const codecs::Image& windowIconImage() {
  static const codecs::Image image = [] {
    codecs::Image decoded;
    std::string error;
    if (!codecs::decodeImage(kWindowIconPng, kWindowIconPngSize, "icon.png", &decoded, &error)) {
      SDL_Log("The window icon does not decode: %s", error.c_str());
    }
    return decoded;
  }();
  return image;
}

}  // namespace

void setWindowIcon(SDL_Window* window) {
  const codecs::Image& image = windowIconImage();
  if (window == nullptr || image.width <= 0 || image.height <= 0) return;
  // SDL copies the pixels, so the surface may borrow the decoded picture for the call.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width,
                                         image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) return;
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}

}  // namespace platform::sdl
