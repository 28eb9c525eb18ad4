// Graphics streaming: tile graphics loaded as tiles come on screen, freed after the keep time.
#pragma once

#include <cstdint>

// The streaming step for tile `tile`, run by the update step right after the tile's object pass:
// loads its still image or its frame sets while worldFTileInView is 1, releases the still image
// after the keep time while it is 0. A tile with noStream is left alone.
void streamTile(int32_t tile);

// Loads the still image, its quad sprite zoomed to the display size, and re-measures the tile;
// only while worldFTileGfxLoaded is 0. Sets streamLastLoad to 1 on success.
void loadStillGraphics(int32_t tile);

// Loads the five frame sets (LEFT, RIGHT, UP, DOWN, DEFAULT), turns the tile to the UP direction
// and marks it loaded; only while worldFTileGfxLoaded is 0.
void loadFrameSets(int32_t tile);

// Frees the still image once the tile has been off screen longer than worldFTileStreamKeepMS and
// marks it unloaded (frame sets stay until they are reloaded); only while worldFTileGfxLoaded is 1.
void releaseStillGraphics(int32_t tile);
