// The weapon actions: bullet, spark and flame, and the hit and kill reward they lead to.
#include "core/basevars.h"
#include "objects/SGFXCORE.h"
#include "platform/sound.h"
#include "world/ACTIONS.h"
#include "world/action_rules.h"

using action_rules::deactivate;
using action_rules::isActive;
using action_rules::kindIsOneOf;
using action_rules::kindName;
using action_rules::letPass;
using action_rules::tileAt;

namespace {

// An active bullet strikes an enemy and vanishes; the enemy, if it survives, emits sparks from
// then on. A bullet that has struck is dormant but still flies into its target's rectangle in the
// next frames; it must not strike again. A killed enemy stays without a weapon (hitTile clears it).
void strikeEnemy(int32_t bullet, int32_t enemy) {
  if (!isActive(bullet)) return;
  hitTile(bullet, enemy);
  deactivate(bullet);
  if (isActive(enemy)) setTileWeapon(tileAt(enemy), kindName(kKindFunke));
}

}  // namespace

void bulletTouches(int32_t a, int32_t b) {
  if (kindIsOneOf(b, {kKindNogo, kKindSecuDoor})) {
    deactivate(a);
  } else if (kindIsOneOf(b, {kKindLich, kKindLichMini, kKindDefaultZombie})) {
    strikeEnemy(a, b);
  } else {
    letPass(a);
  }
  if (!isActive(a)) resetTileSize(a);
}

void sparkTouches(int32_t a, int32_t b) {
  letPass(a);
  // A spark that has burnt out keeps flying; like a dormant bullet it hurts nothing.
  if (isActive(a) && tileAt(b).worldFTileKind == kKindDefaultZombie) hitTile(a, b);
}

void flameTouches(int32_t a, int32_t b) {
  if (tileAt(b).worldFTileKind != kKindNogo) letPass(a);
}

void hitTile(int32_t attacker, int32_t victim) {
  if (tileAt(victim).hp <= 0) return;
  // Hit points wrap like the engine's other 32-bit counters instead of overflowing.
  tileAt(victim).hp = static_cast<int32_t>(static_cast<uint32_t>(tileAt(victim).hp) -
                                           static_cast<uint32_t>(tileAt(attacker).weaponPower));
  if (tileAt(victim).hp >= 1) return;
  if (tileAt(victim).worldFTileKind == kKindDefaultZombie) {
    setTileWeapon(tileAt(victim), kindName(kKindBurnedZombie));
    spawnWeapon(victim, tileAt(victim).worldFTileMapX, tileAt(victim).worldFTileMapY);
    releaseTileMedia(victim);
  }
  // A dead enemy emits nothing: the dormant victim still runs the spawn step every frame, and a
  // weapon left in it (the remains just placed, or the sparks of earlier hits) would pull every
  // free tile of that kind to this spot.
  setTileWeapon(tileAt(victim), "");
  deactivate(victim);
  awardKill(attacker, victim);
}

void awardKill(int32_t, int32_t victim) {
  const int32_t player = engine.playerTileIndex;
  if (player >= 0 && static_cast<size_t>(player) < engine.tiles.size()) {
    WorldTile& p = tileAt(player);
    p.worldFTileScore = static_cast<int32_t>(static_cast<uint32_t>(p.worldFTileScore) +
                                             static_cast<uint32_t>(tileAt(victim).hpMax));
  }
  if (platform::soundValid(kPlingSound)) platform::playSound(kPlingSound, false);
}
