// Fuzz target: the font's character-list reader and glyph loader over arbitrary list bytes.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/ENV.h"
#include "platform/headless/control.h"
#include "platform/quad.h"
#include "platform/screen.h"
#include "platform/system.h"
#include "text/FONT_ENGINE.h"

namespace {

// A few glyph images, so that lists naming them load real sprites and quads.
constexpr const char* kGlyphNames[] = {"A", "_a", "HERZ", "IDCARD", "POINT", "_u", "S", "1"};

void writeTga(const std::filesystem::path& path, int32_t width, int32_t height) {
  std::vector<uint8_t> bytes(18, 0);
  bytes[2] = 2;
  bytes[12] = static_cast<uint8_t>(width);
  bytes[14] = static_cast<uint8_t>(height);
  bytes[16] = 32;
  bytes[17] = 0x28;
  bytes.resize(18 + static_cast<size_t>(width) * height * 4, 0xFF);
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

std::filesystem::path setUp() {
  headless::resetHeadless();
  initEngineState();
  platform::registerDecoders();
  headless::openTestScreen(640, 480);
  engine.screenWidth = 640.0f;
  engine.screenHeight = 480.0f;
  engine.SOURCEWIDTH = 320.0f;
  engine.SOURCEHEIGHT = 240.0f;
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("quorvel_fuzz_font_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder / "font");
  int32_t size = 3;
  for (const char* name : kGlyphNames)
    writeTga(folder / "font" / (std::string(name) + ".tga"), size++, 4);
  engine.FONT = (folder / "font").string();
  engine.GFXCODEC = ".tga";
  static std::filesystem::path cleanUp;
  cleanUp = folder;
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(cleanUp, ignored);
  });
  return folder / "list.txt";
}

void check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "font list invariant broken: %s\n", what);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::filesystem::path listPath = setUp();
  {
    std::ofstream out(listPath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  freeFontGlyphs();
  loadFont(listPath.string());
  check(engine.fontGlyphs.size() == static_cast<size_t>(kFontGlyphCount), "table size");
  int32_t glyphs = 0;
  for (const FontGlyph& glyph : engine.fontGlyphs) {
    check(glyph.quad == 0 || platform::quadValid(glyph.quad), "stale quad");
    check(glyph.sprite == 0 || platform::spriteValid(glyph.sprite), "stale sprite");
    if (glyph.sprite != 0) ++glyphs;
  }
  // Reloads free what they replace: one live sprite per record that holds one, nothing else.
  check(headless::liveCount(headless::HandleType::kSprite) == glyphs, "leaked sprites");
  check(headless::liveCount(headless::HandleType::kFile) == 0, "list file left open");
  return 0;
}
