// Shared set-up of the content and frame tests.
//
// A fresh engine on a headless screen, a temporary content folder, and writers for definitions, map
// segments, TGA images and WAV sounds.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "core/ENV.h"
#include "platform/headless/control.h"
#include "platform/sound.h"
#include "platform/system.h"

namespace content_test {

// One TILE record of a map segment, in design pixels.
struct MapTile {
  std::string name;
  float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
};

using Pairs = std::vector<std::pair<std::string, std::string>>;

class ContentFixture : public ::testing::Test {
 protected:
  void SetUp() override { startEngine(1024, 768); }

  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  // A fresh engine on a `width` by `height` screen whose design resolution is the same, with every
  // content folder inside a fresh temporary folder.
  void startEngine(int32_t width, int32_t height) {
    headless::resetHeadless();
    initEngineState();
    platform::registerDecoders();
    platform::startSoundLayer();
    engine.gameWindow = headless::openTestScreen(width, height);
    ASSERT_NE(engine.gameWindow, 0);
    engine.screenWidth = static_cast<float>(width);
    engine.screenHeight = static_cast<float>(height);
    engine.SOURCEWIDTH = engine.screenWidth;
    engine.SOURCEHEIGHT = engine.screenHeight;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = std::filesystem::temp_directory_path() /
              ("quorvel_content_" + std::string(info->test_suite_name()) + "_" + info->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    engine.GFX = path("gfx") + "/";
    engine.GFXCODEC = ".tga";
    engine.SIMCORE = path("maps") + "/";
    engine.ANIMSYSTEM = path("anim") + "/";
    engine.SOUNDPATH = path("snd") + "/";
    engine.SOUNDCODEC = ".wav";
    engine.WARNINGS = path("warnings.txt");
    headless::clearLog();
  }

  std::string path(const std::string& relative) const { return (folder_ / relative).string(); }

  void writeFile(const std::string& relative, const std::string& bytes) const {
    const std::filesystem::path target = folder_ / relative;
    std::filesystem::create_directories(target.parent_path());
    std::ofstream out(target, std::ios::binary);
    out << bytes;
  }

  // Lines joined with CR LF, as the engine's own files are written.
  static std::string lines(const std::vector<std::string>& all) {
    std::string text;
    for (const std::string& line : all) text += line + "\r\n";
    return text;
  }

  // Writes the definition file of kind `kind` with the given key and value pairs.
  void writeDefinition(const std::string& kind, const Pairs& pairs) const {
    std::vector<std::string> all;
    for (const auto& [key, value] : pairs) {
      all.push_back(key);
      all.push_back(value);
    }
    writeFile("gfx/" + kind + ".dll", lines(all));
  }

  // The text of a segment file holding `tiles`, ended by ENGINETILEINFOEND.
  static std::string segmentText(const std::vector<MapTile>& tiles) {
    std::vector<std::string> all = {"0", "0"};
    for (const MapTile& t : tiles) {
      all.insert(all.end(), {"TILE", t.name, "unused", number(t.x), number(t.y), number(t.width),
                             number(t.height), "0"});
    }
    all.push_back("ENGINETILEINFOEND");
    return lines(all);
  }

  void writeSegment(int32_t map, int32_t segment, const std::vector<MapTile>& tiles) const {
    writeFile("maps/" + std::to_string(map) + "/" + std::to_string(segment), segmentText(tiles));
  }

  // Writes an uncompressed 32-bit TGA of one colour (0xRRGGBB, opaque).
  void writeTga(const std::string& relative, int32_t width, int32_t height,
                uint32_t colour = 0xFFFFFF) const {
    std::string bytes(18, '\0');
    bytes[2] = 2;  // uncompressed true-colour
    bytes[12] = static_cast<char>(width & 0xFF);
    bytes[13] = static_cast<char>(width >> 8);
    bytes[14] = static_cast<char>(height & 0xFF);
    bytes[15] = static_cast<char>(height >> 8);
    bytes[16] = 32;    // bits per pixel
    bytes[17] = 0x28;  // top-left origin, 8 alpha bits
    for (int32_t i = 0; i < width * height; ++i) {
      bytes += static_cast<char>(colour & 0xFF);          // blue
      bytes += static_cast<char>((colour >> 8) & 0xFF);   // green
      bytes += static_cast<char>((colour >> 16) & 0xFF);  // red
      bytes += static_cast<char>(0xFF);                   // alpha
    }
    writeFile(relative, bytes);
  }

  // Writes a short 16-bit mono PCM WAV.
  void writeWav(const std::string& relative) const {
    const uint32_t samples = 64;
    const uint32_t dataBytes = samples * 2;
    std::string b = "RIFF";
    auto u32 = [&b](uint32_t v) {
      for (int i = 0; i < 4; ++i) b += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    auto u16 = [&b](uint32_t v) {
      for (int i = 0; i < 2; ++i) b += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    u32(36 + dataBytes);
    b += "WAVEfmt ";
    u32(16);
    u16(1);          // PCM
    u16(1);          // mono
    u32(22050);      // sample rate
    u32(22050 * 2);  // byte rate
    u16(2);          // block align
    u16(16);         // bits per sample
    b += "data";
    u32(dataBytes);
    b += std::string(dataBytes, '\0');
    writeFile(relative, b);
  }

  static std::string number(float value) {
    std::string text = std::to_string(value);
    return text;
  }

  std::filesystem::path folder_;
};

}  // namespace content_test
