// The whole-map picture: every tile of the loaded map drawn at its place, fitted into a box.
#pragma once

#include "tools/preview/lib/preview.h"

namespace preview {

// Draws the tiles of the map now loaded (after its first pass), in tile order with their images,
// alpha and blending; dormant tiles faint when `options.dormant`, else left out; never-streamed
// tiles left out. The picture is the tiles' bounding box fitted into options.width x height (the
// design resolution when 0 x 0).
Picture renderWholeMap(const Options& options);

}  // namespace preview
