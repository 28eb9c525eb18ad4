// TGA files of every stored kind: true colour, colour-mapped and grey, plain or run-length packed.
#include <cstring>
#include <map>

#include "tools/media/media.h"

namespace media {

namespace {

// Turns an RGBA picture into the bytes of a TGA file. encodeTga visits the pixels in the order the
// file stores them and gathers them in one buffer, as colours, grey bytes or indices into a colour
// map built along the way. That buffer is run-length packed last, if asked, and follows the
// 18-byte header, the id text and the map. The header fields are derived from the same options
// that steer the pixel loop, so the two must be changed together.
const uint8_t* pixelAt(const Picture& p, int32_t x, int32_t y) {
  return &p.rgba[(static_cast<size_t>(y) * p.width + x) * 4];
}

void putLe16(Bytes* out, uint32_t v) {
  out->push_back(static_cast<uint8_t>(v));
  out->push_back(static_cast<uint8_t>(v >> 8));
}

// Run-length packets over the whole pixel stream, spanning rows as the format allows.
Bytes runLengthEncode(const Bytes& stored, size_t pixelBytes) {
  // A packet's first byte keeps n - 1 in seven bits, so 128 pixels is the most it can count; its
  // top bit marks a run.
  constexpr size_t kMaxPacket = 128;
  const size_t count = stored.size() / pixelBytes;
  auto same = [&](size_t a, size_t b) {
    return std::memcmp(&stored[a * pixelBytes], &stored[b * pixelBytes], pixelBytes) == 0;
  };
  Bytes out;
  size_t i = 0;
  while (i < count) {
    size_t n = 1;
    // The pixels A A A B C D D become 0x82 A, then 0x01 B C, then 0x81 D.
    if (i + 1 < count && same(i, i + 1)) {
      while (i + n < count && n < kMaxPacket && same(i, i + n)) ++n;
      out.push_back(static_cast<uint8_t>(0x80 | (n - 1)));
      out.insert(out.end(), &stored[i * pixelBytes], &stored[(i + 1) * pixelBytes]);
    } else {
      // A literal packet stops just before two equal pixels, so that the pair can open a run of
      // its own.
      while (i + n < count && n < kMaxPacket && !(i + n + 1 < count && same(i + n, i + n + 1))) {
        ++n;
      }
      out.push_back(static_cast<uint8_t>(n - 1));
      out.insert(out.end(), &stored[i * pixelBytes], &stored[(i + n) * pixelBytes]);
    }
    i += n;
  }
  return out;
}

void storeColour(const uint8_t* px, uint8_t bits, Bytes* out) {
  // Five bits per colour with red highest, and the top bit set from alpha 128 up: opaque red gives
  // 0xFC00, stored as 00 FC.
  if (bits == 16) {
    const uint32_t v = ((px[3] >= 128 ? 1u : 0u) << 15) | ((px[0] >> 3) << 10) |
                       ((px[1] >> 3) << 5) | (px[2] >> 3);
    putLe16(out, v);
    return;
  }
  out->push_back(px[2]);
  out->push_back(px[1]);
  out->push_back(px[0]);
  if (bits == 32) out->push_back(px[3]);
}

}  // namespace

Picture solidPicture(int32_t width, int32_t height, uint8_t r, uint8_t g, uint8_t b) {
  Picture p;
  p.width = width;
  p.height = height;
  for (int32_t i = 0; i < width * height; ++i) p.rgba.insert(p.rgba.end(), {r, g, b, 255});
  return p;
}

Bytes encodeTga(const Picture& picture, const TgaOptions& options) {
  constexpr uint8_t kRunLengthFlag = 8;
  constexpr uint16_t kMapFirst = 5;  // the first index is not 0, so that readers apply the offset
  // Clearing the run-length bit leaves the basic kind, so 9, 10 and 11 are handled as 1, 2 and 3.
  const uint8_t kind = options.imageType & ~kRunLengthFlag;
  const bool mapped = kind == 1;
  std::map<uint32_t, uint8_t> indexOf;
  Bytes mapEntries;
  Bytes stored;
  for (int32_t fileRow = 0; fileRow < picture.height; ++fileRow) {
    // With the origin at the bottom, a picture of three rows is stored as rows 2, 1, 0.
    const int32_t y = options.topOrigin ? fileRow : picture.height - 1 - fileRow;
    for (int32_t fileCol = 0; fileCol < picture.width; ++fileCol) {
      const int32_t x = options.rightToLeft ? picture.width - 1 - fileCol : fileCol;
      const uint8_t* px = pixelAt(picture, x, y);
      if (kind == 3) {
        // Grey takes the red channel alone, so the picture should already have equal channels.
        stored.push_back(px[0]);
      } else if (mapped) {
        // The key holds all four channels, so colours that differ only in alpha get separate
        // entries. It is only compared, so byte order does not matter.
        uint32_t key;
        std::memcpy(&key, px, 4);
        if (!indexOf.count(key)) {
          const uint8_t next = static_cast<uint8_t>(indexOf.size());
          indexOf[key] = next;
          storeColour(px, options.mapBits, &mapEntries);
        }
        stored.push_back(static_cast<uint8_t>(kMapFirst + indexOf[key]));
      } else {
        storeColour(px, options.bits, &stored);
      }
    }
  }
  // Packets are cut by this size. Grey values and indices are pushed as single bytes, so those
  // kinds need 8 bits here.
  const size_t pixelBytes = (options.bits + 7) / 8;
  // With a colour map the alpha depth comes from the map's entries, as the pixels are only
  // indices.
  const uint8_t alphaBits = options.bits == 32 || (mapped && options.mapBits == 32) ? 8
                            : options.bits == 16                                    ? 1
                                                                                    : 0;
  const char id[] = "abc";
  Bytes out;
  out.reserve(18 + sizeof(id) + mapEntries.size() + stored.size());
  // sizeof counts the closing zero of the text, which is not stored: the length is 3.
  out.push_back(static_cast<uint8_t>(sizeof(id) - 1));
  out.push_back(static_cast<uint8_t>(mapped ? 1 : 0));
  out.push_back(options.imageType);
  putLe16(&out, mapped ? kMapFirst : 0);
  putLe16(&out, mapped ? indexOf.size() : 0);
  out.push_back(mapped ? options.mapBits : 0);
  putLe16(&out, 0);
  putLe16(&out, 0);
  putLe16(&out, picture.width);
  putLe16(&out, picture.height);
  out.push_back(options.bits);
  out.push_back(static_cast<uint8_t>(alphaBits | (options.topOrigin ? 0x20 : 0) |
                                     (options.rightToLeft ? 0x10 : 0)));
  out.insert(out.end(), id, id + sizeof(id) - 1);
  out.insert(out.end(), mapEntries.begin(), mapEntries.end());
  // Only the pixels are packed; the colour map before them stays plain.
  if (options.imageType & kRunLengthFlag) stored = runLengthEncode(stored, pixelBytes);
  out.insert(out.end(), stored.begin(), stored.end());
  return out;
}

Bytes encodeTga(const Picture& picture) {
  TgaOptions plain;
  plain.bits = 32;
  plain.topOrigin = true;
  return encodeTga(picture, plain);
}

}  // namespace media
