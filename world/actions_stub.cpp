// Placeholder actions and game-flow steps: empty until the game rules land.
#include "world/ACTIONS.h"
#include "world/thegame.h"

// These empty bodies leave a tile's movement permissions as the collision step cleared them, so it
// stays blocked. The other action files define the same action signatures; a program can link only
// one set.
void bulletTouches(int32_t, int32_t) {}
void insectTouches(int32_t, int32_t) {}
void basketTouches(int32_t, int32_t) {}
void flameTouches(int32_t, int32_t) {}
void zombieTouches(int32_t, int32_t) {}
void lichTouches(int32_t, int32_t) {}
void sparkTouches(int32_t, int32_t) {}
void playerTouches(int32_t, int32_t) {}
void pushHorizontal(int32_t, int32_t) {}
void pushVertical(int32_t, int32_t) {}
void transportTouches(int32_t, int32_t) {}
void advanceScreens() {}
void checkStartButton(int32_t) {}
