// Small helpers the action files share: letting a tile pass, activity and kinds.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "core/ENV.h"
#include "objects/SGFXCORE.h"

namespace action_rules {

// The tile record of tile number `n`.
inline WorldTile& tileAt(int32_t n) { return engine.tiles[static_cast<size_t>(n)]; }

// "a passes": both permission flags back to 1, so a moves through b this step.
inline void letPass(int32_t a) {
  tileAt(a).worldFTileMoveHAllowed = 1;
  tileAt(a).worldFTileMoveVAllowed = 1;
}

inline bool isPlayer(int32_t n) { return tileAt(n).worldFTilePlayerID != 0; }

// Active includes a tile hidden by flicker for this frame; dormant tiles keep flying and
// colliding, so the weapons ask this before they hurt anything.
inline bool isActive(int32_t n) { return tileAt(n).worldFTileIsActive != kTileInactive; }

inline void deactivate(int32_t n) { tileAt(n).worldFTileIsActive = kTileInactive; }

// The text of a kind as content writes it, for useWeapon and the inventory.
inline const char* kindName(TileKind kind) { return kTileKindNames[kind]; }

// True when tile n's kind is one of `kinds`.
inline bool kindIsOneOf(int32_t n, std::initializer_list<TileKind> kinds) {
  const TileKind kind = tileAt(n).worldFTileKind;
  for (TileKind k : kinds) {
    if (k == kind) return true;
  }
  return false;
}

}  // namespace action_rules
