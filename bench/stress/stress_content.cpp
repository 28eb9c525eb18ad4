// Generated content the benchmarks load.
#include "bench/stress/stress_content.h"

#include <string>

#include "content/IO.h"
#include "core/ENV.h"

namespace stress {

namespace {

constexpr int32_t kKinds = 10;
constexpr int32_t kImageSide = 32;
constexpr int32_t kWorldColumns = 400;
constexpr int32_t kWorldRows = 1000;

// A square image of one half-transparent grey.
media::Bytes kindImage() {
  constexpr uint8_t kGrey = 0x7F;
  media::Picture picture;
  picture.width = picture.height = kImageSide;
  picture.rgba.assign(static_cast<size_t>(kImageSide) * kImageSide * 4, kGrey);
  return media::encodeTga(picture);
}

std::string kindName(int32_t kind) { return "KIND" + std::to_string(kind); }

// Writes a map of `tiles` tiles of the ten kinds spread over the 25 segments; with `onScreen` all
// of them lie on the screen, otherwise they cover a large world.
void writeMap(const test_support::GameFolder& folder, int32_t map, int32_t tiles, bool onScreen) {
  // Rounds up, so that the 25 segments together hold every tile: 20,000 tiles give 800 a segment
  // and 2,000 give 80, where rounding down would drop the remainder of an uneven count.
  const int32_t perSegment = (tiles + kMapSegmentCount - 1) / kMapSegmentCount;
  int32_t written = 0;
  // On the screen this makes a grid of 64 by 48 cells, 3,072 in all, so the 2,000 tiles of the
  // view map each get a cell of their own.
  const int32_t columns = onScreen ? kScreenWidth / kTileSide : kWorldColumns;
  const int32_t rows = onScreen ? kScreenHeight / kTileSide : kWorldRows;
  for (int32_t s = 0; s < kMapSegmentCount && written < tiles; ++s) {
    std::string text = "0\r\n0\r\n";
    // The count runs on across segments, so each one continues the grid where the last stopped:
    // tile 1,000 of the big map lands in segment 1, at column 200 of row 2.
    for (int32_t i = 0; i < perSegment && written < tiles; ++i, ++written) {
      const int32_t column = written % columns;
      const int32_t row = (written / columns) % rows;
      text += "TILE\r\n" + kindName(written % kKinds) + "\r\n\r\n" +
              std::to_string(column * kTileSide) + "\r\n" + std::to_string(row * kTileSide) +
              "\r\n" + std::to_string(kTileSide) + "\r\n" + std::to_string(kTileSide) + "\r\n0\r\n";
    }
    text += "ENGINETILEINFOEND\r\n";
    folder.writeFile(std::string(test_support::GameFolder::kMaps) + "/" + std::to_string(map) +
                         "/" + std::to_string(s),
                     text);
  }
}

}  // namespace

const test_support::GameFolder& contentFolder() {
  static const test_support::GameFolder folder;
  // Initialised once, after the folder it writes into; later calls skip the writing and return the
  // same folder.
  static const bool written = [] {
    const media::Bytes image = kindImage();
    for (int32_t k = 0; k < kKinds; ++k) {
      // The definition and the image share the name the map records use, since the loader builds
      // both paths from it. Odd kinds collide, which makes half of the tiles collision tiles.
      folder.writeDefinition(kindName(k), {{"worldFTileIsActive", "1"},
                                           {"worldFTileTransparency", "255"},
                                           {"worldFTileIDString", kindName(k)},
                                           {"worldFTileCollision", std::to_string(k % 2)}});
      folder.writeFile(std::string(test_support::GameFolder::kGfx) + "/" + kindName(k) + ".tga",
                       image);
    }
    writeMap(folder, kBigMap, kBigMapTiles, false);
    writeMap(folder, kViewMap, kViewMapTiles, true);
    return true;
  }();
  (void)written;
  return folder;
}

void useStressContent() {
  const test_support::GameFolder& folder = contentFolder();
  // The loader appends names directly to the folder paths, so each needs its closing slash;
  // WARNINGS names a file and takes none.
  engine.GFX = folder.path(test_support::GameFolder::kGfx) + "/";
  engine.GFXCODEC = ".tga";
  engine.SIMCORE = folder.path(test_support::GameFolder::kMaps) + "/";
  engine.SOUNDPATH = folder.path(test_support::GameFolder::kSound) + "/";
  engine.SOUNDCODEC = ".wav";
  engine.WARNINGS = folder.path(test_support::GameFolder::kWarnings);
}

}  // namespace stress
