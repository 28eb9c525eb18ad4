// A temporary folder and a reset headless backend for the platform tests, with tiny image and
// sound files written byte by byte.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/headless/control.h"
#include "platform/system.h"

class PlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::resetHeadless();
    platform::registerDecoders();
    std::string pattern =
        (std::filesystem::temp_directory_path() / "quorvel-platform-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
  }

  void TearDown() override {
    headless::resetHeadless();
    std::filesystem::remove_all(root_);
  }

  // Absolute path of `relative` below the temporary folder, with forward slashes.
  std::string at(const std::string& relative) const { return root_.string() + "/" + relative; }

  void writeFile(const std::string& relative, const std::string& bytes) const {
    const std::filesystem::path path = root_ / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }

  std::string readFile(const std::string& relative) const {
    std::ifstream in(root_ / relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  std::filesystem::path root_;
};

inline void appendLittleEndian(std::string* out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out->push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// An uncompressed 24-bit TGA of `width` by `height` grey pixels.
inline std::string tgaBytes(int width, int height) {
  constexpr int kUncompressedTrueColour = 2;
  constexpr int kBitsPerPixel = 24;
  std::string out(2, '\0');  // no id, no colour map
  out.push_back(kUncompressedTrueColour);
  out.append(5, '\0');             // colour map fields
  appendLittleEndian(&out, 0, 2);  // x origin
  appendLittleEndian(&out, 0, 2);  // y origin
  appendLittleEndian(&out, width, 2);
  appendLittleEndian(&out, height, 2);
  out.push_back(kBitsPerPixel);
  out.push_back(0);  // descriptor: bottom-up, no alpha bits
  out.append(static_cast<size_t>(width) * height * 3, '\x80');
  return out;
}

// A 16-bit mono PCM WAV of `frames` silent frames at 8000 Hz.
inline std::string wavBytes(uint32_t frames) {
  constexpr uint32_t kRate = 8000, kBytesPerFrame = 2, kFmtSize = 16, kPcm = 1, kBits = 16;
  const uint32_t dataSize = frames * kBytesPerFrame;
  std::string out = "RIFF";
  appendLittleEndian(&out, 36 + dataSize, 4);
  out += "WAVEfmt ";
  appendLittleEndian(&out, kFmtSize, 4);
  appendLittleEndian(&out, kPcm, 2);
  appendLittleEndian(&out, 1, 2);  // channels
  appendLittleEndian(&out, kRate, 4);
  appendLittleEndian(&out, kRate * kBytesPerFrame, 4);
  appendLittleEndian(&out, kBytesPerFrame, 2);
  appendLittleEndian(&out, kBits, 2);
  out += "data";
  appendLittleEndian(&out, dataSize, 4);
  out.append(dataSize, '\0');
  return out;
}
