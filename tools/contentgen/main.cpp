// The content generator's entry point: contentgen SOURCE_DIR GAME_DIR [ICON_DIR] writes the whole
// game folder, and the application icons when ICON_DIR is given.
#include <cstdio>

#include "contentgen.h"

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: contentgen SOURCE_DIR GAME_DIR [ICON_DIR]\n");
    return 2;
  }
  contentgen::Sources src;
  src.sourceDir = argv[1];
  src.gameDir = argv[2];
  if (contentgen::readPalette(&src)) {
    contentgen::readGrids(&src, "sprites.txt");
    contentgen::readGrids(&src, "tiles.txt");
    contentgen::readGlyphs(&src);
  }
  if (src.errors.empty()) {
    contentgen::writeConfiguration(&src);
    contentgen::writeDefinitions(&src);
    contentgen::writeImages(&src, "images.txt");
    contentgen::writeScenes(&src);
    contentgen::writeFont(&src);
    contentgen::writeSounds(&src);
    contentgen::writeMaps(&src);
    if (argc == 4) contentgen::writeIcons(&src, argv[3], "org.quorvel.Quorvel");
  }
  for (const std::string& e : src.errors) std::fprintf(stderr, "contentgen: %s\n", e.c_str());
  return src.errors.empty() ? 0 : 1;
}
