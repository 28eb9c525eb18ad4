// The content generator's entry point: contentgen SOURCE_DIR GAME_DIR [ICON_DIR] writes the whole
// game folder, and the application icons when ICON_DIR is given.
#include <cstdio>

#include "contentgen.h"
#include "tools/check/lib/check.h"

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
  // What was written must load as the engine reads it: any error of the checker fails the run,
  // its warnings are shown.
  if (src.errors.empty()) {
    const check::Report report = check::checkGameFolder(src.gameDir);
    for (const check::Finding& f : report.findings) {
      const std::string line = check::formatFinding(src.gameDir, f);
      if (f.severity == check::Severity::kError || report.unreadable) {
        src.errors.push_back(line);
      } else {
        std::fprintf(stderr, "contentgen: %s\n", line.c_str());
      }
    }
  }
  for (const std::string& e : src.errors) std::fprintf(stderr, "contentgen: %s\n", e.c_str());
  return src.errors.empty() ? 0 : 1;
}
