// Tells image formats apart and hands bytes to the right decoder or header reader.
#include <strings.h>

#include "platform/codecs/image.h"
#include "platform/codecs/image_formats.h"

namespace codecs {

namespace {

// Decoding and size probing share one path: the format is worked out from the leading bytes plus
// the file name, then the matching per-format function is called. The name matters only for TGA,
// which has no signature of its own. Decoding gathers the failure reason locally and leaves the
// caller with an empty image on failure, while the size probe reports only success or failure. The
// size limits and pixel allocation here are also used by the decoders, which must check a size
// before allocating for it.
constexpr char kTgaSuffix[] = ".tga";
constexpr size_t kTgaSuffixLength = sizeof(kTgaSuffix) - 1;

bool endsWithTga(const std::string& name) {
  return name.size() >= kTgaSuffixLength &&
         strcasecmp(name.c_str() + name.size() - kTgaSuffixLength, kTgaSuffix) == 0;
}

void setError(std::string* error, const std::string& text) {
  if (error != nullptr) *error = text;
}

}  // namespace

bool checkImageSize(int64_t width, int64_t height, std::string* error) {
  if (width <= 0 || height <= 0) {
    setError(error,
             "image has no pixels (" + std::to_string(width) + "x" + std::to_string(height) + ")");
    return false;
  }
  // The sides are tested first, so the product is formed only from two bounded numbers; PNG and
  // TIFF pass unsigned 32-bit sizes straight from the file.
  if (width > kMaxImageSide || height > kMaxImageSide || width * height > kMaxImagePixels) {
    setError(error,
             "image too large (" + std::to_string(width) + "x" + std::to_string(height) + ")");
    return false;
  }
  return true;
}

void allocateImage(int32_t width, int32_t height, Image* out) {
  constexpr uint8_t kOpaque = 255;
  out->width = width;
  out->height = height;
  out->hasAlpha = false;
  out->rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * kRgbaBytes, 0);
  // Alpha is the last byte of each pixel: a 2x1 image has 8 bytes, and the loop sets bytes 3 and
  // 7.
  for (size_t i = kRgbaBytes - 1; i < out->rgba.size(); i += kRgbaBytes) out->rgba[i] = kOpaque;
}

ImageFormat detectImageFormat(const uint8_t* data, size_t size, const std::string& nameHint) {
  if (data == nullptr) return ImageFormat::kUnknown;
  // A TGA header can by chance begin like another format's signature; the name settles it.
  if (endsWithTga(nameHint) && hasPlausibleTgaHeader(data, size)) return ImageFormat::kTga;
  // A file named .tga whose header is not plausible still gets here, so a misnamed PNG is decoded
  // as PNG.
  if (hasPngSignature(data, size)) return ImageFormat::kPng;
  if (hasJpegSignature(data, size)) return ImageFormat::kJpeg;
  if (hasTiffSignature(data, size)) return ImageFormat::kTiff;
  if (hasPlausibleTgaHeader(data, size)) return ImageFormat::kTga;
  return ImageFormat::kUnknown;
}

bool decodeImage(const uint8_t* data, size_t size, const std::string& nameHint, Image* out,
                 std::string* error) {
  // Decoders write their reason without a null check, so they get this string rather than the
  // caller's pointer, which may be null.
  std::string reason;
  bool ok = false;
  if (data == nullptr || size == 0) {
    reason = "empty image data";
  } else {
    switch (detectImageFormat(data, size, nameHint)) {
      case ImageFormat::kPng:
        ok = decodePng(data, size, out, &reason);
        break;
      case ImageFormat::kJpeg:
        ok = decodeJpeg(data, size, out, &reason);
        break;
      case ImageFormat::kTiff:
        ok = decodeTiff(data, size, out, &reason);
        break;
      case ImageFormat::kTga:
        ok = decodeTga(data, size, out, &reason);
        break;
      case ImageFormat::kUnknown:
        reason =
            endsWithTga(nameHint) ? "TGA: unsupported or damaged header" : "unknown image format";
        break;
    }
  }
  if (!ok) {
    *out = Image{};
    setError(error, reason.empty() ? "image could not be decoded" : reason);
  }
  return ok;
}

bool readImageSize(const uint8_t* data, size_t size, const std::string& nameHint, int32_t* width,
                   int32_t* height) {
  if (data == nullptr || size == 0) return false;
  // Locals keep the caller's width and height unchanged on failure.
  int32_t w = 0;
  int32_t h = 0;
  bool ok = false;
  switch (detectImageFormat(data, size, nameHint)) {
    case ImageFormat::kPng:
      ok = readPngSize(data, size, &w, &h);
      break;
    case ImageFormat::kJpeg:
      ok = readJpegSize(data, size, &w, &h);
      break;
    case ImageFormat::kTiff:
      ok = readTiffSize(data, size, &w, &h);
      break;
    case ImageFormat::kTga:
      ok = readTgaSize(data, size, &w, &h);
      break;
    case ImageFormat::kUnknown:
      break;
  }
  // The TGA reader does not apply the size limits itself, so they are checked here for every
  // format.
  if (!ok || !checkImageSize(w, h, nullptr)) return false;
  *width = w;
  *height = h;
  return true;
}

}  // namespace codecs
