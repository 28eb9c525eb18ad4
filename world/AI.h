// The enemy reaction to an obstacle: keep pushing, or turn back the way the tile came.
#pragma once

#include <cstdint>

// Tile a ran into obstacle b (b is not looked at): reverseDirection for a unless a's
// worldFTileAILevel is 1, the level that never reacts (every other level, 0 included, turns
// back). Called by the insect, basket and zombie actions.
void aiOnObstacle(int32_t a, int32_t b);

// Turns a tile loaded moving on both axes (worldFTileMovesBoth) to the opposite of the direction it
// faces: the direction code flips and the movement runs along that axis only. Speeds are left
// alone; a standing tile (or any other code) does not turn. Called only by aiOnObstacle.
void reverseDirection(int32_t tile);
