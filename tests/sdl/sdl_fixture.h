// Shared pieces of the SDL backend tests: fixture files, a window with a screen, child tools.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "tests/support/sdl/sdl_inspection.h"
#include "tools/media/media.h"

namespace sdltest {

constexpr int32_t kScreenSide = 64;

// Packs r, g, b as 0xRRGGBB.
inline uint32_t rgb(uint32_t r, uint32_t g, uint32_t b) { return (r << 16) | (g << 8) | b; }
inline int channelOf(uint32_t colour, int shift) {
  return static_cast<int>((colour >> shift) & 0xFF);
}

// True when every channel of `actual` lies within `tolerance` of `expected`.
inline bool near(uint32_t actual, uint32_t expected, int tolerance) {
  for (int shift : {16, 8, 0}) {
    if (std::abs(channelOf(actual, shift) - channelOf(expected, shift)) > tolerance) {
      return false;
    }
  }
  return true;
}

struct Pixel {
  uint8_t r, g, b, a;
};

// A fresh folder for one test's files.
inline std::filesystem::path scratchFolder() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                 ("quorvel-sdl-" + std::to_string(getpid()) + "-" + info->name());
  std::filesystem::create_directories(folder);
  return folder;
}

// Writes an uncompressed top-down TGA, 32-bit with alpha or 24-bit without.
inline void writeTga(const std::filesystem::path& path, int width, int height,
                     const std::vector<Pixel>& pixels, bool withAlpha) {
  media::Picture picture;
  picture.width = width;
  picture.height = height;
  picture.rgba.reserve(pixels.size() * 4);
  for (const Pixel& p : pixels) {
    picture.rgba.push_back(p.r);
    picture.rgba.push_back(p.g);
    picture.rgba.push_back(p.b);
    picture.rgba.push_back(p.a);
  }
  media::TgaOptions options;
  options.bits = withAlpha ? 32 : 24;
  options.topOrigin = true;
  media::writeFile(path.string(), media::encodeTga(picture, options));
}

// Writes a 16-bit PCM WAV with `samples` (interleaved when stereo).
inline void writeWav(const std::filesystem::path& path, int channels, int rate,
                     const std::vector<int16_t>& samples) {
  auto le32 = [](std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  auto le16 = [](std::string& s, uint32_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
  };
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::string out = "RIFF";
  le32(out, 36 + dataBytes);
  out += "WAVEfmt ";
  le32(out, 16);
  le16(out, 1);
  le16(out, static_cast<uint32_t>(channels));
  le32(out, static_cast<uint32_t>(rate));
  le32(out, static_cast<uint32_t>(rate * channels * 2));
  le16(out, static_cast<uint32_t>(channels * 2));
  le16(out, 16);
  out += "data";
  le32(out, dataBytes);
  for (int16_t s : samples) le16(out, static_cast<uint16_t>(s));
  std::ofstream(path, std::ios::binary).write(out.data(), static_cast<std::streamsize>(out.size()));
}

// Output of a shell command, trailing blanks cut.
inline std::string run(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[256];
  while (fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
  pclose(pipe);
  while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
  return out;
}

// Waits for child `pid` up to `timeoutMs`; its exit code, or -1 when it did not end in time
// (then it is killed).
inline int waitChild(pid_t pid, int timeoutMs) {
  for (int waited = 0; waited < timeoutMs; waited += 10) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    usleep(10 * 1000);
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return -1;
}

// Starts the sprite and quad layers and opens a titled window one pixel larger than a `width` by
// `height` screen placed in its corner; the window's handle goes to `window`.
inline void openTestWindow(int32_t width, int32_t height, const char* title, int32_t* window) {
  ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "the SDL backend tests need an X display";
  platform::registerDecoders();
  ASSERT_TRUE(platform::startSpriteLayer());
  ASSERT_TRUE(platform::startQuadLayer());
  *window = platform::openWindow(0, 0, width + 1, height + 1, title, platform::kWindowTitled);
  ASSERT_NE(*window, 0);
  ASSERT_NE(platform::openScreen(*window, 0, 0, width, height), 0);
}

// A window with a kScreenSide square screen in it, inside a begun batch; everything is shut down
// after the test.
class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    openTestWindow(kScreenSide, kScreenSide, "QUORVEL SDL test", &window_);
    if (HasFatalFailure()) return;
    platform::beginBatch();
  }
  void TearDown() override { platform::shutdownAll(); }

  // A sprite of one colour loaded from a file written here, and a quad of it.
  int32_t solidQuad(Pixel colour, int side) {
    const auto file = scratchFolder() / ("solid" + std::to_string(files_++) + ".tga");
    writeTga(file, side, side, std::vector<Pixel>(side * side, colour), true);
    const int32_t sprite = platform::loadSprite(file.string(), true);
    return platform::createQuad(sprite);
  }

  int32_t window_ = 0;
  int files_ = 0;
};

}  // namespace sdltest
