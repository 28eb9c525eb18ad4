// The actions chosen by what the touched tile offers: being pushed, and moving walkways.
#include "world/ACTIONS.h"
#include "world/action_rules.h"

using action_rules::tileAt;

namespace {

// One walkway kind: the axis it runs along and the direction value it forces on that axis.
struct Walkway {
  TileKind kind;
  bool vertical;
  float direction;
};
constexpr Walkway kWalkways[] = {
    {kKindWalkDown, true, 1.0f},
    {kKindWalkUp, true, -1.0f},
    {kKindWalkLeft, false, -1.0f},
    {kKindWalkRight, false, 1.0f},
};

// A tile pushes only a strictly lighter one.
bool heavierThan(int32_t a, int32_t b) {
  return tileAt(a).worldFTileWeight > tileAt(b).worldFTileWeight;
}

// The rider may move only along the walkway's axis, in the walkway's direction; the other axis
// keeps its direction value.
void ride(WorldTile& t, const Walkway& walkway) {
  t.worldFTileMoveHAllowed = walkway.vertical ? 0 : 1;
  t.worldFTileMoveVAllowed = walkway.vertical ? 1 : 0;
  (walkway.vertical ? t.worldFTileMoveV : t.worldFTileMoveH) = walkway.direction;
}

}  // namespace

void pushVertical(int32_t a, int32_t b) {
  if (!heavierThan(a, b)) return;
  tileAt(b).worldFTileMoveV = tileAt(a).worldFTileMoveV;
  tileAt(b).worldFTileVELOV = tileAt(a).worldFTileVELOV;
}

void pushHorizontal(int32_t a, int32_t b) {
  if (!heavierThan(a, b)) return;
  tileAt(b).worldFTileMoveH = tileAt(a).worldFTileMoveH;
  tileAt(b).worldFTileVELOH = tileAt(a).worldFTileVELOH;
}

void transportTouches(int32_t a, int32_t b) {
  for (const Walkway& walkway : kWalkways) {
    if (tileAt(b).worldFTileKind == walkway.kind) ride(tileAt(a), walkway);
  }
}
