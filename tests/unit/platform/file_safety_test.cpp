// What content cannot make the files service do: open something that blocks, read past a NUL in a
// name, list a folder again and again for a missing file, or read a huge file whole.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/codecs/image_file.h"
#include "platform/files.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "platform_fixture.h"

namespace {

constexpr unsigned kWatchdogSeconds = 20;  // fails the test instead of hanging it

class FileSafety : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    alarm(kWatchdogSeconds);
    ASSERT_NE(headless::openTestScreen(64, 64), 0);
    ASSERT_TRUE(platform::startSoundLayer());
  }
  void TearDown() override {
    alarm(0);
    PlatformTest::TearDown();
  }

  // A file of `size` bytes that starts with `head` and holds nothing on disk after it.
  void writeSparse(const std::string& relative, const std::string& head, off_t size) {
    writeFile(relative, head);
    ASSERT_EQ(truncate(at(relative).c_str(), size), 0);
  }
};

// Every way the platform reads a file, each true when it got something.
struct Reads {
  bool read, readWrite, append, whole, stamp, sprite, imageSize, sound;
};

Reads readEveryWay(const std::string& path) {
  Reads r{};
  const int32_t files[] = {platform::openFileRead(path), platform::openFileReadWrite(path),
                           platform::openFileAppend(path)};
  r.read = files[0] != 0;
  r.readWrite = files[1] != 0;
  r.append = files[2] != 0;
  for (int32_t file : files) platform::closeFile(file);
  std::string bytes;
  r.whole = platform::readWholeFile(path, &bytes);
  platform::FileStamp stamp;
  r.stamp = platform::fileStamp(path, &stamp);
  r.sprite = platform::loadSprite(path, false) != 0;
  int32_t width = 0, height = 0;
  r.imageSize = platform::imageFileSize(path, &width, &height);
  r.sound = platform::loadSound(path) != 0;
  return r;
}

bool readsNothing(const Reads& r) {
  return !r.read && !r.readWrite && !r.append && !r.whole && !r.stamp && !r.sprite &&
         !r.imageSize && !r.sound;
}

TEST_F(FileSafety, SpecialFilesAreMissingAndNothingBlocks) {
  ASSERT_EQ(mkfifo(at("pipe.tga").c_str(), 0644), 0);
  // A writer waiting on the pipe would be released by any reader: the open must not happen.
  EXPECT_TRUE(readsNothing(readEveryWay(at("pipe.tga"))));
  EXPECT_TRUE(readsNothing(readEveryWay(at("PIPE.TGA"))));  // found by the case-insensitive match
  EXPECT_TRUE(readsNothing(readEveryWay("/dev/null")));
  std::filesystem::create_directory(root() / "folder");
  EXPECT_TRUE(readsNothing(readEveryWay(at("folder"))));
  EXPECT_EQ(platform::examineFolder(at("pipe.tga")), 0);
  EXPECT_EQ(headless::liveCount(headless::HandleType::kFile), 0);
  // The same calls on a real image and sound work.
  writeFile("real.tga", tgaBytes(2, 3));
  const Reads image = readEveryWay(at("real.tga"));
  EXPECT_TRUE(image.read && image.readWrite && image.append && image.whole && image.stamp &&
              image.sprite && image.imageSize);
  writeFile("real.wav", wavBytes(8));
  EXPECT_NE(platform::loadSound(at("real.wav")), 0);
}

TEST_F(FileSafety, APathHoldingNulOpensNothing) {
  writeFile("GFX/A", tgaBytes(2, 2));
  writeFile("GFX/A.wav", wavBytes(8));
  std::filesystem::create_directory(root() / "GFX" / "A.d");
  const std::string kind("A\0B", 3);
  const std::string image = at("GFX/") + kind;
  EXPECT_EQ(platform::resolvePath(image), "");
  EXPECT_TRUE(readsNothing(readEveryWay(image)));
  EXPECT_EQ(platform::loadSound(image + ".wav"), 0);
  EXPECT_EQ(platform::examineFolder(image + ".d"), 0);
  // Nothing was created either.
  EXPECT_FALSE(std::filesystem::exists(root() / "GFX" / "AB"));
  EXPECT_EQ(readFile("GFX/A"), tgaBytes(2, 2));
}

TEST_F(FileSafety, MissingFilesAreLookedForOncePerLoad) {
  for (int i = 0; i < 50; ++i) writeFile("Gfx/Kind" + std::to_string(i) + ".tga", tgaBytes(1, 1));
  const int64_t before = headless::folderReads();
  for (int frame = 0; frame < 100; ++frame) {
    EXPECT_EQ(platform::loadSprite(at("GFX\\MISSING.tga"), false), 0);
    EXPECT_EQ(platform::openFileRead(at("GFX\\MISSING.dll")), 0);
    // Found by case, among the same folder's entries.
    const int32_t sprite = platform::loadSprite(at("GFX\\KIND7.TGA"), false);
    EXPECT_NE(sprite, 0);
    platform::freeSprite(sprite);
  }
  // The root folder and GFX's listing, once each.
  EXPECT_EQ(headless::folderReads() - before, 2);
  // A file that appears is seen after the next forgetting (the map switch), not before.
  writeFile("Gfx/Missing.tga", tgaBytes(1, 1));
  EXPECT_EQ(platform::loadSprite(at("GFX\\MISSING.tga"), false), 0);
  platform::forgetFileLookups();
  EXPECT_NE(platform::loadSprite(at("GFX\\MISSING.tga"), false), 0);
  EXPECT_EQ(headless::folderReads() - before, 4);
  // A file the engine creates is found at once.
  const int32_t created = platform::openFileAppend(at("GFX\\LOG.TXT"));
  ASSERT_NE(created, 0);
  platform::closeFile(created);
  EXPECT_NE(platform::openFileRead(at("gfx/log.txt")), 0);
}

TEST_F(FileSafety, FilesAboveTheLimitsFailBeforeTheyAreRead) {
  // Headers that are valid; the rest of each file is a hole larger than its limit.
  writeSparse("big.wav", wavBytes(8), platform::kMaxWholeFileBytes + 1);
  writeSparse("big.tga", tgaBytes(2, 2), static_cast<off_t>(codecs::kMaxImageFileBytes) + 1);
  std::string bytes = "left over";
  EXPECT_FALSE(platform::readWholeFile(at("big.wav"), &bytes));
  EXPECT_TRUE(bytes.empty());
  EXPECT_EQ(platform::loadSound(at("big.wav")), 0);
  EXPECT_EQ(platform::loadSprite(at("big.tga"), false), 0);
  int32_t width = 0, height = 0;
  EXPECT_FALSE(platform::imageFileSize(at("big.tga"), &width, &height));
  // At the limits themselves they are read (and then fail only as what they are).
  writeSparse("edge.wav", wavBytes(8), platform::kMaxWholeFileBytes);
  EXPECT_TRUE(platform::readWholeFile(at("edge.wav"), &bytes));
  EXPECT_EQ(static_cast<int64_t>(bytes.size()), platform::kMaxWholeFileBytes);
}

}  // namespace
