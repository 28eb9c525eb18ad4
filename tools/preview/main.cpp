// quorvel-preview GAMEDIR MAP [--out FILE.png] [--size WxH] [--whole] [--dormant]: a map as a PNG.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tools/preview/lib/preview.h"

namespace {

void printUsage() {
  std::fprintf(
      stderr,
      "usage: quorvel-preview GAMEDIR MAP [--out FILE.png] [--size WxH] [--whole] "
      "[--dormant]\n"
      "Draws map MAP of the game folder GAMEDIR as the first frame of play shows it on a\n"
      "WxH screen (default: the design resolution), or with --whole every tile of the map\n"
      "fitted into WxH; --dormant draws dormant tiles faint (with --whole). The picture\n"
      "goes to FILE.png (default: map-MAP.png).\n");
}

// Takes decimal WxH with x in either case: for "1280x720" the first strtol stops at the x and the
// second must reach the end of the text. Both outputs are written only on success, so a refused
// text leaves them as they were.
bool parseSize(const char* text, int32_t* width, int32_t* height) {
  char* end = nullptr;
  const long w = std::strtol(text, &end, 10);
  if (end == text || (*end != 'x' && *end != 'X')) return false;
  const char* rest = end + 1;
  const long h = std::strtol(rest, &end, 10);
  // The range is checked while the values are still long, so narrowing to int32_t cannot change
  // them; strtol clamps huge numbers, which the upper bound then refuses.
  if (end == rest || *end != '\0' || w <= 0 || h <= 0 || w > 16384 || h > 16384) return false;
  *width = static_cast<int32_t>(w);
  *height = static_cast<int32_t>(h);
  return true;
}

bool parseMap(const char* text, int32_t* map) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || value < INT32_MIN || value > INT32_MAX) return false;
  *map = static_cast<int32_t>(value);
  return true;
}

}  // namespace

// Exit status is 2 for a bad command line, 1 when rendering or writing fails, and 0 after success
// or --help.
int main(int argc, char** argv) {
  std::string folder, out;
  bool haveMap = false;
  preview::Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--whole") {
      options.whole = true;
    } else if (arg == "--dormant") {
      options.dormant = true;
    } else if ((arg == "--out" || arg == "--size") && i + 1 < argc) {
      // Taking the value with ++i keeps the loop from reading it as an argument of its own. An
      // option given last, without a value, ends in the usage text instead.
      if (arg == "--out") {
        out = argv[++i];
      } else if (!parseSize(argv[++i], &options.width, &options.height)) {
        std::fprintf(stderr, "quorvel-preview: --size wants WxH, such as 1280x720\n");
        return 2;
      }
    } else if (arg == "--help" || arg == "-h") {
      printUsage();
      return 0;
    } else if (folder.empty() && arg[0] != '-') {
      // The first argument without a leading dash is the folder, even when it is a number; "-1"
      // skips this branch and is tried as a map number.
      folder = arg;
    } else if (!haveMap && parseMap(argv[i], &options.map)) {
      haveMap = true;
    } else {
      printUsage();
      return 2;
    }
  }
  if (folder.empty() || !haveMap) {
    printUsage();
    return 2;
  }
  // Checked after the loop so that the two flags may come in either order.
  if (options.dormant && !options.whole) {
    std::fprintf(stderr, "quorvel-preview: --dormant goes with --whole\n");
    return 2;
  }
  if (out.empty()) out = "map-" + std::to_string(options.map) + ".png";
  const preview::Result result = preview::renderPreview(folder, options);
  if (!result.ok) {
    std::fprintf(stderr, "quorvel-preview: %s\n", result.error.c_str());
    return 1;
  }
  std::string error;
  if (!preview::writePng(out, result.picture, &error)) {
    std::fprintf(stderr, "quorvel-preview: %s\n", error.c_str());
    return 1;
  }
  std::printf("%s: %dx%d\n", out.c_str(), result.picture.width, result.picture.height);
  return 0;
}
