// The weapon actions: bullet, spark and flame, and the hit and kill reward they lead to.
#include "core/basevars.h"
#include "objects/SGFXCORE.h"
#include "platform/sound.h"
#include "world/ACTIONS.h"
#include "world/action_rules.h"

using action_rules::kindIsOneOf;
using action_rules::letPass;
using action_rules::tileAt;

namespace {

// The kind a hit enemy emits from then on, and the remains a killed zombie leaves.
inline constexpr const char* kSparkKind = "FUNKE";
inline constexpr const char* kZombieRemains = "BURNEDZOMBIE";

}  // namespace

void bulletTouches(int32_t a, int32_t b) {
  // A bullet that has struck is dormant but still flies into its target's rectangle in the next
  // frames (dormant tiles keep their collision test); it must not strike again.
  if (tileAt(a).worldFTileIsActive == kTileInactive) return;
  if (kindIsOneOf(b, {kKindNogo, kKindSecuDoor})) {
    tileAt(a).worldFTileIsActive = kTileInactive;
  } else if (kindIsOneOf(b, {kKindLich, kKindLichMini, kKindDefaultZombie})) {
    hitTile(a, b);
    tileAt(a).worldFTileIsActive = kTileInactive;
    tileAt(b).useWeapon = kSparkKind;
  } else {
    letPass(a);
  }
  if (tileAt(a).worldFTileIsActive == kTileInactive) resetTileSize(a);
}

void sparkTouches(int32_t a, int32_t b) {
  letPass(a);
  if (tileAt(b).worldFTileKind == kKindDefaultZombie) hitTile(a, b);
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
    tileAt(victim).useWeapon = kZombieRemains;
    spawnWeapon(victim, tileAt(victim).worldFTileMapX, tileAt(victim).worldFTileMapY);
    // The remains are a one-off spawn: the dormant victim still runs the spawn step every frame
    // and would otherwise pull every free burned zombie of the map to this spot.
    tileAt(victim).useWeapon.clear();
    releaseTileMedia(victim);
  }
  tileAt(victim).worldFTileIsActive = kTileInactive;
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
