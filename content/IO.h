// Content loading: tile records and definitions, map segments and switch, sprites, scaling.
#pragma once

#include <cstdint>
#include <string>

#include "content/world_tile.h"

// ---- Tile definitions (content/tile_definition.cpp) ----

// Reads the definition file GFX + name + ".dll" into tile `tile` (which must exist in the array):
// resets the animation flag and the movement permissions, sets the still-image path only while it
// is empty, sets worldFTileName, applies every known key/value pair in file order and, for an
// animated tile, sets the UP direction. A file that cannot be opened stops after the defaults.
void readTileDefinition(const std::string& name, int32_t tile);

// ---- Map segments and the map switch (content/map_segments.cpp, content/map_switch.cpp) ----

// Segment files of a map folder are named "0" .. "24".
constexpr int32_t kMapSegmentCount = 25;

// Makes nextMap the current map: loads its level sound, loads its tiles, restores the configured
// frame delay, plays the level sound (or writes one warning when it is missing) and notes the tick
// of the switch. Called by the main loop when nextMap differs from currentMap.
void switchMap();

// Replaces levelSound with the level sound of map `map` (SOUNDPATH + "#L" + map + SOUNDCODEC);
// levelSound is -1 when it cannot be loaded.
void loadLevelSound(int32_t map);

// The `loop` values of playLevelSound.
constexpr int32_t kPlayOnce = 0;
constexpr int32_t kPlayLooped = 1;

// Plays `sound` once (kPlayOnce) or looped (kPlayLooped).
void playLevelSound(int32_t sound, int32_t loop);

// Releases the old map's graphics, clears the tile array and reads the segment files of the folder
// SIMCORE + name into it; sets tileCount, the collision and mirror lists and mapMissing. Within the
// load each distinct definition file is read once and each still image measured once (see
// content/map_load_cache.h); the tiles come out as if each had read its own files.
void loadMap(const std::string& name);

// Reads one segment file into the tiles from number tileCount on, calling handleGlobalInput for
// every record-level line; a file that cannot be opened adds nothing. Called by loadMap.
void readMapSegment(const std::string& path);

// Appends one tile of kind `name` at design position (x, y) with design size (width, height) as
// tile number tileCount, then grows the array so that one spare record follows it.
void loadMapTile(const std::string& name, float x, float y, float width, float height);

// Frees every frame, still sprite and quad sprite of tiles 0..lastTile and marks them unloaded;
// empties the collision and mirror lists.
void releaseMapGraphics(int32_t lastTile);

// The collision and mirror lists hold their entries followed by one spare entry, so an empty list
// has size 1 whatever collisionLast says (0 both for no entry and for one).

// Empties both lists: collisionLast and mirrorCount 0, each list only its spare entry.
void clearTileLists();

// Stores `tile` at index collisionLast and counts collisionLast up, keeping the spare entry. While
// a map loads, collisionLast counts the entries.
void addToCollisionList(int32_t tile);

// Turns collisionLast from the number of entries into the index of the last one (0 stays 0).
// Called by loadMap once every segment has been read.
void endCollisionList();

// ---- Sprite sets and animation containers (content/sprite_sets.cpp) ----

// The five frame sets of an animated tile.
enum FrameSetId : int32_t { kSetLeft, kSetRight, kSetUp, kSetDown, kSetDefault, kFrameSetCount };

// The set folder of each set ("\LEFT\" ...).
extern const char* const kFrameSetFolders[kFrameSetCount];

// The arrays and counters of one set of tile `tile`'s record, for code that works on any set.
struct FrameSetView {
  int32_t* sprites;  // kFrameSlots entries; all four arrays nullptr while the tile has no sets
  int32_t* quads;
  int32_t* widths;
  int32_t* heights;
  int32_t* framesLoaded;
  int32_t* currentFrame;
};
// The view of a set; the tile's frame sets are allocated (all empty) on first use.
FrameSetView frameSetView(WorldTile& tile, FrameSetId set);
// The same without allocating: the arrays are nullptr when the tile never had frame sets.
FrameSetView findFrameSetView(WorldTile& tile, FrameSetId set);

// The set that direction code `direction` draws and steps (31 the DEFAULT set); false for any other
// code, which names no set.
bool frameSetOfDirection(int32_t direction, FrameSetId* set);

// Loads frames 1..worldFTileAnimFrames of one set from ANIMSYSTEM + animContainer + set folder + n
// + GFXCODEC, freeing each frame's old handles first, zooming each to its screen size; the set ends
// at the first frame that does not load; the current frame becomes 1. The frame count is the
// definition reader's, which keeps it within 0..kMaxAnimFrames.
void loadFrameSet(int32_t tile, FrameSetId set);

// Reads the size of the tile's still image from the file header and sets the source size and the
// tile's own scale factors; changes nothing when the image cannot be read.
void measureStillImage(int32_t tile);

// ---- Screen aspect and scaling (content/scaling.cpp) ----

// True when the design aspect written with two decimals is one of the listed ones ("1.33" ...).
bool isListedAspect(float aspect);

// Computes scalerX, scalerY, sourceAspect, screenAspect (and letterboxOffsetY when the aspects
// differ), then scales tile `tile`'s position (rounded up), size (rounded up) and speeds, and
// copies the scaled size into the base and spawn sizes. Called once per tile by the map loader.
void scaleTileToScreen(int32_t tile);
