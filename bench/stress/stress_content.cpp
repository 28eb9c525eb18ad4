// Generated content the benchmarks load.
#include "bench/stress/stress_content.h"

#include <unistd.h>

#include <fstream>
#include <string>

#include "content/IO.h"
#include "core/ENV.h"

namespace stress {

void writeText(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

namespace {

constexpr int32_t kKinds = 10;
constexpr int32_t kImageSide = 32;
constexpr int32_t kWorldColumns = 400;
constexpr int32_t kWorldRows = 1000;

void writeTga(const std::filesystem::path& path, int32_t side) {
  std::string bytes(18, '\0');
  bytes[2] = 2;
  bytes[12] = static_cast<char>(side);
  bytes[14] = static_cast<char>(side);
  bytes[16] = 32;
  bytes[17] = 0x28;
  bytes.append(static_cast<size_t>(side) * side * 4, '\x7F');
  writeText(path, bytes);
}

std::string kindName(int32_t kind) { return "KIND" + std::to_string(kind); }

// Writes a map of `tiles` tiles of the ten kinds spread over the 25 segments; with `onScreen` all
// of them lie on the screen, otherwise they cover a large world.
void writeMap(const std::filesystem::path& folder, int32_t map, int32_t tiles, bool onScreen) {
  const int32_t perSegment = (tiles + kMapSegmentCount - 1) / kMapSegmentCount;
  int32_t written = 0;
  const int32_t columns = onScreen ? kScreenWidth / kTileSide : kWorldColumns;
  const int32_t rows = onScreen ? kScreenHeight / kTileSide : kWorldRows;
  for (int32_t s = 0; s < kMapSegmentCount && written < tiles; ++s) {
    std::string text = "0\r\n0\r\n";
    for (int32_t i = 0; i < perSegment && written < tiles; ++i, ++written) {
      const int32_t column = written % columns;
      const int32_t row = (written / columns) % rows;
      text += "TILE\r\n" + kindName(written % kKinds) + "\r\n\r\n" +
              std::to_string(column * kTileSide) + "\r\n" + std::to_string(row * kTileSide) +
              "\r\n" + std::to_string(kTileSide) + "\r\n" + std::to_string(kTileSide) + "\r\n0\r\n";
    }
    text += "ENGINETILEINFOEND\r\n";
    writeText(folder / "maps" / std::to_string(map) / std::to_string(s), text);
  }
}

}  // namespace

const std::filesystem::path& contentFolder() {
  static const std::filesystem::path folder = [] {
    const std::filesystem::path f = std::filesystem::temp_directory_path() /
                                    ("quorvel_bench_content_" + std::to_string(getpid()));
    for (int32_t k = 0; k < kKinds; ++k) {
      writeText(
          f / "gfx" / (kindName(k) + ".dll"),
          "worldFTileIsActive\r\n1\r\nworldFTileTransparency\r\n255\r\nworldFTileIDString\r\n" +
              kindName(k) + "\r\nworldFTileCollision\r\n" + std::to_string(k % 2) + "\r\n");
      writeTga(f / "gfx" / (kindName(k) + ".tga"), kImageSide);
    }
    writeMap(f, kBigMap, kBigMapTiles, false);
    writeMap(f, kViewMap, kViewMapTiles, true);
    return f;
  }();
  return folder;
}

void useStressContent() {
  const std::string root = contentFolder().string();
  engine.GFX = root + "/gfx/";
  engine.GFXCODEC = ".tga";
  engine.SIMCORE = root + "/maps/";
  engine.SOUNDPATH = root + "/snd/";
  engine.SOUNDCODEC = ".wav";
  engine.WARNINGS = root + "/warnings.txt";
}

}  // namespace stress
