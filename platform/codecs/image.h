// Image decoding for both backends: PNG, JPEG, TIFF and TGA bytes to 8-bit RGBA pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace codecs {

enum class ImageFormat { kUnknown, kPng, kJpeg, kTiff, kTga };

// A decoded picture: width * height pixels, row by row from the top, 4 bytes each (R, G, B, A).
struct Image {
  int32_t width = 0;
  int32_t height = 0;
  bool hasAlpha = false;  // the file carried an alpha channel (otherwise every A is 255)
  std::vector<uint8_t> rgba;
};

// Largest width or height any decoder accepts; larger pictures fail cleanly.
constexpr int32_t kMaxImageSide = 16384;

// Tells the format from the first bytes; TGA, which has no signature, is recognised from a
// plausible header when `nameHint` ends in ".tga" (any case) or nothing else matches.
ImageFormat detectImageFormat(const uint8_t* data, size_t size, const std::string& nameHint);

// Decodes a whole image. On failure returns false, leaves `out` empty and says why in `error`.
// Never crashes, loops or allocates without bound on corrupt, truncated or empty input.
bool decodeImage(const uint8_t* data, size_t size, const std::string& nameHint, Image* out,
                 std::string* error);

// Reads only the header of an image to learn its size; false when the header is unreadable.
bool readImageSize(const uint8_t* data, size_t size, const std::string& nameHint, int32_t* width,
                   int32_t* height);

// Reads a file's size from as few leading bytes of it as the format allows (a full decode only
// where the header does not carry the size). False when the file cannot be read or decoded.
bool readImageFileSize(const std::string& resolvedPath, int32_t* width, int32_t* height);

// Pixel bytes the decoded-image cache keeps at most; beyond it the least recently used pictures
// go, and a picture larger than the whole budget is decoded for its caller but not kept.
constexpr int64_t kImageCacheBudgetBytes = int64_t{256} * 1024 * 1024;

// Decoded images cached by resolved path and modification time: many sprites of one file cost one
// decode. Returns nullptr (and says why in `error`, unless it is null) when the file cannot be read
// or decoded.
std::shared_ptr<const Image> loadImageCached(const std::string& resolvedPath, std::string* error);

// Number of full decodes loadImageCached has run (for tests and benchmarks).
int64_t imageDecodeCount();

// Pixel bytes the cache holds now, and its budget (kImageCacheBudgetBytes until set; tests and
// tools may set another, which evicts at once down to it).
int64_t imageCacheBytes();
void setImageCacheBudget(int64_t bytes);

// Drops every cached picture (handles made from them keep their own copies).
void clearImageCache();

}  // namespace codecs
