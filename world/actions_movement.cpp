// The actions chosen by what the touched tile offers: being pushed, and moving walkways.
#include "world/ACTIONS.h"
#include "world/action_rules.h"

using action_rules::tileAt;

namespace {

// Direction values a walkway forces on the axis it runs along.
constexpr float kForward = 1.0f;
constexpr float kBackward = -1.0f;

// A tile pushes only a strictly lighter one.
bool heavierThan(int32_t a, int32_t b) {
  return tileAt(a).worldFTileWeight > tileAt(b).worldFTileWeight;
}

void rideVertical(WorldTile& t, float direction) {
  t.worldFTileMoveHAllowed = 0;
  t.worldFTileMoveVAllowed = 1;
  t.worldFTileMoveV = direction;
}

void rideHorizontal(WorldTile& t, float direction) {
  t.worldFTileMoveHAllowed = 1;
  t.worldFTileMoveVAllowed = 0;
  t.worldFTileMoveH = direction;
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
  WorldTile& t = tileAt(a);
  switch (tileAt(b).worldFTileKind) {
    case kKindWalkDown:
      rideVertical(t, kForward);
      break;
    case kKindWalkUp:
      rideVertical(t, kBackward);
      break;
    case kKindWalkLeft:
      rideHorizontal(t, kBackward);
      break;
    case kKindWalkRight:
      rideHorizontal(t, kForward);
      break;
    default:
      break;
  }
}
