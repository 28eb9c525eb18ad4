// Checks of the spawn pools: a kind that is spawned needs dormant tiles of it in the same map.
#include <map>
#include <set>

#include "tools/check/lib/context.h"

namespace check {

namespace {

// Kinds the game's rules make a tile spawn: the remains a kind leaves once per death, and what a
// kind emits once hit or touched.
struct RuleSpawn {
  const char* spawner;
  const char* spawned;
  bool oncePerSpawner;  // one spawned tile for each spawner of the map (a death's remains)
  bool needsShots;      // only happens when the map holds bullets
  const char* why;
};
constexpr RuleSpawn kRuleSpawns[] = {
    {"DEFAULTZOMBIE", "BURNEDZOMBIE", true, true, "a killed zombie leaves one"},
    {"DEFAULTZOMBIE", "FUNKE", false, true, "a shot zombie emits sparks"},
    {"LICH", "FUNKE", false, true, "a shot lich emits sparks"},
    {"LICHMINI", "FUNKE", false, true, "a shot lich emits sparks"},
    {"WANZE", "BURNKAKALAK", true, false, "an insect at the end of its life leaves one"},
    {"LAUBEMITTER", "LAUBBLATT", false, false, "a touched leaf emitter emits leaves"},
};
constexpr const char* kBulletKind = "DEFAULTBULLET";

struct MapCounts {
  std::map<std::string, int32_t> dormant;       // kind id -> dormant tiles
  std::map<std::string, int32_t> active;        // kind id -> tiles that start active
  std::map<std::string, const MapTile*> first;  // kind id -> first active tile of it
  bool hasBullets = false;
};

MapCounts countTiles(const Context& ctx, const std::vector<MapTile>& tiles) {
  MapCounts counts;
  for (const MapTile& t : tiles) {
    auto kind = ctx.kinds.find(t.name);
    if (kind == ctx.kinds.end() || !kind->second.hasDefinition) continue;
    const Kind& k = kind->second;
    if (k.idString == kBulletKind) counts.hasBullets = true;
    if (k.dormant) {
      ++counts.dormant[k.idString];
      continue;
    }
    // An insect without a life time never dies, so it leaves no remains.
    if (k.idString == "WANZE" && k.lifeTime <= 0) continue;
    ++counts.active[k.idString];
    counts.first.emplace(k.idString, &t);
  }
  return counts;
}

}  // namespace

void checkSpawnPools(Context* ctx) {
  std::set<std::string> redormantReported;  // definitions already reported
  for (const auto& [map, tiles] : ctx->maps) {
    const MapCounts counts = countTiles(*ctx, tiles);
    const std::string where = "map " + std::to_string(map);
    std::map<std::string, bool> reported;
    for (const MapTile& t : tiles) {
      auto kind = ctx->kinds.find(t.name);
      if (kind == ctx->kinds.end() || kind->second.useWeapon.empty()) continue;
      const std::string& weapon = kind->second.useWeapon;
      if (counts.dormant.count(weapon) || reported[weapon]) continue;
      reported[weapon] = true;
      ctx->error(t.file, t.line,
                 quoted(t.name) + " spawns " + quoted(weapon) + " (useWeapon in " +
                     kind->second.definitionFile + ":" +
                     std::to_string(kind->second.useWeaponLine) + "), but " + where +
                     " holds no dormant tile of kind " + quoted(weapon) + ": nothing is spawned");
    }
    // Spawning reads the definition again: a key that makes the tile dormant undoes the spawn.
    std::set<std::string> spawned;
    for (const MapTile& t : tiles) {
      auto kind = ctx->kinds.find(t.name);
      if (kind != ctx->kinds.end() && !kind->second.useWeapon.empty()) {
        spawned.insert(kind->second.useWeapon);
      }
    }
    for (const RuleSpawn& rule : kRuleSpawns) {
      if (counts.active.count(rule.spawner)) spawned.insert(rule.spawned);
    }
    for (const MapTile& t : tiles) {
      auto kind = ctx->kinds.find(t.name);
      if (kind == ctx->kinds.end() || !kind->second.dormant || kind->second.redormantLine == 0 ||
          !spawned.count(kind->second.idString) || !redormantReported.insert(t.name).second) {
        continue;
      }
      ctx->warning(kind->second.definitionFile, kind->second.redormantLine,
                   "spawning reads this definition again, so this key makes every spawned " +
                       quoted(t.name) +
                       " dormant again at once: leave it out (a tile without it starts dormant)");
    }
    for (const RuleSpawn& rule : kRuleSpawns) {
      auto spawners = counts.active.find(rule.spawner);
      if (spawners == counts.active.end() || (rule.needsShots && !counts.hasBullets)) continue;
      if (reported[rule.spawned]) continue;
      auto pool = counts.dormant.find(rule.spawned);
      const int32_t have = pool == counts.dormant.end() ? 0 : pool->second;
      const int32_t need = rule.oncePerSpawner ? spawners->second : 1;
      if (have >= need) continue;
      reported[rule.spawned] = true;
      const MapTile* at = counts.first.at(rule.spawner);
      ctx->warning(at->file, at->line,
                   std::string(rule.why) + " " + quoted(rule.spawned) + ", " + where + " holds " +
                       std::to_string(spawners->second) + " " + quoted(rule.spawner) + " but " +
                       std::to_string(have) + " dormant " + quoted(rule.spawned) +
                       (have == 0 ? ": none appears" : ": the last ones leave none"));
    }
  }
}

}  // namespace check
