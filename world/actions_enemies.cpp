// The enemy actions: insect, basket, zombie and lich.
#include "world/ACTIONS.h"
#include "world/AI.h"
#include "world/action_rules.h"

using action_rules::isActive;
using action_rules::isPlayer;
using action_rules::kindIsOneOf;
using action_rules::kindName;
using action_rules::letPass;
using action_rules::tileAt;

namespace {

// A burning insect: life steps left and their period.
constexpr int32_t kBurningLifeSteps = 5;
constexpr int32_t kBurningStepMs = 1000;

void reverseBothAxes(WorldTile& t) {
  t.worldFTileMoveV *= -1.0f;
  t.worldFTileMoveH *= -1.0f;
}

// A lich walks back along the axis it faces; its direction code (and so its frame set) stays.
void bounceAlongFacing(WorldTile& t) {
  switch (t.worldFTileActualDirection) {
    case kDirectionUp:
    case kDirectionDown:
      t.worldFTileMoveV *= -1.0f;
      break;
    case kDirectionLeft:
    case kDirectionRight:
      t.worldFTileMoveH *= -1.0f;
      break;
    default:
      break;
  }
}

// An insect set on fire burns for kBurningLifeSteps life steps, emitting sparks, then dies.
void catchFire(WorldTile& t) {
  t.worldFTileLifeTime = kBurningLifeSteps;
  t.worldFTileTimerMS = kBurningStepMs;
  setTileWeapon(t, kindName(kKindFunke));  // it emits sparks while it burns
}

}  // namespace

void insectTouches(int32_t a, int32_t b) {
  if (isPlayer(b)) letPass(a);
  if (tileAt(b).worldFTileKind == kKindNogo) {
    reverseBothAxes(tileAt(a));
  } else if (kindIsOneOf(b, {kKindBoden, kKindWanze, kKindLaub, kKindIdCard, kKindTransvegi,
                             kKindMetallgitter, kKindDefaultZombie})) {
    letPass(a);
  } else if (tileAt(b).worldFTileKind == kKindFlamme) {
    letPass(a);
    // A burnt-out insect still walks through the flames, but it burns and leaves remains once.
    if (isActive(a)) catchFire(tileAt(a));
  }
  aiOnObstacle(a, b);
}

void basketTouches(int32_t a, int32_t b) {
  if (tileAt(b).worldFTileKind == kKindNogo) {
    WorldTile& t = tileAt(a);
    t.worldFTileVELOV = 0.0f;
    t.worldFTileVELOH = 0.0f;
    t.worldFTileVELO = 0.0f;
  } else if (kindIsOneOf(b, {kKindBoden, kKindWanze, kKindLaub, kKindIdCard, kKindTransvegi,
                             kKindMetallgitter})) {
    letPass(a);
  }
  aiOnObstacle(a, b);
}

void zombieTouches(int32_t a, int32_t b) {
  const TileKind kind = tileAt(b).worldFTileKind;
  if (kind == kKindNogo) {
    aiOnObstacle(a, b);
  } else if (kind == kKindDefaultZombie) {
    aiOnObstacle(a, b);
    // A burning zombie sets every zombie it bumps into burning as well.
    const char* spark = kindName(kKindFunke);
    if (tileAt(a).useWeapon == spark) setTileWeapon(tileAt(b), spark);
  } else {
    letPass(a);
  }
}

void lichTouches(int32_t a, int32_t b) {
  if (kindIsOneOf(b, {kKindBoden, kKindWanze, kKindLaub, kKindIdCard, kKindLich, kKindLichMini,
                      kKindFunke})) {
    letPass(a);
  } else {
    bounceAlongFacing(tileAt(a));
  }
  // A lich that runs into the player has turned back above and walks on through the player.
  if (isPlayer(b)) letPass(a);
}
