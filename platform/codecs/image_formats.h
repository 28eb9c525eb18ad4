// The per-format image decoders and header readers behind image.h, with their shared size limits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/codecs/image.h"

namespace codecs {

// Most pixels one decoded picture may hold: 64 Mi pixels, 256 MiB as RGBA.
constexpr int64_t kMaxImagePixels = int64_t{64} * 1024 * 1024;
constexpr int32_t kRgbaBytes = 4;

// True when a width and height are both within 1..kMaxImageSide and their product within
// kMaxImagePixels; otherwise false with the reason in `error` (when given).
bool checkImageSize(int64_t width, int64_t height, std::string* error);

// Sizes `out` for width * height opaque black pixels after checkImageSize has passed.
void allocateImage(int32_t width, int32_t height, Image* out);

// Each decoder fills `out` and returns true, or returns false with the reason in `error` and
// leaves `out` untouched; the caller clears it.
bool decodePng(const uint8_t* data, size_t size, Image* out, std::string* error);
bool decodeJpeg(const uint8_t* data, size_t size, Image* out, std::string* error);
bool decodeTiff(const uint8_t* data, size_t size, Image* out, std::string* error);
bool decodeTga(const uint8_t* data, size_t size, Image* out, std::string* error);

// Header readers: the size from the leading bytes only, or false when they do not tell it.
bool readPngSize(const uint8_t* data, size_t size, int32_t* width, int32_t* height);
bool readJpegSize(const uint8_t* data, size_t size, int32_t* width, int32_t* height);
bool readTiffSize(const uint8_t* data, size_t size, int32_t* width, int32_t* height);
bool readTgaSize(const uint8_t* data, size_t size, int32_t* width, int32_t* height);

// Signature tests on the first bytes.
bool hasPngSignature(const uint8_t* data, size_t size);
bool hasJpegSignature(const uint8_t* data, size_t size);
bool hasTiffSignature(const uint8_t* data, size_t size);
// TGA has no signature: true when the 18-byte header describes a picture the decoder handles.
bool hasPlausibleTgaHeader(const uint8_t* data, size_t size);

}  // namespace codecs
