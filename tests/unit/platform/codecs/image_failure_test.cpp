// Corrupt, truncated, empty, oversized and unknown image input fails cleanly with a reason.
#include <gtest/gtest.h>
#include <tiffio.h>

#include "platform/codecs/image.h"
#include "platform/codecs/image_formats.h"
#include "tests/support/game_folder.h"
#include "tests/unit/platform/codecs/codec_fixtures.h"

namespace codec_test {
namespace {

// Builds valid pictures, then cuts, overwrites or patches them, and checks that decoding is
// refused with a reason and leaves an empty image. The helpers take bytes and return a changed
// copy, so one good file can serve several bad cases. A hand-written TIFF is first decoded whole,
// so that its shortened copy can be expected to fail because of the cut. Null data and the size
// limits have tests of their own.
struct BadImage {
  std::string name;
  Bytes file;
};

// Asking for more than the file holds gives back the whole file, because the count is clamped
// before the iterator is moved.
Bytes truncated(const Bytes& file, size_t keep) {
  return Bytes(file.begin(), file.begin() + std::min(keep, file.size()));
}

// Overwrites `count` bytes from `offset` with a pattern.
Bytes damaged(Bytes file, size_t offset, size_t count) {
  // The second condition clips the range at the end of the file. An offset beyond it leaves the
  // bytes unchanged.
  for (size_t i = offset; i < offset + count && i < file.size(); ++i) file[i] = 0xA5;
  return file;
}

// Low byte first, as TGA stores its numbers: 20000 is 0x4E20 and becomes 0x20, 0x4E. Both offset
// and offset + 1 must lie inside the file.
Bytes patchedLe16(Bytes file, size_t offset, uint16_t value) {
  file[offset] = static_cast<uint8_t>(value);
  file[offset + 1] = static_cast<uint8_t>(value >> 8);
  return file;
}

// Offset of the first frame header's height field in a JPEG made by our encoder.
size_t jpegFrameSizeOffset(const Bytes& jpeg) {
  // Starts behind the two-byte start-of-image marker and stops one short of the end, since two
  // bytes are compared at a time.
  for (size_t i = 2; i + 1 < jpeg.size(); ++i) {
    // From the marker's first byte, skips the marker (2), the segment length (2) and the sample
    // precision (1).
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) return i + 5;
  }
  return 0;
}

// JPEG stores the height before the width, both high byte first, so 20000 goes in as 0x4E, 0x20.
// The pixel data is untouched and only the claimed size changes. The input must contain the frame
// header searched for above.
Bytes withJpegSize(Bytes jpeg, uint16_t width, uint16_t height) {
  const size_t at = jpegFrameSizeOffset(jpeg);
  jpeg[at] = static_cast<uint8_t>(height >> 8);
  jpeg[at + 1] = static_cast<uint8_t>(height);
  jpeg[at + 2] = static_cast<uint8_t>(width >> 8);
  jpeg[at + 3] = static_cast<uint8_t>(width);
  return jpeg;
}

// Appends the lowest byte first: a value of 8 in 4 bytes becomes 08 00 00 00. The value has 32
// bits, so at most 4 bytes may be asked for.
void putLe(Bytes* out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out->push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// A 4 x 4 grey TIFF in two strips of two rows, written by hand so that its directory comes
// first and its pixel data last: cutting the file cuts the second strip.
Bytes twoStripTiff() {
  constexpr uint16_t kShort = 3;
  constexpr uint16_t kLong = 4;
  constexpr uint32_t kDirectoryAt = 8;
  constexpr uint32_t kEntries = 9;
  // The directory is a 2-byte entry count, 12 bytes per entry and a 4-byte link: 8 + 2 + 108 + 4 =
  // 122. The byte counts then start at 130 and the pixels at 138, which makes the file 154 bytes
  // long.
  constexpr uint32_t kOffsetsAt = kDirectoryAt + 2 + kEntries * 12 + 4;
  constexpr uint32_t kCountsAt = kOffsetsAt + 8;
  constexpr uint32_t kDataAt = kCountsAt + 8;
  constexpr uint32_t kStripBytes = 8;
  Bytes out = {'I', 'I', 42, 0};
  putLe(&out, kDirectoryAt, 4);
  putLe(&out, kEntries, 2);
  // Tag, field type, value count, then the value or its offset, sorted by tag as TIFF requires.
  // Entries 273 and 279 hold two 4-byte values, which do not fit in the value field, so they point
  // to the tables behind the directory.
  const uint32_t entries[kEntries][4] = {
      {256, kShort, 1, 4}, {257, kShort, 1, 4}, {258, kShort, 1, 8},
      {259, kShort, 1, 1}, {262, kShort, 1, 1}, {273, kLong, 2, kOffsetsAt},
      {277, kShort, 1, 1}, {278, kShort, 1, 2}, {279, kLong, 2, kCountsAt},
  };
  for (const auto& e : entries) {
    putLe(&out, e[0], 2);
    putLe(&out, e[1], 2);
    putLe(&out, e[2], 4);
    putLe(&out, e[3], 4);
  }
  putLe(&out, 0, 4);  // no next directory
  putLe(&out, kDataAt, 4);
  putLe(&out, kDataAt + kStripBytes, 4);
  putLe(&out, kStripBytes, 4);
  putLe(&out, kStripBytes, 4);
  // Pixels rise in steps of 16, from 0 to 15 * 16 = 240, so the second strip starts at 128.
  for (uint32_t i = 0; i < 2 * kStripBytes; ++i) out.push_back(static_cast<uint8_t>(i * 16));
  return out;
}

TEST(CodecImageFailureTest, HandMadeTiffDecodesWhole) {
  const Bytes tiff = twoStripTiff();
  codecs::Image image;
  std::string error;
  ASSERT_TRUE(codecs::decodeImage(tiff.data(), tiff.size(), "strips.tif", &image, &error)) << error;
  ASSERT_EQ(image.width, 4);
  ASSERT_EQ(image.height, 4);
  EXPECT_EQ(image.rgba[4 * 15], 240);  // last pixel of the second strip
}

TEST(CodecImageFailureTest, BadInputFailsWithAReasonAndAnEmptyImage) {
  constexpr size_t kTgaWidthAt = 12;
  const test_support::GameFolder temporary;
  const std::string folder = temporary.root().string();
  const Picture picture = solidPicture(40, 30, 0, 255, 0);
  const Bytes png = encodePngSimple(picture, 4);
  const Bytes jpeg = encodeJpeg(picture, false);
  const Bytes tiff =
      encodeTiff(picture, TiffKind::kRgb, COMPRESSION_LZW, ORIENTATION_TOPLEFT, folder);
  const Bytes tga = encodeTga(picture, {2, 24, 0, false, false});
  const Bytes rle = encodeTga(picture, {10, 32, 0, true, false});
  const Bytes mapped = encodeTga(keyedPicture(), {1, 8, 24, false, false});
  // The first colour index follows the header, the identification field and a 24-bit map.
  const size_t firstIndexAt = 18 + mapped[0] + (mapped[5] | (mapped[6] << 8)) * 3;
  // The damage is aimed at particular fields: bytes 16 to 23 of the PNG are its width and height,
  // and bytes 4 to 7 of the TIFF are its directory offset. The strip case keeps 150 of 154 bytes,
  // so half of the second strip is missing. The 20000-pixel sizes exceed the limit of 16,384 per
  // side.
  const std::vector<BadImage> cases = {
      {"empty.png", {}},
      {"text.png", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}},
      {"png-signature-only.png", truncated(png, 8)},
      {"png-half.png", truncated(png, png.size() / 2)},
      {"png-bad-header.png", damaged(png, 16, 8)},
      {"png-bad-data.png", damaged(png, png.size() / 2, 16)},
      {"jpeg-signature-only.jpg", truncated(jpeg, 3)},
      {"jpeg-half.jpg", truncated(jpeg, jpeg.size() / 2)},
      {"jpeg-bad-segments.jpg", damaged(jpeg, 4, 40)},
      {"jpeg-too-large.jpg", withJpegSize(jpeg, 20000, 20000)},
      {"jpeg-zero-width.jpg", withJpegSize(jpeg, 0, 30)},
      {"tiff-header-only.tif", truncated(tiff, 8)},
      {"tiff-half.tif", truncated(tiff, tiff.size() / 2)},
      {"tiff-bad-directory.tif", damaged(tiff, 4, 4)},
      {"tiff-second-strip-cut.tif", truncated(twoStripTiff(), twoStripTiff().size() - 4)},
      {"tga-header-only.tga", truncated(tga, 18)},
      {"tga-half.tga", truncated(tga, tga.size() / 2)},
      {"tga-rle-half.tga", truncated(rle, rle.size() / 2)},
      {"tga-too-wide.tga", patchedLe16(tga, kTgaWidthAt, 20000)},
      {"tga-zero-width.tga", patchedLe16(tga, kTgaWidthAt, 0)},
      {"tga-index-outside-map.tga", damaged(mapped, firstIndexAt, 1)},
  };
  for (const BadImage& c : cases) {
    SCOPED_TRACE(c.name);
    codecs::Image image;
    // Filled with leftovers first, so the checks below prove that a failed decode clears the image
    // and does not merely leave it alone.
    image.width = 7;
    image.rgba.assign(16, 1);
    std::string error;
    EXPECT_FALSE(codecs::decodeImage(c.file.data(), c.file.size(), c.name, &image, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(image.width, 0);
    EXPECT_EQ(image.height, 0);
    EXPECT_TRUE(image.rgba.empty());
  }
}

TEST(CodecImageFailureTest, NullDataIsRefused) {
  codecs::Image image;
  std::string error;
  // The length claims 100 bytes, so a check for an empty size alone would not catch this.
  EXPECT_FALSE(codecs::decodeImage(nullptr, 100, "x.png", &image, &error));
  EXPECT_FALSE(error.empty());
  int32_t width = 0;
  int32_t height = 0;
  EXPECT_FALSE(codecs::readImageSize(nullptr, 100, "x.png", &width, &height));
}

// Every decoder asks the same size check before it allocates: each side at most 16,384 pixels and
// at most 64 Mi pixels in all, so a picture never takes more than 256 MiB.
TEST(CodecImageFailureTest, SizeLimitsHoldAtTheirEdges) {
  struct SizeCase {
    int64_t width, height;
    bool ok;
  };
  // 16384 x 4096 is exactly 64 Mi pixels and passes, while one more row fails. 16384 x 16384 keeps
  // both sides within their limit and fails on the total alone.
  const SizeCase cases[] = {
      {1, 1, true},         {16384, 4096, true}, {4096, 16384, true},   {16384, 4097, false},
      {4097, 16384, false}, {16385, 1, false},   {1, 16385, false},     {0, 1, false},
      {1, -1, false},       {1 << 20, 1, false}, {16384, 16384, false},
  };
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    std::string error;
    EXPECT_EQ(codecs::checkImageSize(c.width, c.height, &error), c.ok);
    EXPECT_EQ(error.empty(), c.ok) << error;
  }
}

}  // namespace
}  // namespace codec_test
