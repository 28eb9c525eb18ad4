// The actions by object kind, and the hit, kill, stage exit and media release steps they share.
//
// Every action works on tiles by tile number in engine.tiles and reports nothing. The collision
// step clears a's movement permissions before the dispatch runs an action: "a passes" below means
// the action sets both of a's permission flags back to 1; "a is blocked" means it leaves them
// alone. Kinds are compared exactly through worldFTileKind; a kind no action lists is an obstacle.
// A dormant weapon (bullet or spark) keeps flying and colliding but hurts nothing.
#pragma once

#include <cstdint>

// ---- Actions chosen by the kind of the moving tile a (world/actions_weapons.cpp,
// ---- world/actions_enemies.cpp, world/actions_player.cpp) ----

// A bullet: vanishes on "NOGO" and "SECUDOOR"; an active one hits a lich or zombie (which, if it
// survives, then emits sparks) and vanishes; passes everything else. A bullet left dormant takes
// its base size again.
void bulletTouches(int32_t a, int32_t b);
// An insect: passes players and the kinds it walks over, reverses on "NOGO", passes "FLAMME" and,
// while active, catches fire there (life time 5 of 1000 ms, emits sparks), is blocked by the rest;
// then aiOnObstacle.
void insectTouches(int32_t a, int32_t b);
// A basket: stops dead on "NOGO", passes the kinds it rolls over, is blocked by the rest; then
// aiOnObstacle.
void basketTouches(int32_t a, int32_t b);
// A flame: blocked by "NOGO", passes everything else.
void flameTouches(int32_t a, int32_t b);
// A zombie: on "NOGO" and on another zombie it asks aiOnObstacle and stays blocked (a burning
// zombie sets the other one burning); it passes everything else, the player included.
void zombieTouches(int32_t a, int32_t b);
// A lich ("LICH" and "LICHMINI"): passes the kinds it walks over, else reverses along the axis it
// faces (keeping its direction code); always passes a player.
void lichTouches(int32_t a, int32_t b);
// A spark: always passes; an active one hits a zombie.
void sparkTouches(int32_t a, int32_t b);
// The player's tile (any kind the dispatch does not list, with a non-zero worldFTilePlayerID):
// blocked by obstacles, passes scenery, picks up ID cards and pistols, opens security doors with
// a carried card, leaves the stage through "EXITSTAGE".
void playerTouches(int32_t a, int32_t b);

// ---- Actions chosen by what b offers (world/actions_movement.cpp) ----

// Pushing: when a is heavier than b, b takes a's vertical (horizontal) direction and axis speed.
void pushVertical(int32_t a, int32_t b);
void pushHorizontal(int32_t a, int32_t b);
// A moving walkway b forces a's movement along its axis and takes a's permission on the other one;
// the other axis's direction value is left as it was.
void transportTouches(int32_t a, int32_t b);

// ---- Steps the actions share ----

// Subtracts the attacker's weaponPower from the victim's hp unless the victim has no hit points
// (hp <= 0); a victim left below 1 dies: a zombie leaves one "BURNEDZOMBIE" where it fell and
// loses its media; every dead victim emits nothing more (its useWeapon is emptied), is
// deactivated, and awardKill runs.
// (world/actions_weapons.cpp)
void hitTile(int32_t attacker, int32_t victim);
// Adds the victim's hpMax to the score of the tile playerTileIndex, whoever dealt the blow, and
// plays the kill sound once when it is loaded. (world/actions_weapons.cpp)
void awardKill(int32_t attacker, int32_t victim);
// Requests the next level: map 0 leads to 1, map 1 to 2; any other map changes nothing.
// (world/actions_player.cpp)
void exitStage(int32_t mapNumber);
// Stops and frees the tile's own sound (worldFTileSoundReady 0), frees its still quad sprite and,
// for an animated tile, every frame's quad sprite and sprite of the five sets. The handle fields
// keep their (now invalid) numbers. (world/actions_media.cpp)
void releaseTileMedia(int32_t tile);
