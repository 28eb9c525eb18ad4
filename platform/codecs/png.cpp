// PNG decoding through libpng's simplified reader: every bit depth and colour type to RGBA8.
#include <png.h>

#include <cstring>

#include "platform/codecs/byte_reader.h"
#include "platform/codecs/image_formats.h"

namespace codecs {

namespace {

constexpr uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr size_t kPngSignatureSize = sizeof(kPngSignature);
// Signature, then the first chunk's length and type, then the IHDR width and height.
constexpr size_t kIhdrTypeOffset = kPngSignatureSize + 4;
constexpr size_t kIhdrWidthOffset = kIhdrTypeOffset + 4;
constexpr size_t kIhdrHeightOffset = kIhdrWidthOffset + 4;
constexpr size_t kIhdrSizeEnd = kIhdrHeightOffset + 4;

}  // namespace

bool hasPngSignature(const uint8_t* data, size_t size) {
  return size >= kPngSignatureSize && std::memcmp(data, kPngSignature, kPngSignatureSize) == 0;
}

bool readPngSize(const uint8_t* data, size_t size, int32_t* width, int32_t* height) {
  if (!hasPngSignature(data, size) || !hasBytes(size, 0, kIhdrSizeEnd)) return false;
  if (std::memcmp(data + kIhdrTypeOffset, "IHDR", 4) != 0) return false;
  const uint32_t w = readBe32(data + kIhdrWidthOffset);
  const uint32_t h = readBe32(data + kIhdrHeightOffset);
  if (!checkImageSize(w, h, nullptr)) return false;
  *width = static_cast<int32_t>(w);
  *height = static_cast<int32_t>(h);
  return true;
}

bool decodePng(const uint8_t* data, size_t size, Image* out, std::string* error) {
  png_image png;
  std::memset(&png, 0, sizeof(png));
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, data, size)) {
    *error = std::string("PNG: ") + png.message;
    png_image_free(&png);
    return false;
  }
  if (!checkImageSize(png.width, png.height, error)) {
    *error = "PNG: " + *error;
    png_image_free(&png);
    return false;
  }
  const bool fileHasAlpha = (png.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  png.format = PNG_FORMAT_RGBA;
  // 16-bit files without gamma information are taken as the usual sRGB, like 8-bit ones.
  png.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
  Image decoded;
  allocateImage(static_cast<int32_t>(png.width), static_cast<int32_t>(png.height), &decoded);
  if (!png_image_finish_read(&png, nullptr, decoded.rgba.data(), 0, nullptr)) {
    *error = std::string("PNG: ") + png.message;
    png_image_free(&png);
    return false;
  }
  png_image_free(&png);
  decoded.hasAlpha = fileHasAlpha;
  *out = std::move(decoded);
  return true;
}

}  // namespace codecs
