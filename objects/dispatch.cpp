// Contact dispatch: the touched tile's push, transport, transparency and spin, then the action.
#include "core/ENV.h"
#include "objects/SGFXCORE.h"
#include "platform/system.h"
#include "world/ACTIONS.h"

namespace {

// A touch spin is kept within -kSpinLimit..kSpinLimit; each touch adds the mover's directions over
// kSpinDivisor.
constexpr float kSpinLimit = 1.0f;
constexpr float kSpinDivisor = 10.0f;
// The bounce of an unlisted kind: each axis reverses when its draw from 0..kBounceRange hits its
// number.
constexpr int32_t kBounceRange = 10;
constexpr int32_t kBounceHitH = 5;
constexpr int32_t kBounceHitV = 1;

void pushByFacing(int32_t a, int32_t b) {
  switch (engine.tiles[a].worldFTileActualDirection) {
    case kDirectionLeft:
    case kDirectionRight:
      pushHorizontal(a, b);
      break;
    case kDirectionUp:
    case kDirectionDown:
      pushVertical(a, b);
      break;
    default:
      break;
  }
}

void pushByMovement(int32_t a, int32_t b) {
  if (engine.tiles[a].worldFTileMoveH != 0.0f) pushHorizontal(a, b);
  if (engine.tiles[a].worldFTileMoveV != 0.0f) pushVertical(a, b);
}

void touchTransparency(int32_t a, int32_t b) {
  if (engine.tiles[a].worldFTileKind == kKindLightBlue) return;
  engine.tiles[b].worldFTileTransparency =
      static_cast<float>(engine.tiles[b].worldFTileTouchTransparency);
}

void touchSpin(int32_t a, int32_t b) {
  const WorldTile& ta = engine.tiles[a];
  WorldTile& tb = engine.tiles[b];
  tb.worldFTileRotate += (ta.worldFTileMoveH + ta.worldFTileMoveV) / kSpinDivisor;
  if (tb.worldFTileRotate > kSpinLimit) tb.worldFTileRotate = kSpinLimit;
  if (tb.worldFTileRotate < -kSpinLimit) tb.worldFTileRotate = -kSpinLimit;
}

void bounce(int32_t a) {
  if (platform::randomInt(kBounceRange) == kBounceHitH) engine.tiles[a].worldFTileMoveH *= -1.0f;
  if (platform::randomInt(kBounceRange) == kBounceHitV) engine.tiles[a].worldFTileMoveV *= -1.0f;
}

void runKindAction(int32_t a, int32_t b) {
  switch (engine.tiles[a].worldFTileKind) {
    case kKindDefaultBullet:
      bulletTouches(a, b);
      break;
    case kKindWanze:
      insectTouches(a, b);
      break;
    case kKindBasket:
      basketTouches(a, b);
      break;
    case kKindFlamme:
      flameTouches(a, b);
      break;
    case kKindDefaultZombie:
      zombieTouches(a, b);
      break;
    case kKindLich:
    case kKindLichMini:
      lichTouches(a, b);
      break;
    case kKindFunke:
      sparkTouches(a, b);
      break;
    default:
      if (engine.tiles[a].worldFTilePlayerID != 0) {
        playerTouches(a, b);
      } else {
        bounce(a);
      }
      break;
  }
}

}  // namespace

void dispatchContact(int32_t a, int32_t b) {
  // Each step tests its condition as the fields stand after the steps before it.
  if (engine.tiles[a].worldFTilePlayerID == 0 && engine.tiles[b].worldFTileTouchMove != 0) {
    pushByFacing(a, b);
  }
  if (engine.tiles[b].worldFTileTouchMove != 0 && engine.tiles[a].worldFTilePlayerID != 0) {
    pushByMovement(a, b);
  }
  if (engine.tiles[b].worldFTileTransport != 0) transportTouches(a, b);
  if (engine.tiles[b].worldFTileTouchTransparency != 0 && engine.tiles[a].worldFTileVELO != 0.0f &&
      b != a) {
    touchTransparency(a, b);
  }
  if (engine.tiles[b].worldFTileTouchRotate != 0 && engine.tiles[a].worldFTileVELO != 0.0f) {
    touchSpin(a, b);
  }
  runKindAction(a, b);
  // Pushes move b; transport, passing, turning, bouncing and size resets change a; deactivation
  // and doors change flags. Anything spawned was marked by the spawn.
  markTileMoved(a);
  markTileMoved(b);
}
