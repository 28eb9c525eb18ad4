// Decoding of PNG, JPEG, TIFF and TGA fixtures written at run time, with and without alpha.
#include <gtest/gtest.h>
#include <png.h>
#include <tiffio.h>

#include <cstdlib>

#include "platform/codecs/image.h"
#include "tests/support/game_folder.h"
#include "tests/unit/platform/codecs/codec_fixtures.h"

namespace codec_test {
namespace {

// What one fixture must decode to; `tolerance` allows for rounding through premultiplied alpha.
struct ImageCase {
  // Used twice in expectDecodesTo: as the trace label and as the file name handed to decodeImage.
  // The extension is therefore part of the input and should match the encoded format.
  std::string name;
  Bytes file;
  Picture expected;
  bool hasAlpha = false;
  // Largest allowed difference per channel, in 8-bit steps. Zero asks for an exact match, which
  // suits the lossless fixtures.
  int tolerance = 0;
};

// Gives the result expected from a format that stores no alpha. Colour bytes stay as they are, so
// the keyed picture's last pixel goes from 0, 0, 0, 0 to 0, 0, 0, 255 and becomes solid black.
Picture opaque(Picture p) {
  for (size_t i = 3; i < p.rgba.size(); i += 4) p.rgba[i] = 255;
  return p;
}

// Grey counterpart of keyedPicture, with rows 10, 20, 20 and 200, 200, 0. Neither row reads the
// same backwards and the rows differ, so a mirrored or upside-down decode is noticed.
Picture greyPicture() {
  Picture p;
  p.width = 3;
  p.height = 2;
  for (uint8_t v : {10, 20, 20, 200, 200, 0}) p.rgba.insert(p.rgba.end(), {v, v, v, 255});
  return p;
}

// The ASSERT checks return from this helper only, so after one bad fixture the calling loop still
// goes on to the next.
void expectDecodesTo(const ImageCase& c) {
  SCOPED_TRACE(c.name);
  // encodeJpeg and encodeTiff return no bytes when they fail. Stopping here blames the fixture
  // rather than the decoder.
  ASSERT_FALSE(c.file.empty());
  codecs::Image image;
  std::string error;
  ASSERT_TRUE(codecs::decodeImage(c.file.data(), c.file.size(), c.name, &image, &error)) << error;
  ASSERT_EQ(image.width, c.expected.width);
  ASSERT_EQ(image.height, c.expected.height);
  EXPECT_EQ(image.hasAlpha, c.hasAlpha);
  // Must hold before the loop, which indexes both buffers with the same i.
  ASSERT_EQ(image.rgba.size(), c.expected.rgba.size());
  for (size_t i = 0; i < image.rgba.size(); ++i) {
    // Both bytes are promoted to int before the subtraction, so a negative difference does not
    // wrap. Byte 13, for example, is reported as pixel 3, channel 1.
    EXPECT_LE(std::abs(image.rgba[i] - c.expected.rgba[i]), c.tolerance)
        << "pixel " << i / 4 << " channel " << i % 4;
  }
}

TEST(CodecImageDecodeTest, PngColourTypesAndDepthsBecomeRgba) {
  const Picture keyed = keyedPicture();
  // Indices into green, red, blue, clear black: the keyed picture again.
  const std::vector<media::Rgb> palette = {{0, 255, 0}, {255, 0, 0}, {0, 0, 255}, {0, 0, 0}};
  // One alpha value per palette entry, in palette order: only entry 3, the black one, is clear.
  const Bytes transparency = {255, 255, 255, 0};
  const Bytes indices8 = {1, 0, 0, 2, 2, 3};
  // Two pixels to a byte, high half first, and a new row starts on a new byte. 0x10 0x00 reads as
  // 1, 0, 0 with four unused bits, and 0x22 0x30 as 2, 2, 3, the same picture as indices8.
  const Bytes indices4 = {0x10, 0x00, 0x22, 0x30};
  // 16-bit samples without gamma information: 0x8080 must come out as 0x80, not brightened.
  const Bytes rgb16 = {0x80, 0x80, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00};
  // Big-endian samples reduced to their high byte: 0x8080, 0xFFFF, 0x0000 gives 128, 255, 0 for
  // the first pixel.
  Picture mixed16;
  mixed16.width = 2;
  mixed16.height = 1;
  mixed16.rgba = {128, 255, 0, 255, 0, 255, 0, 255};
  Picture grey;
  grey.width = 2;
  grey.height = 1;
  grey.rgba = {128, 128, 128, 255, 255, 255, 255, 255};
  // Tolerance is left at zero throughout. The 8-bit palette file appears with and without its
  // transparency list, so alpha must come from that list and not from the palette type.
  const std::vector<ImageCase> cases = {
      {"rgba8.png", encodePngSimple(keyed, 4), keyed, true},
      {"rgb8.png", encodePngSimple(keyed, 3), opaque(keyed), false},
      {"palette8-trns.png",
       encodePngRows(3, 2, PNG_COLOR_TYPE_PALETTE, 8, indices8, palette, transparency), keyed,
       true},
      {"palette4-trns.png",
       encodePngRows(3, 2, PNG_COLOR_TYPE_PALETTE, 4, indices4, palette, transparency), keyed,
       true},
      {"palette8.png", encodePngRows(3, 2, PNG_COLOR_TYPE_PALETTE, 8, indices8, palette),
       opaque(keyed), false},
      {"grey8.png", encodePngRows(2, 1, PNG_COLOR_TYPE_GRAY, 8, {128, 255}), grey, false},
      {"rgb16.png", encodePngRows(2, 1, PNG_COLOR_TYPE_RGB, 16, rgb16), mixed16, false},
  };
  for (const ImageCase& c : cases) expectDecodesTo(c);
}

TEST(CodecImageDecodeTest, TgaTypesDepthsOriginsAndRunLength) {
  const Picture keyed = keyedPicture();
  struct TgaCase {
    std::string name;
    TgaOptions options;
    Picture expected;
    bool hasAlpha;
  };
  // The options read as image type, bits per pixel, bits per map entry, top origin and
  // right-to-left order. The expected picture stays the same whatever the origin, so the decoder
  // has to turn rows and columns back to top-left order. The 16-bit case can still be exact
  // because the keyed picture uses only 0 and 255, which five bits per colour can represent.
  const std::vector<TgaCase> cases = {
      {"true24-bottom.tga", {2, 24, 0, false, false}, opaque(keyed), false},
      {"true32-top.tga", {2, 32, 0, true, false}, keyed, true},
      {"true32-bottom-rtl.tga", {2, 32, 0, false, true}, keyed, true},
      {"true16-top-rtl.tga", {2, 16, 0, true, true}, keyed, true},
      {"rle24-bottom.tga", {10, 24, 0, false, false}, opaque(keyed), false},
      {"rle32-top.tga", {10, 32, 0, true, false}, keyed, true},
      {"rle32-bottom.tga", {10, 32, 0, false, false}, keyed, true},
      {"mapped24-bottom.tga", {1, 8, 24, false, false}, opaque(keyed), false},
      {"rle-mapped32-top.tga", {9, 8, 32, true, false}, keyed, true},
      {"grey-bottom.tga", {3, 8, 0, false, false}, greyPicture(), false},
      {"rle-grey-top.tga", {11, 8, 0, true, false}, greyPicture(), false},
  };
  for (const TgaCase& c : cases) {
    // Run-length types are the plain ones plus 8, so the remainder picks grey for both 3 and 11,
    // while 10 % 8 = 2 stays in colour.
    const Picture source = c.options.imageType % 8 == 3 ? greyPicture() : keyed;
    expectDecodesTo({c.name, encodeTga(source, c.options), c.expected, c.hasAlpha});
  }
}

TEST(CodecImageDecodeTest, TgaIsFoundWithoutItsNameWhenNothingElseMatches) {
  // TGA has no signature at its start, and this name gives no hint either, so detection has to
  // rest on the header fields.
  const Bytes file = encodeTga(keyedPicture(), {2, 32, 0, true, false});
  EXPECT_EQ(codecs::detectImageFormat(file.data(), file.size(), "sprite.bin"),
            codecs::ImageFormat::kTga);
  expectDecodesTo({"no-extension", file, keyedPicture(), true});
}

TEST(CodecImageDecodeTest, TiffColourGreyAlphaCompressionAndOrientation) {
  // Has to be there while the cases are built, because encodeTiff writes a file into this folder
  // and reads it back.
  const test_support::GameFolder temporary;
  const std::string folder = temporary.root().string();
  const Picture keyed = keyedPicture();
  // Shows why the case below needs a tolerance: 200 at alpha 128 premultiplies to about 100, and
  // dividing back gives about 199.
  Picture halfAlpha;
  halfAlpha.width = 2;
  halfAlpha.height = 1;
  halfAlpha.rgba = {200, 100, 0, 128, 0, 255, 0, 255};
  // The bottom-up file expects the same keyed picture, since encodeTiff stores the rows in reverse
  // for that orientation and the decoder must undo it.
  const std::vector<ImageCase> cases = {
      {"rgb.tif", encodeTiff(keyed, TiffKind::kRgb, COMPRESSION_NONE, ORIENTATION_TOPLEFT, folder),
       opaque(keyed), false},
      {"rgba-lzw.tif",
       encodeTiff(keyed, TiffKind::kRgba, COMPRESSION_LZW, ORIENTATION_TOPLEFT, folder), keyed,
       true},
      {"rgba-bottom-up.tif",
       encodeTiff(keyed, TiffKind::kRgba, COMPRESSION_NONE, ORIENTATION_BOTLEFT, folder), keyed,
       true},
      {"grey-deflate.tif",
       encodeTiff(greyPicture(), TiffKind::kGrey, COMPRESSION_ADOBE_DEFLATE, ORIENTATION_TOPLEFT,
                  folder),
       greyPicture(), false},
      // Colour comes back straight, not multiplied by its alpha.
      {"half-alpha.tif",
       encodeTiff(halfAlpha, TiffKind::kRgba, COMPRESSION_NONE, ORIENTATION_TOPLEFT, folder),
       halfAlpha, true, 2},
  };
  for (const ImageCase& c : cases) expectDecodesTo(c);
}

// JPEG is lossy: colours are compared with a margin, orientation by the two halves.
TEST(CodecImageDecodeTest, JpegColourAndGreyKeepTheirHalves) {
  constexpr int kMargin = 6;
  const uint8_t red[3] = {255, 0, 0};
  const uint8_t blue[3] = {0, 0, 255};
  const uint8_t light[3] = {200, 200, 200};
  const uint8_t dark[3] = {50, 50, 50};
  // The 16-row pictures change colour at row 8, on the edge of an 8 x 8 JPEG block, so no block
  // mixes the two halves and the margin can stay small. The 13 x 7 picture fills no whole number
  // of blocks, so the padding must be cropped from the result.
  const std::vector<ImageCase> cases = {
      {"split.jpg", encodeJpeg(splitPicture(16, 16, red, blue), false),
       splitPicture(16, 16, red, blue), false, kMargin},
      {"green.jpg", encodeJpeg(solidPicture(8, 8, 0, 255, 0), false), solidPicture(8, 8, 0, 255, 0),
       false, kMargin},
      {"grey.jpg", encodeJpeg(splitPicture(16, 16, light, dark), true),
       splitPicture(16, 16, light, dark), false, kMargin},
      {"odd-size.jpg", encodeJpeg(solidPicture(13, 7, 30, 60, 90), false),
       solidPicture(13, 7, 30, 60, 90), false, kMargin},
  };
  for (const ImageCase& c : cases) expectDecodesTo(c);
}

}  // namespace
}  // namespace codec_test
