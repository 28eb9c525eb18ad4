// JPEG decoding through TurboJPEG, and a marker walk that finds the size without decoding.
#include <turbojpeg.h>

#include "platform/codecs/byte_reader.h"
#include "platform/codecs/image_formats.h"

namespace codecs {

namespace {

constexpr uint8_t kMarkerPrefix = 0xFF;
constexpr uint8_t kStartOfImage = 0xD8;
constexpr uint8_t kFirstStartOfFrame = 0xC0;
constexpr uint8_t kLastStartOfFrame = 0xCF;
// Within C0..CF these three are not frames: Huffman tables, arithmetic-coding conditioning and JPG.
constexpr uint8_t kDefineHuffmanTables = 0xC4;
constexpr uint8_t kJpgExtension = 0xC8;
constexpr uint8_t kDefineArithmeticConditioning = 0xCC;
// Markers that stand alone, without a length: TEM, RST0..RST7, SOI, EOI.
constexpr uint8_t kTemMarker = 0x01;
constexpr uint8_t kFirstRestart = 0xD0;
constexpr uint8_t kEndOfImage = 0xD9;
constexpr uint8_t kStartOfScan = 0xDA;
// Inside a frame header: length (2), precision (1), height (2), width (2).
constexpr size_t kFrameHeightOffset = 3;
constexpr size_t kFrameWidthOffset = 5;
constexpr size_t kFrameSizeEnd = 7;
constexpr size_t kSegmentLengthBytes = 2;

bool isStartOfFrame(uint8_t marker) {
  return marker >= kFirstStartOfFrame && marker <= kLastStartOfFrame &&
         marker != kDefineHuffmanTables && marker != kJpgExtension &&
         marker != kDefineArithmeticConditioning;
}

bool isStandalone(uint8_t marker) {
  return marker == kTemMarker || (marker >= kFirstRestart && marker <= kEndOfImage);
}

std::string turboError(tjhandle handle) { return std::string("JPEG: ") + tjGetErrorStr2(handle); }

}  // namespace

bool hasJpegSignature(const uint8_t* data, size_t size) {
  return size >= 3 && data[0] == kMarkerPrefix && data[1] == kStartOfImage &&
         data[2] == kMarkerPrefix;
}

bool readJpegSize(const uint8_t* data, size_t size, int32_t* width, int32_t* height) {
  if (!hasJpegSignature(data, size)) return false;
  size_t pos = 2;
  while (hasBytes(size, pos, 2)) {
    if (data[pos] != kMarkerPrefix) return false;
    const uint8_t marker = data[pos + 1];
    if (marker == kMarkerPrefix) {  // fill byte before a marker
      ++pos;
      continue;
    }
    pos += 2;
    if (isStandalone(marker)) {
      if (marker == kEndOfImage) return false;
      continue;
    }
    if (!hasBytes(size, pos, kSegmentLengthBytes)) return false;
    const size_t length = readBe16(data + pos);
    if (length < kSegmentLengthBytes) return false;
    if (isStartOfFrame(marker)) {
      if (length < kFrameSizeEnd || !hasBytes(size, pos, kFrameSizeEnd)) return false;
      const int32_t h = readBe16(data + pos + kFrameHeightOffset);
      const int32_t w = readBe16(data + pos + kFrameWidthOffset);
      if (!checkImageSize(w, h, nullptr)) return false;
      *width = w;
      *height = h;
      return true;
    }
    // Entropy-coded data follows a scan header; a frame always comes before the first scan.
    if (marker == kStartOfScan) return false;
    pos += length;
  }
  return false;
}

bool decodeJpeg(const uint8_t* data, size_t size, Image* out, std::string* error) {
  tjhandle handle = tjInitDecompress();
  if (handle == nullptr) {
    *error = "JPEG: decoder could not be started";
    return false;
  }
  int width = 0;
  int height = 0;
  int subsampling = 0;
  int colorspace = 0;
  bool ok = tjDecompressHeader3(handle, data, static_cast<unsigned long>(size), &width, &height,
                                &subsampling, &colorspace) == 0;
  if (!ok) {
    *error = turboError(handle);
  } else if (!checkImageSize(width, height, error)) {
    *error = "JPEG: " + *error;
    ok = false;
  }
  Image decoded;
  if (ok) {
    allocateImage(width, height, &decoded);
    // A warning means damaged or truncated data: stop there rather than show a grey remainder.
    constexpr int kFlags = TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS | TJFLAG_ACCURATEDCT;
    ok = tjDecompress2(handle, data, static_cast<unsigned long>(size), decoded.rgba.data(), width,
                       0, height, TJPF_RGBA, kFlags) == 0;
    if (!ok) *error = turboError(handle);
  }
  tjDestroy(handle);
  if (!ok) return false;
  *out = std::move(decoded);
  return true;
}

}  // namespace codecs
