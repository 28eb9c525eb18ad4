// A fresh game folder for the engine core's tests.
//
// A temporary current directory with a CORE folder, the headless backend reset and the engine
// state at its defaults.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/ENV.h"
#include "platform/headless/control.h"
#include "platform/system.h"

class CoreFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::resetHeadless();
    platform::registerDecoders();
    std::string pattern = (std::filesystem::temp_directory_path() / "quorvel-core-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_);
    std::filesystem::create_directory(folder_ / "CORE");
    initEngineState();
  }

  void TearDown() override {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(folder_);
  }

  // Writes `bytes` to `relative` (below the game folder), creating its folder.
  void writeFile(const std::string& relative, const std::string& bytes) {
    const std::filesystem::path path = folder_ / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }

  void writeCore(const std::string& name, const std::string& bytes) {
    writeFile("CORE/" + name, bytes);
  }

  std::string readFile(const std::string& relative) {
    std::ifstream in(folder_ / relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  bool exists(const std::string& relative) { return std::filesystem::exists(folder_ / relative); }

  std::filesystem::path folder_;
  std::filesystem::path previous_;
};

// The lines of `text` split at CR LF (the engine's own line end); a final CR LF ends the last line.
inline std::vector<std::string> crlfLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// A mono 16-bit PCM WAV file of `frames` silent frames.
inline std::string silentWav(uint32_t frames) {
  auto le32 = [](uint32_t v) {
    return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 24)};
  };
  auto le16 = [](uint16_t v) {
    return std::string{static_cast<char>(v), static_cast<char>(v >> 8)};
  };
  const uint32_t rate = 22050;
  const uint32_t dataBytes = frames * 2;
  return "RIFF" + le32(36 + dataBytes) + "WAVE" + "fmt " + le32(16) + le16(1) + le16(1) +
         le32(rate) + le32(rate * 2) + le16(2) + le16(16) + "data" + le32(dataBytes) +
         std::string(dataBytes, '\0');
}
