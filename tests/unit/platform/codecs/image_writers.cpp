// Writes the codec tests' own pictures, and JPEG and TIFF through their libraries.
#include <tiffio.h>
#include <turbojpeg.h>

#include <algorithm>

#include "tests/unit/platform/codecs/codec_fixtures.h"

namespace codec_test {

namespace {

// Makes the codec tests' input: small RGBA pictures built in memory, and JPEG and TIFF files
// encoded from them. JPEG goes from memory to memory, while TIFF goes through a file in the
// caller's folder and is read back. Both encoders return no bytes when the library call that
// starts or does the encoding fails, so callers can check for an empty result.
const uint8_t* pixelAt(const Picture& p, int32_t x, int32_t y) {
  // The cast makes the multiplication run in size_t. In a picture 3 wide, pixel (1, 1) starts at
  // byte (3 + 1) * 4 = 16.
  return &p.rgba[(static_cast<size_t>(y) * p.width + x) * 4];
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

// With an odd height the lower part gets the extra row: 7 rows split into 3 and 4.
Picture splitPicture(int32_t width, int32_t height, const uint8_t top[3], const uint8_t bottom[3]) {
  Picture p;
  p.width = width;
  p.height = height;
  for (int32_t y = 0; y < height; ++y) {
    const uint8_t* c = y < height / 2 ? top : bottom;
    for (int32_t x = 0; x < width; ++x) p.rgba.insert(p.rgba.end(), {c[0], c[1], c[2], 255});
  }
  return p;
}

Bytes encodeJpeg(const Picture& picture, bool greyscale) {
  constexpr int kBestQuality = 100;
  tjhandle handle = tjInitCompress();
  // A null buffer lets TurboJPEG allocate the output itself, which is why it is released with
  // tjFree.
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  const int ok =
      tjCompress2(handle, picture.rgba.data(), picture.width, 0, picture.height, TJPF_RGBA, &buffer,
                  &size, greyscale ? TJSAMP_GRAY : TJSAMP_444, kBestQuality, TJFLAG_ACCURATEDCT);
  Bytes out;
  // The bytes must be copied before the buffer is freed below.
  if (ok == 0) out.assign(buffer, buffer + size);
  tjFree(buffer);
  tjDestroy(handle);
  return out;
}

Bytes withLeadingComments(const Bytes& jpeg, size_t bytes) {
  // The segment length is a 16-bit field that counts its own two bytes, so the body must stay
  // below 65,534.
  constexpr size_t kMaxCommentBody = 65000;
  Bytes out(jpeg.begin(), jpeg.begin() + 2);  // start of image
  while (bytes > 0) {
    // 307,200 bytes, for example, become four full segments and one of 47,200. The four bytes of
    // marker and length in front of a body are not counted in the total.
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
  // The name is fixed, so another call with the same folder overwrites the file.
  const std::string path = folder + "/fixture.tif";
  TIFF* tiff = TIFFOpen(path.c_str(), "w");
  if (tiff == nullptr) return {};
  // Also the number of bytes taken from an RGBA pixel below: 3 leaves out alpha and 1 takes red
  // alone.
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
    const uint16_t extra[1] = {EXTRASAMPLE_UNASSALPHA};
    TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, extra);
  }
  const bool bottomFirst = orientation == ORIENTATION_BOTLEFT;
  for (int32_t row = 0; row < picture.height; ++row) {
    // For a bottom-left file the first stored row is the lowest: with 2 rows, row 0 takes y = 1.
    const int32_t y = bottomFirst ? picture.height - 1 - row : row;
    Bytes line;
    for (int32_t x = 0; x < picture.width; ++x)
      line.insert(line.end(), pixelAt(picture, x, y), pixelAt(picture, x, y) + samples);
    TIFFWriteScanline(tiff, line.data(), static_cast<uint32_t>(row), 0);
  }
  // Closing writes out the remaining data and the directory, so it has to come before the file is
  // read.
  TIFFClose(tiff);
  return readFile(path);
}

}  // namespace codec_test
