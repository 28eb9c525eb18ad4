// Shared set-up of the text and screen tests.
//
// A headless screen, a temporary folder, glyph images written as TGA files, hand-made glyph
// records and reading the draw log back as characters.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/ENV.h"
#include "platform/headless/control.h"
#include "platform/quad.h"
#include "platform/screen.h"
#include "platform/system.h"

namespace text_test {

// A fresh engine on a headless screen of `width` by `height`, in a fresh temporary folder.
class TextFixture : public ::testing::Test {
 protected:
  void SetUp() override { startEngine(1280, 960); }

  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  void startEngine(int32_t width, int32_t height) {
    headless::resetHeadless();
    initEngineState();
    platform::registerDecoders();
    engine.gameWindow = headless::openTestScreen(width, height);
    ASSERT_NE(engine.gameWindow, 0);
    engine.screenWidth = static_cast<float>(width);
    engine.screenHeight = static_cast<float>(height);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = std::filesystem::temp_directory_path() /
              ("quorvel_text_" + std::string(info->test_suite_name()) + "_" + info->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    headless::clearLog();
  }

  std::string path(const std::string& name) const { return (folder_ / name).string(); }

  // Writes an uncompressed 32-bit TGA of `width` by `height` (opaque white) at `name`.
  void writeTga(const std::string& name, int32_t width, int32_t height) const {
    std::vector<uint8_t> bytes(18, 0);
    bytes[2] = 2;  // uncompressed true-colour
    bytes[12] = static_cast<uint8_t>(width & 0xFF);
    bytes[13] = static_cast<uint8_t>(width >> 8);
    bytes[14] = static_cast<uint8_t>(height & 0xFF);
    bytes[15] = static_cast<uint8_t>(height >> 8);
    bytes[16] = 32;    // bits per pixel
    bytes[17] = 0x28;  // top-left origin, 8 alpha bits
    bytes.resize(18 + static_cast<size_t>(width) * height * 4, 0xFF);
    std::ofstream out(folder_ / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }

  void writeText(const std::string& name, const std::string& content) const {
    std::ofstream out(folder_ / name, std::ios::binary);
    out << content;
  }

  // Gives character `code` a drawable glyph of the given scale-1 sizes, made from a screen grab.
  void makeGlyph(uint8_t code, float drawWidth, float drawHeight) const {
    FontGlyph& glyph = engine.fontGlyphs[code];
    glyph.sprite = platform::grabSprite(0, 0, 4, 4);
    glyph.quad = platform::createQuad(glyph.sprite);
    glyph.drawWidth = drawWidth;
    glyph.drawHeight = drawHeight;
  }

  // The character whose glyph quad `quad` is, or 0 when none is.
  static uint8_t characterOf(int32_t quad) {
    for (int32_t code = 0; code < kFontGlyphCount; ++code) {
      if (quad != 0 && engine.fontGlyphs[code].quad == quad) return static_cast<uint8_t>(code);
    }
    return 0;
  }

  // The characters displayed since the log was last cleared, in order.
  static std::string displayedCharacters() {
    std::string drawn;
    for (const headless::LogEntry& entry : headless::logOf(headless::LogKind::kDisplay)) {
      drawn += static_cast<char>(characterOf(entry.handle));
    }
    return drawn;
  }

  std::filesystem::path folder_;
};

}  // namespace text_test
