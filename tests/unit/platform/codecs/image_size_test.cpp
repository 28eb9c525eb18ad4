// Image sizes read from headers alone, from files, and the decode cache keyed by file version.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <tiffio.h>

#include "platform/codecs/image.h"
#include "tests/support/engine_test.h"
#include "tests/unit/platform/codecs/codec_fixtures.h"

namespace codec_test {
namespace {

constexpr int32_t kWidth = 5;
constexpr int32_t kHeight = 3;

class CodecImageSizeTest : public test_support::EngineTest {
 protected:
  void SetUp() override {
    test_support::resetBackend();
    codecs::clearImageCache();
  }
  void TearDown() override {
    codecs::clearImageCache();
    codecs::setImageCacheBudget(codecs::kImageCacheBudgetBytes);
  }
};

size_t jpegFrameEnd(const Bytes& jpeg) {
  for (size_t i = 2; i + 1 < jpeg.size(); ++i) {
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) return i + 2 + 7;  // marker, length .. width
  }
  return 0;
}

// Each format's header alone tells the size; one byte short of it does not.
TEST_F(CodecImageSizeTest, HeadersAloneGiveTheSize) {
  constexpr size_t kPngSizeEnd = 24;  // signature, IHDR length and type, width, height
  constexpr size_t kTgaHeader = 18;
  const Picture picture = solidPicture(kWidth, kHeight, 0, 255, 0);
  const Bytes jpeg = encodeJpeg(picture, false);
  struct SizeCase {
    std::string name;
    Bytes file;
    size_t headerBytes;
  };
  const std::vector<SizeCase> cases = {
      {"a.png", encodePngSimple(picture, 4), kPngSizeEnd},
      {"a.jpg", withLeadingComments(jpeg, 1000), jpegFrameEnd(withLeadingComments(jpeg, 1000))},
      {"a.tga", encodeTga(picture, {10, 32, 0, false, false}), kTgaHeader},
  };
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_GT(c.headerBytes, 0u);
    for (size_t keep : {c.file.size(), c.headerBytes}) {
      int32_t width = 0;
      int32_t height = 0;
      EXPECT_TRUE(codecs::readImageSize(c.file.data(), keep, c.name, &width, &height)) << keep;
      EXPECT_EQ(width, kWidth);
      EXPECT_EQ(height, kHeight);
    }
    int32_t width = 0;
    EXPECT_FALSE(codecs::readImageSize(c.file.data(), c.headerBytes - 1, c.name, &width, &width));
  }
  const Bytes tiff =
      encodeTiff(picture, TiffKind::kRgb, COMPRESSION_NONE, ORIENTATION_TOPLEFT, root().string());
  int32_t width = 0;
  int32_t height = 0;
  EXPECT_TRUE(codecs::readImageSize(tiff.data(), tiff.size(), "a.tif", &width, &height));
  EXPECT_EQ(width, kWidth);
  EXPECT_EQ(height, kHeight);
}

// A frame header far into a JPEG file, and a TIFF directory at the end of a large file, are found.
TEST_F(CodecImageSizeTest, FileSizesEvenWhenTheSizeLiesFarIn) {
  const Picture small = solidPicture(kWidth, kHeight, 0, 255, 0);
  const Picture large = solidPicture(200, 150, 10, 20, 30);
  media::writeFile(path("far.jpg"), withLeadingComments(encodeJpeg(small, false), 300 * 1024));
  media::writeFile(path("big.tif"), encodeTiff(large, TiffKind::kRgb, COMPRESSION_NONE,
                                               ORIENTATION_TOPLEFT, root().string()));
  media::writeFile(path("plain.tga"), encodeTga(small, {2, 24, 0, false, false}));
  media::writeFile(path("text.png"), {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'});
  struct FileCase {
    std::string name;
    bool ok;
    int32_t width;
    int32_t height;
  };
  const std::vector<FileCase> cases = {
      {"far.jpg", true, kWidth, kHeight},   {"big.tif", true, 200, 150},
      {"plain.tga", true, kWidth, kHeight}, {"text.png", false, 0, 0},
      {"missing.png", false, 0, 0},
  };
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.name);
    int32_t width = 0;
    int32_t height = 0;
    EXPECT_EQ(codecs::readImageFileSize(path(c.name), &width, &height), c.ok);
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(height, c.height);
  }
}

TEST_F(CodecImageSizeTest, CacheDecodesEachFileVersionOnce) {
  // Same-sized files, so only the modification time tells the versions apart.
  const Bytes red = encodeTga(solidPicture(2, 2, 255, 0, 0), {2, 24, 0, false, false});
  const Bytes blue = encodeTga(solidPicture(2, 2, 0, 0, 255), {2, 24, 0, false, false});
  ASSERT_EQ(red.size(), blue.size());
  const std::string file = path("tile.tga");
  media::writeFile(file, red);
  std::string error;
  const int64_t before = codecs::imageDecodeCount();
  const auto first = codecs::loadImageCached(file, &error);
  ASSERT_NE(first, nullptr) << error;
  EXPECT_EQ(first->rgba[0], 255);
  const auto second = codecs::loadImageCached(file, &error);
  EXPECT_EQ(second, first);
  EXPECT_EQ(codecs::imageDecodeCount(), before + 1);

  // Rewritten with a modification time one nanosecond later: decoded again.
  struct stat info = {};
  ASSERT_EQ(stat(file.c_str(), &info), 0);
  media::writeFile(file, blue);
  timespec times[2] = {info.st_atim, info.st_mtim};
  times[1].tv_nsec = (times[1].tv_nsec + 1) % 1000000000;
  ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
  const auto third = codecs::loadImageCached(file, &error);
  ASSERT_NE(third, nullptr) << error;
  EXPECT_NE(third, first);
  EXPECT_EQ(third->rgba[0], 0);
  EXPECT_EQ(third->rgba[2], 255);
  EXPECT_EQ(first->rgba[0], 255);  // pictures already handed out stay as they were
  EXPECT_EQ(codecs::imageDecodeCount(), before + 2);

  codecs::clearImageCache();
  ASSERT_NE(codecs::loadImageCached(file, &error), nullptr);
  EXPECT_EQ(codecs::imageDecodeCount(), before + 3);

  // A caller may ask without wanting the reason.
  EXPECT_EQ(codecs::loadImageCached(path("missing.tga"), nullptr), nullptr);
  EXPECT_NE(codecs::loadImageCached(file, nullptr), nullptr);
}

// The cache keeps at most its budget of pixel bytes and lets the least recently used go first.
TEST_F(CodecImageSizeTest, CacheStaysWithinItsBudget) {
  constexpr int64_t kPictureBytes = 4 * 4 * 4;  // 4 x 4 pixels, RGBA
  codecs::setImageCacheBudget(3 * kPictureBytes);
  const char* names[] = {"a.tga", "b.tga", "c.tga", "d.tga"};
  for (const char* name : names) {
    media::writeFile(path(name), encodeTga(solidPicture(4, 4, 9, 9, 9), {2, 24, 0, false, false}));
  }
  std::string error;
  const auto load = [&](const char* name) {
    const int64_t before = codecs::imageDecodeCount();
    EXPECT_NE(codecs::loadImageCached(path(name), &error), nullptr) << error;
    return codecs::imageDecodeCount() - before;  // 1 when it had to be decoded
  };
  EXPECT_EQ(load("a.tga") + load("b.tga") + load("c.tga"), 3);
  EXPECT_EQ(load("a.tga"), 0);  // a is now the most recently used, b the least
  EXPECT_EQ(load("d.tga"), 1);  // d pushes b out
  EXPECT_EQ(codecs::imageCacheBytes(), 3 * kPictureBytes);
  EXPECT_EQ(load("a.tga") + load("c.tga") + load("d.tga"), 0);
  EXPECT_EQ(load("b.tga"), 1);

  // A picture larger than the whole budget is handed out but not kept; the others stay.
  media::writeFile(path("big.tga"),
                   encodeTga(solidPicture(8, 8, 1, 2, 3), {2, 24, 0, false, false}));
  EXPECT_EQ(load("big.tga"), 1);
  EXPECT_EQ(load("big.tga"), 1);
  EXPECT_EQ(codecs::imageCacheBytes(), 3 * kPictureBytes);
  // A smaller budget evicts at once.
  codecs::setImageCacheBudget(kPictureBytes);
  EXPECT_EQ(codecs::imageCacheBytes(), kPictureBytes);
  EXPECT_EQ(load("b.tga"), 0);  // the most recently used one is the one kept
}

TEST_F(CodecImageSizeTest, CacheReportsUnreadableFiles) {
  media::writeFile(path("broken.png"), {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0});
  for (const std::string name : {"broken.png", "missing.png"}) {
    SCOPED_TRACE(name);
    std::string error;
    EXPECT_EQ(codecs::loadImageCached(path(name), &error), nullptr);
    EXPECT_NE(error.find(name), std::string::npos) << error;
  }
  std::string error;
  EXPECT_EQ(codecs::loadImageCached(root().string(), &error), nullptr);  // a folder is not an image
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace codec_test
