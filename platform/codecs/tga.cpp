// TGA decoding of our own: true-colour, greyscale and colour-mapped, plain or run-length encoded.
#include <algorithm>
#include <vector>

#include "platform/codecs/byte_reader.h"
#include "platform/codecs/image_formats.h"

namespace codecs {

namespace {

constexpr size_t kHeaderSize = 18;
// Header fields by offset.
constexpr size_t kIdLengthAt = 0;
constexpr size_t kMapTypeAt = 1;
constexpr size_t kImageTypeAt = 2;
constexpr size_t kMapFirstAt = 3;
constexpr size_t kMapLengthAt = 5;
constexpr size_t kMapEntryBitsAt = 7;
constexpr size_t kWidthAt = 12;
constexpr size_t kHeightAt = 14;
constexpr size_t kPixelBitsAt = 16;
constexpr size_t kDescriptorAt = 17;

constexpr uint8_t kNoMap = 0;
constexpr uint8_t kHasMap = 1;
// Image types; the run-length forms are the plain ones plus 8.
constexpr uint8_t kMapped = 1;
constexpr uint8_t kTrueColour = 2;
constexpr uint8_t kGrey = 3;
constexpr uint8_t kRunLengthFlag = 8;

// Descriptor: low four bits count the alpha bits, bit 4 stores rows right to left, bit 5 stores
// them from the top; bits 6 and 7 (interleaving) are not supported.
constexpr uint8_t kAlphaBitsMask = 0x0F;
constexpr uint8_t kRightToLeftBit = 0x10;
constexpr uint8_t kTopOriginBit = 0x20;
constexpr uint8_t kInterleaveMask = 0xC0;

// A run-length packet header: top bit set for a run, low seven bits hold the count minus one.
constexpr uint8_t kRunPacketBit = 0x80;
constexpr uint8_t kPacketCountMask = 0x7F;
constexpr size_t kMaxPacketPixels = 128;

constexpr uint8_t kOpaque = 255;
constexpr int kFiveBitMax = 0x1F;
constexpr uint16_t kHighColourAlphaBit = 0x8000;

struct TgaHeader {
  uint8_t idLength = 0;
  uint8_t mapType = 0;
  uint8_t imageType = 0;
  uint16_t mapFirst = 0;
  uint16_t mapLength = 0;
  uint8_t mapEntryBits = 0;
  uint16_t width = 0;
  uint16_t height = 0;
  uint8_t pixelBits = 0;
  uint8_t descriptor = 0;
};

// What the pixel bytes mean once the header has been understood.
struct PixelLayout {
  uint8_t kind = 0;  // kMapped, kTrueColour or kGrey
  bool runLength = false;
  size_t pixelBytes = 0;   // bytes of one stored pixel or colour index
  uint8_t colourBits = 0;  // bits of one colour: the pixel's, or the map entry's when mapped
  bool alphaBit = false;   // 16-bit colours carry one alpha bit
};

TgaHeader parseHeader(const uint8_t* p) {
  TgaHeader h;
  h.idLength = p[kIdLengthAt];
  h.mapType = p[kMapTypeAt];
  h.imageType = p[kImageTypeAt];
  h.mapFirst = readLe16(p + kMapFirstAt);
  h.mapLength = readLe16(p + kMapLengthAt);
  h.mapEntryBits = p[kMapEntryBitsAt];
  h.width = readLe16(p + kWidthAt);
  h.height = readLe16(p + kHeightAt);
  h.pixelBits = p[kPixelBitsAt];
  h.descriptor = p[kDescriptorAt];
  return h;
}

bool isColourDepth(uint8_t bits) { return bits == 15 || bits == 16 || bits == 24 || bits == 32; }

size_t bytesForBits(uint8_t bits) { return (static_cast<size_t>(bits) + 7) / 8; }

// Fills `layout` when the header describes a picture this decoder handles.
bool understandHeader(const TgaHeader& h, PixelLayout* layout) {
  if (h.mapType != kNoMap && h.mapType != kHasMap) return false;
  if ((h.descriptor & kInterleaveMask) != 0 || h.width == 0 || h.height == 0) return false;
  if (h.mapType == kHasMap && (!isColourDepth(h.mapEntryBits) || h.mapLength == 0)) return false;
  const uint8_t kind = h.imageType & ~kRunLengthFlag;
  PixelLayout l;
  l.kind = kind;
  l.runLength = (h.imageType & kRunLengthFlag) != 0;
  if (kind == kMapped) {
    if (h.mapType != kHasMap || h.pixelBits != 8) return false;
    l.colourBits = h.mapEntryBits;
  } else if (kind == kTrueColour) {
    if (!isColourDepth(h.pixelBits)) return false;
    l.colourBits = h.pixelBits;
  } else if (kind == kGrey) {
    if (h.pixelBits != 8) return false;
    l.colourBits = h.pixelBits;
  } else {
    return false;
  }
  l.pixelBytes = bytesForBits(h.pixelBits);
  l.alphaBit = l.colourBits == 16 && (h.descriptor & kAlphaBitsMask) == 1;
  *layout = l;
  return true;
}

uint8_t expandFiveBits(int value) { return static_cast<uint8_t>((value << 3) | (value >> 2)); }

// Turns one stored colour (BGR order, or a grey level) into RGBA.
void unpackColour(const uint8_t* src, uint8_t bits, bool grey, bool alphaBit, uint8_t* dst) {
  if (grey) {
    dst[0] = dst[1] = dst[2] = src[0];
    dst[3] = kOpaque;
  } else if (bits == 15 || bits == 16) {
    const uint16_t v = readLe16(src);
    dst[0] = expandFiveBits((v >> 10) & kFiveBitMax);
    dst[1] = expandFiveBits((v >> 5) & kFiveBitMax);
    dst[2] = expandFiveBits(v & kFiveBitMax);
    dst[3] = (!alphaBit || (v & kHighColourAlphaBit) != 0) ? kOpaque : 0;
  } else {
    dst[0] = src[2];
    dst[1] = src[1];
    dst[2] = src[0];
    dst[3] = bits == 32 ? src[3] : kOpaque;
  }
}

// The colour map as RGBA, one entry per index from the header's first index on.
std::vector<uint8_t> unpackMap(const uint8_t* src, const TgaHeader& h, bool alphaBit) {
  const size_t entryBytes = bytesForBits(h.mapEntryBits);
  std::vector<uint8_t> map(static_cast<size_t>(h.mapLength) * kRgbaBytes);
  for (size_t i = 0; i < h.mapLength; ++i) {
    unpackColour(src + i * entryBytes, h.mapEntryBits, false, alphaBit, &map[i * kRgbaBytes]);
  }
  return map;
}

// Decoding state: where the stored pixels are read and where the next one lands.
struct PixelWriter {
  const TgaHeader* header = nullptr;
  const PixelLayout* layout = nullptr;
  const std::vector<uint8_t>* map = nullptr;
  Image* image = nullptr;
  size_t next = 0;  // index of the next pixel in file order
};

// Writes one stored pixel at the position the origin bits give; false for a colour index outside
// the map.
bool putPixel(PixelWriter* w, const uint8_t* src) {
  const size_t width = w->header->width;
  const size_t fileRow = w->next / width;
  const size_t fileCol = w->next % width;
  const size_t row =
      (w->header->descriptor & kTopOriginBit) ? fileRow : w->header->height - 1 - fileRow;
  const size_t col = (w->header->descriptor & kRightToLeftBit) ? width - 1 - fileCol : fileCol;
  uint8_t* dst = &w->image->rgba[(row * width + col) * kRgbaBytes];
  ++w->next;
  if (w->layout->kind != kMapped) {
    unpackColour(src, w->layout->colourBits, w->layout->kind == kGrey, w->layout->alphaBit, dst);
    return true;
  }
  if (src[0] < w->header->mapFirst) return false;
  const size_t entry = src[0] - w->header->mapFirst;
  if (entry >= w->header->mapLength) return false;
  for (int i = 0; i < kRgbaBytes; ++i) dst[i] = (*w->map)[entry * kRgbaBytes + i];
  return true;
}

// Reads the pixel data from `pos`; false with the reason in `error`.
bool readPixels(const uint8_t* data, size_t size, size_t pos, PixelWriter* w, std::string* error) {
  const size_t total = static_cast<size_t>(w->header->width) * w->header->height;
  const size_t bpp = w->layout->pixelBytes;
  while (w->next < total) {
    size_t count = 1;
    bool run = false;
    if (w->layout->runLength) {
      if (!hasBytes(size, pos, 1)) break;
      run = (data[pos] & kRunPacketBit) != 0;
      count = std::min<size_t>((data[pos] & kPacketCountMask) + 1, total - w->next);
      ++pos;
    }
    const size_t stored = run ? bpp : bpp * count;
    if (!hasBytes(size, pos, stored)) break;
    for (size_t i = 0; i < count; ++i) {
      if (!putPixel(w, data + pos + (run ? 0 : i * bpp))) {
        *error = "TGA: colour index outside the colour map";
        return false;
      }
    }
    pos += stored;
  }
  if (w->next < total) {
    *error = "TGA: pixel data truncated";
    return false;
  }
  return true;
}

// Fewest bytes the pixel data can take: every pixel stored, or full-length packets.
size_t leastPixelBytes(const TgaHeader& h, const PixelLayout& l) {
  const size_t total = static_cast<size_t>(h.width) * h.height;
  if (!l.runLength) return total * l.pixelBytes;
  return (total + kMaxPacketPixels - 1) / kMaxPacketPixels * (1 + l.pixelBytes);
}

}  // namespace

bool hasPlausibleTgaHeader(const uint8_t* data, size_t size) {
  if (!hasBytes(size, 0, kHeaderSize)) return false;
  PixelLayout layout;
  return understandHeader(parseHeader(data), &layout);
}

bool readTgaSize(const uint8_t* data, size_t size, int32_t* width, int32_t* height) {
  if (!hasPlausibleTgaHeader(data, size)) return false;
  const TgaHeader h = parseHeader(data);
  *width = h.width;
  *height = h.height;
  return true;
}

bool decodeTga(const uint8_t* data, size_t size, Image* out, std::string* error) {
  PixelLayout layout;
  if (!hasBytes(size, 0, kHeaderSize) || !understandHeader(parseHeader(data), &layout)) {
    *error = "TGA: unsupported or damaged header";
    return false;
  }
  const TgaHeader h = parseHeader(data);
  if (!checkImageSize(h.width, h.height, error)) {
    *error = "TGA: " + *error;
    return false;
  }
  size_t pos = kHeaderSize + h.idLength;
  const size_t mapBytes = h.mapType == kHasMap ? h.mapLength * bytesForBits(h.mapEntryBits) : 0;
  if (!hasBytes(size, pos, mapBytes)) {
    *error = "TGA: colour map truncated";
    return false;
  }
  std::vector<uint8_t> map;
  if (layout.kind == kMapped) map = unpackMap(data + pos, h, layout.alphaBit);
  pos += mapBytes;
  if (!hasBytes(size, pos, leastPixelBytes(h, layout))) {
    *error = "TGA: pixel data truncated";
    return false;
  }
  Image decoded;
  allocateImage(h.width, h.height, &decoded);
  PixelWriter writer{&h, &layout, &map, &decoded, 0};
  if (!readPixels(data, size, pos, &writer, error)) return false;
  decoded.hasAlpha = layout.colourBits == 32 || layout.alphaBit;
  *out = std::move(decoded);
  return true;
}

}  // namespace codecs
