// Small helpers the action files share: letting a tile pass and testing kinds.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "core/ENV.h"

namespace action_rules {

// The tile record of tile number `n`.
inline WorldTile& tileAt(int32_t n) { return engine.tiles[static_cast<size_t>(n)]; }

// "a passes": both permission flags back to 1, so a moves through b this step.
inline void letPass(int32_t a) {
  tileAt(a).worldFTileMoveHAllowed = 1;
  tileAt(a).worldFTileMoveVAllowed = 1;
}

inline bool isPlayer(int32_t n) { return tileAt(n).worldFTilePlayerID != 0; }

// True when tile n's kind is one of `kinds`.
inline bool kindIsOneOf(int32_t n, std::initializer_list<TileKind> kinds) {
  const TileKind kind = tileAt(n).worldFTileKind;
  for (TileKind k : kinds) {
    if (k == kind) return true;
  }
  return false;
}

}  // namespace action_rules
