// Tile kinds: name lookup.
#include "content/kinds.h"

TileKind tileKindFromName(const std::string& name) {
  for (int32_t code = kKindOther + 1; code < kKindCount; ++code) {
    if (name == kTileKindNames[code]) return static_cast<TileKind>(code);
  }
  return kKindOther;
}
