// The map preview: a map drawn as the first frame of play shows it, or whole, into a picture,
// through the headless backend (no display needed).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/media/media.h"

namespace preview {

// An RGBA picture, rows from the top.
using Picture = media::Picture;

struct Options {
  int32_t map = 0;
  int32_t width = 0;     // screen size (or, with `whole`, the box the map is fitted into);
  int32_t height = 0;    //   0 x 0 takes the game's design resolution
  bool whole = false;    // every tile of the map, scaled to fit, instead of the first frame's view
  bool dormant = false;  // with `whole`: dormant tiles drawn faint instead of left out
};

struct Result {
  bool ok = false;
  std::string error;  // why there is no picture
  Picture picture;
};

// Starts the engine in `gameDir` on the headless backend with a screen of the asked size, loads
// map `options.map` and runs one pass of the main loop, then draws what that pass drew (or, with
// `whole`, every tile). Reads the configuration and user file as the game does, writes nothing into
// the folder; changes the current directory only while it runs.
Result renderPreview(const std::string& gameDir, const Options& options);

// Draws what the headless backend logged since its log was last cleared (quads with their blend
// modes, filtering and alpha, clears, boxes and screen grabs; system-font text is left out) onto
// a black screen of `width` x `height`.
Picture renderLoggedScreen(int32_t width, int32_t height);

// Writes an opaque RGB PNG; false (and why) when it cannot be written.
bool writePng(const std::string& path, const Picture& picture, std::string* error);

}  // namespace preview
