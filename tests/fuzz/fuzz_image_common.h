// What every image decoder fuzz target checks: the header reader and the decoder agree, and a
// decode either gives a whole picture or an empty one with a reason.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/codecs/image.h"

// Pictures larger than this are skipped: their decode costs time, not new paths.
constexpr int64_t kFuzzMaxPixels = int64_t{1} << 22;

inline int fuzzImageDecoder(const uint8_t* data, size_t size, const std::string& nameHint) {
  int32_t headerWidth = 0;
  int32_t headerHeight = 0;
  const bool sized = codecs::readImageSize(data, size, nameHint, &headerWidth, &headerHeight);
  if (sized && int64_t{headerWidth} * headerHeight > kFuzzMaxPixels) return 0;
  codecs::Image image;
  std::string error;
  if (!codecs::decodeImage(data, size, nameHint, &image, &error)) {
    if (error.empty() || !image.rgba.empty() || image.width != 0) __builtin_trap();
    return 0;
  }
  const bool whole = image.width > 0 && image.height > 0 && image.width <= codecs::kMaxImageSide &&
                     image.height <= codecs::kMaxImageSide &&
                     image.rgba.size() == size_t(image.width) * size_t(image.height) * 4;
  if (!whole) __builtin_trap();
  if (sized && (headerWidth != image.width || headerHeight != image.height)) __builtin_trap();
  return 0;
}
