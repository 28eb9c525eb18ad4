// Writes the codec tests' image fixtures: PNG, JPEG and TIFF through their libraries, TGA by hand.
#include <tiffio.h>
#include <turbojpeg.h>

#include <algorithm>
#include <cstring>
#include <map>

#include "tests/unit/codecs/codec_fixtures.h"

namespace codec_test {

namespace {

// libpng calls this once per piece of output, and the io pointer is the `Bytes` that encodePngRows
// passes to png_set_write_fn. Pieces are appended in call order, so that vector must outlive the
// write struct.
void appendPngBytes(png_structp png, png_bytep data, size_t length) {
  Bytes* out = static_cast<Bytes*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// Memory needs no flushing, but the callback must exist: given a null one, libpng falls back to
// its default, which treats the io pointer as a FILE*.
void flushPngBytes(png_structp) {}

// The row is widened to size_t before the multiplication, so the offset is not computed in 32 bits
// on 64-bit builds. Coordinates are not checked; x and y must lie inside the picture.
const uint8_t* pixelAt(const Picture& p, int32_t x, int32_t y) {
  return &p.rgba[(static_cast<size_t>(y) * p.width + x) * 4];
}

// Bits above the low 16 are dropped, so a TGA width or height must stay within 65535 to survive.
void putLe16(Bytes* out, uint32_t v) {
  out->push_back(static_cast<uint8_t>(v));
  out->push_back(static_cast<uint8_t>(v >> 8));
}

// Run-length packets over the whole pixel stream, spanning rows as the format allows.
Bytes runLengthEncode(const Bytes& stored, size_t pixelBytes) {
  // A packet header keeps the length minus one in its low 7 bits, so 128 pixels is the longest
  // packet.
  constexpr size_t kMaxPacket = 128;
  const size_t count = stored.size() / pixelBytes;
  auto same = [&](size_t a, size_t b) {
    return std::memcmp(&stored[a * pixelBytes], &stored[b * pixelBytes], pixelBytes) == 0;
  };
  Bytes out;
  size_t i = 0;
  // Each pass emits one packet and moves past its pixels. For the pixels A B B B C the output is
  // 00 A, 82 B, 00 C: a raw packet of one, a run of three, a raw packet of one.
  while (i < count) {
    size_t n = 1;
    if (i + 1 < count && same(i, i + 1)) {
      while (i + n < count && n < kMaxPacket && same(i, i + n)) ++n;
      // The high bit marks a run, and the pixel value follows once, however long the run is.
      out.push_back(static_cast<uint8_t>(0x80 | (n - 1)));
      out.insert(out.end(), &stored[i * pixelBytes], &stored[(i + 1) * pixelBytes]);
    } else {
      // A raw packet stops just before a pixel that equals its successor, so the next pass can
      // start a run there. The inner bounds test keeps the look-ahead off the end at the last
      // pixel.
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
  // 16-bit pixels hold one alpha bit, then 5 bits each of red, green and blue. Opaque pure green
  // becomes 0x8000 | 31 << 5 = 0x83E0, stored as E0 83. Alpha counts as set from 128 up.
  if (bits == 16) {
    const uint32_t v = ((px[3] >= 128 ? 1u : 0u) << 15) | ((px[0] >> 3) << 10) |
                       ((px[1] >> 3) << 5) | (px[2] >> 3);
    putLe16(out, v);
    return;
  }
  // TGA stores true colour blue first, so the picture's R, G, B order is reversed here.
  out->push_back(px[2]);
  out->push_back(px[1]);
  out->push_back(px[0]);
  if (bits == 32) out->push_back(px[3]);
}

}  // namespace

Picture keyedPicture() {
  Picture p;
  p.width = 3;
  p.height = 2;
  p.rgba = {255, 0, 0,   255, 0, 255, 0,   255, 0, 255, 0, 255,  // red, green, green
            0,   0, 255, 255, 0, 0,   255, 255, 0, 0,   0, 0};   // blue, blue, clear black
  return p;
}

Picture solidPicture(int32_t width, int32_t height, uint8_t r, uint8_t g, uint8_t b) {
  Picture p;
  p.width = width;
  p.height = height;
  for (int32_t i = 0; i < width * height; ++i) p.rgba.insert(p.rgba.end(), {r, g, b, 255});
  return p;
}

Picture splitPicture(int32_t width, int32_t height, const uint8_t top[3], const uint8_t bottom[3]) {
  Picture p;
  p.width = width;
  p.height = height;
  for (int32_t y = 0; y < height; ++y) {
    // With an odd height the middle row goes to the bottom colour: for height 5, rows 0 and 1 are
    // top, rows 2 to 4 bottom.
    const uint8_t* c = y < height / 2 ? top : bottom;
    for (int32_t x = 0; x < width; ++x) p.rgba.insert(p.rgba.end(), {c[0], c[1], c[2], 255});
  }
  return p;
}

Bytes encodePngSimple(const Picture& picture, int channels) {
  Bytes source;
  for (size_t i = 0; i < picture.rgba.size(); i += 4) {
    // Copies the first `channels` bytes of each pixel, so 3 drops alpha and leaves the rows
    // tightly packed, as the zero row stride below expects.
    source.insert(source.end(), &picture.rgba[i], &picture.rgba[i] + channels);
  }
  png_image image;
  std::memset(&image, 0, sizeof(image));
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = channels == 4 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  png_alloc_size_t size = 0;
  // With a null buffer this call only reports the size needed; the second call does the writing
  // and sets `size` to the bytes really written, hence the resize after it.
  png_image_write_to_memory(&image, nullptr, &size, 0, source.data(), 0, nullptr);
  Bytes out(size);
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, source.data(), 0, nullptr)) {
    return {};
  }
  out.resize(size);
  return out;
}

Bytes encodePngRows(int32_t width, int32_t height, int colorType, int bitDepth, const Bytes& rows,
                    const std::vector<png_color>& palette, const Bytes& transparency) {
  Bytes out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_set_write_fn(png, &out, appendPngBytes, flushPngBytes);
  // The header comes first because libpng checks the palette and transparency against its colour
  // type and bit depth.
  png_set_IHDR(png, info, width, height, bitDepth, colorType, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (!palette.empty()) {
    png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  }
  if (!transparency.empty()) {
    // Entries are alpha values matched to palette entries by index. The list may be shorter than
    // the palette; the remaining colours are opaque.
    png_set_tRNS(png, info, transparency.data(), static_cast<int>(transparency.size()), nullptr);
  }
  png_write_info(png, info);
  // The row length is derived from the data: 18 bytes for a height of 2 give 9 per row, which is 3
  // RGB pixels. `height` must not be zero, and `rows` must hold whole rows, with sub-byte pixels
  // padded to a full byte at each row's end.
  const size_t rowBytes = rows.size() / height;
  for (int32_t y = 0; y < height; ++y) png_write_row(png, &rows[y * rowBytes]);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return out;
}

Bytes encodeJpeg(const Picture& picture, bool greyscale) {
  constexpr int kBestQuality = 100;
  tjhandle handle = tjInitCompress();
  // A null buffer with size 0 lets TurboJPEG allocate the output, which is why it is released with
  // tjFree, after the copy. A failed compression returns empty bytes.
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  const int ok =
      tjCompress2(handle, picture.rgba.data(), picture.width, 0, picture.height, TJPF_RGBA, &buffer,
                  &size, greyscale ? TJSAMP_GRAY : TJSAMP_444, kBestQuality, TJFLAG_ACCURATEDCT);
  Bytes out;
  if (ok == 0) out.assign(buffer, buffer + size);
  tjFree(buffer);
  tjDestroy(handle);
  return out;
}

Bytes withLeadingComments(const Bytes& jpeg, size_t bytes) {
  // A segment's length field has 16 bits and counts its own two bytes, so the body must stay below
  // 65534.
  constexpr size_t kMaxCommentBody = 65000;
  Bytes out(jpeg.begin(), jpeg.begin() + 2);  // start of image
  // `bytes` counts comment bodies only. For 70000 the loop writes bodies of 65000 and 5000, and
  // the file grows by 70008 with the two 4-byte segment headers.
  while (bytes > 0) {
    const size_t body = std::min(bytes, kMaxCommentBody);
    const size_t length = body + 2;
    out.insert(out.end(),
               {0xFF, 0xFE, static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length)});
    out.insert(out.end(), body, 'c');
    bytes -= body;
  }
  out.insert(out.end(), jpeg.begin() + 2, jpeg.end());
  return out;
}

Bytes encodeTiff(const Picture& picture, TiffKind kind, int compression, int orientation,
                 const std::string& folder) {
  const std::string path = folder + "/fixture.tif";
  TIFF* tiff = TIFFOpen(path.c_str(), "w");
  if (tiff == nullptr) return {};
  const uint16_t samples = kind == TiffKind::kRgba ? 4 : kind == TiffKind::kRgb ? 3 : 1;
  TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(picture.width));
  TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(picture.height));
  TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, samples);
  TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC,
               kind == TiffKind::kGrey ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_RGB);
  TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(tiff, TIFFTAG_COMPRESSION, compression);
  TIFFSetField(tiff, TIFFTAG_ORIENTATION, orientation);
  TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 1);
  if (kind == TiffKind::kRgba) {
    // RGB photometric explains only three samples; this tag declares the fourth as alpha that is
    // not premultiplied.
    const uint16_t extra[1] = {EXTRASAMPLE_UNASSALPHA};
    TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, extra);
  }
  // Only the bottom-left orientation changes the storage order: for height 2, file row 0 then
  // takes picture row 1. Other tag values are written with rows from the top and columns from the
  // left.
  const bool bottomFirst = orientation == ORIENTATION_BOTLEFT;
  for (int32_t row = 0; row < picture.height; ++row) {
    const int32_t y = bottomFirst ? picture.height - 1 - row : row;
    Bytes line;
    for (int32_t x = 0; x < picture.width; ++x)
      line.insert(line.end(), pixelAt(picture, x, y), pixelAt(picture, x, y) + samples);
    TIFFWriteScanline(tiff, line.data(), static_cast<uint32_t>(row), 0);
  }
  // Closing writes out the remaining data and the directory, so the file can be read back only
  // after this.
  TIFFClose(tiff);
  return readFile(path);
}

Bytes encodeTga(const Picture& picture, const TgaOptions& options) {
  constexpr uint8_t kRunLengthFlag = 8;
  constexpr uint16_t kMapFirst = 5;  // the first index is not 0, to test the offset
  // Clearing the run-length bit folds types 9, 10 and 11 into 1, 2 and 3, so pixels are gathered
  // the same way and packed at the end.
  const uint8_t kind = options.imageType & ~kRunLengthFlag;
  const bool mapped = kind == 1;
  std::map<uint32_t, uint8_t> indexOf;
  Bytes mapEntries;
  Bytes stored;
  // Walks pixels in file order and maps each position back to the picture, so `stored` is already
  // in the order the header flags announce.
  for (int32_t fileRow = 0; fileRow < picture.height; ++fileRow) {
    const int32_t y = options.topOrigin ? fileRow : picture.height - 1 - fileRow;
    for (int32_t fileCol = 0; fileCol < picture.width; ++fileCol) {
      const int32_t x = options.rightToLeft ? picture.width - 1 - fileCol : fileCol;
      const uint8_t* px = pixelAt(picture, x, y);
      if (kind == 3) {
        stored.push_back(px[0]);
      } else if (mapped) {
        // All four bytes form the key, so colours differing only in alpha get separate map
        // entries. It serves only as an identity, so byte order does not matter.
        uint32_t key;
        std::memcpy(&key, px, 4);
        if (!indexOf.count(key)) {
          const uint8_t next = static_cast<uint8_t>(indexOf.size());
          indexOf[key] = next;
          storeColour(px, options.mapBits, &mapEntries);
        }
        // Stored indices start at 5, so at most 251 distinct colours fit in a byte. keyedPicture
        // from the bottom left gives 5 5 6 7 8 8.
        stored.push_back(static_cast<uint8_t>(kMapFirst + indexOf[key]));
      } else {
        storeColour(px, options.bits, &stored);
      }
    }
  }
  const size_t pixelBytes = (options.bits + 7) / 8;
  // The descriptor's low four bits give the alpha depth; 0x20 marks a top origin and 0x10
  // right-to-left columns. A 32-bit picture from the top gets 0x28.
  const uint8_t alphaBits = options.bits == 32 || (mapped && options.mapBits == 32) ? 8
                            : options.bits == 16                                    ? 1
                                                                                    : 0;
  // A non-empty image id makes a reader honour the id length, since the map and pixels start 3
  // bytes later. The terminating zero is not written.
  const char id[] = "abc";
  Bytes out = {static_cast<uint8_t>(sizeof(id) - 1), static_cast<uint8_t>(mapped ? 1 : 0),
               options.imageType};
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
  const Bytes pixels =
      (options.imageType & kRunLengthFlag) ? runLengthEncode(stored, pixelBytes) : stored;
  out.insert(out.end(), pixels.begin(), pixels.end());
  return out;
}

}  // namespace codec_test
