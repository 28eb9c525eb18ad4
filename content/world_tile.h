// The world tile record: one object of the loaded map, with its lazily allocated frame sets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "content/kinds.h"

// Direction codes held in worldFTileActualDirection: they select the frame set drawn and stepped.
constexpr int32_t kDirectionUp = 26;
constexpr int32_t kDirectionDown = 27;
constexpr int32_t kDirectionLeft = 28;
constexpr int32_t kDirectionRight = 29;
constexpr int32_t kDirectionDefault = 31;  // standing

// Frames of one set are numbered 1..kMaxAnimFrames; entry 0 of every frame array is never used.
constexpr int32_t kMaxAnimFrames = 32;
constexpr int32_t kFrameSlots = kMaxAnimFrames + 1;

// Slots of a player's inventory; slots 0..126 are the ones the actions use.
constexpr int32_t kInventorySlots = 128;

// The five frame sets of an animated tile: per set the sprite, the quad sprite made from it and the
// zoomed width and height in screen pixels of each frame. Only animated tiles carry one.
struct TileFrameSets {
  int32_t worldFTileAnimSprite[kFrameSlots] = {};   // DEFAULT set: sprite of each frame
  int32_t worldFTileAnimSpriteR[kFrameSlots] = {};  // RIGHT set: sprite of each frame
  int32_t worldFTileAnimSpriteL[kFrameSlots] = {};  // LEFT set
  int32_t worldFTileAnimSpriteU[kFrameSlots] = {};  // UP set
  int32_t worldFTileAnimSpriteD[kFrameSlots] = {};  // DOWN set
  int32_t worldFTileAnimFrame[kFrameSlots] = {};    // DEFAULT set: quad sprite of each frame
  int32_t worldFTileAnimFrameR[kFrameSlots] = {};   // RIGHT set: quad sprite of each frame
  int32_t worldFTileAnimFrameL[kFrameSlots] = {};   // LEFT set
  int32_t worldFTileAnimFrameU[kFrameSlots] = {};   // UP set
  int32_t worldFTileAnimFrameD[kFrameSlots] = {};   // DOWN set
  int32_t worldFTileAnimWidthR[kFrameSlots] = {};   // RIGHT set: zoomed width of each frame
  int32_t worldFTileAnimHeightR[kFrameSlots] = {};  // RIGHT set: zoomed height
  int32_t worldFTileAnimWidthL[kFrameSlots] = {};   // LEFT set: width
  int32_t worldFTileAnimHeightL[kFrameSlots] = {};  // LEFT set: height
  int32_t worldFTileAnimWidthU[kFrameSlots] = {};   // UP set: width
  int32_t worldFTileAnimHeightU[kFrameSlots] = {};  // UP set: height
  int32_t worldFTileAnimWidthD[kFrameSlots] = {};   // DOWN set: width
  int32_t worldFTileAnimHeightD[kFrameSlots] = {};  // DOWN set: height
  int32_t worldFTileAnimHeight[kFrameSlots] = {};   // DEFAULT set: height (declared before width)
  int32_t worldFTileAnimWidth[kFrameSlots] = {};    // DEFAULT set: width
};

// One object of the map. Every number starts at 0 and every text empty; steps that set a field are
// named beside it. The in-memory order is chosen for the per-frame loops, not the declared order of
// the engine's record: the first cache line holds every field the collision step reads of a listed
// tile and the fields each tile's pass tests first; the second line the timers and settings the
// pass and the draw step test for every tile; then the remaining numbers, the 8-bit fields packed
// together, and last the texts and the lazily allocated tables (see tileFrameSets, tileInventory).
// Records start on a cache line, so the hot fields of one record never straddle two lines.
inline constexpr size_t kTileRecordAlignment = 64;
struct alignas(kTileRecordAlignment) WorldTile {
  // ---- Line 1: position, size, movement and the flags the collision step and the pass test ----
  float worldFTileMapX = 0.0f;  // screen position of the top-left corner, pixels
  float worldFTileMapY = 0.0f;
  float worldFTileWidth = 0.0f;  // current display size, screen pixels
  float worldFTileHeight = 0.0f;
  float worldFTileMoveH = 0.0f;  // direction of movement per step, usually -1, 0, +1
  float worldFTileMoveV = 0.0f;
  float worldFTileVELOH = 0.0f;            // horizontal speed
  float worldFTileVELOV = 0.0f;            // vertical speed
  float worldFTileVELO = 0.0f;             // speed
  int8_t worldFTileIsActive = 0;           // 1 = updated and drawn; 0 = dormant; 255 (-1) = flicker
  int8_t worldFTileCollision = 0;          // 1 = entered in collisionList at map load
  int8_t worldFTileMoveHAllowed = 0;       // 1 = horizontal movement allowed; 1 after a definition
  int8_t worldFTileMoveVAllowed = 0;       // 1 = vertical movement allowed
  TileKind worldFTileKind = kKindOther;    // code of worldFTileIDString, set with it
  int8_t worldFTileInView = 0;             // 1 when on screen at the last on-screen test
  int8_t worldFTileOnScreen = 0;           // 1 when the rectangle meets the screen this frame
  int8_t worldFTileIsAnim = 0;             // 1 = drawn from frame sets, 0 = from the still image
  int8_t worldFTileGfxLoaded = 0;          // 1 while the graphics are loaded; drawn only then
  int8_t noStream = 0;                     // 1 = streaming neither loads nor releases graphics
  int8_t worldFTileIsGUI = 0;              // 1 = screen element the world scrolling leaves alone
  int8_t worldFTileKillOutOfScreen = 0;    // 1 = deactivated when it leaves the screen
  float worldFTileExpansionValueH = 0.0f;  // growth per step, horizontal
  float worldFTileExpansionValueV = 0.0f;  // growth per step, vertical
  float worldFTileFadeIn = 0.0f;           // alpha subtracted while fading in
  float worldFTileFlire = 0.0f;            // flicker setting (integer as float)

  // ---- Line 2: what the pass, the streaming step and the draw step test for every tile ----
  int32_t worldFTileTouchMove = 0;          // touch-move setting
  int32_t worldFTileGoBack = 0;             // non-zero: returns to its start position
  int32_t worldFTileLifeTime = 0;           // life time
  int32_t worldFTileFollowObject = 0;       // follow setting
  int32_t worldFTilePlayerID = 0;           // player number steering the tile; 0 = not a player
  int32_t worldFTileActualDirection = 0;    // direction code of the set drawn (kDirection*)
  int32_t worldFTileLastSeen = 0;           // tick when loaded or last on screen
  int32_t worldFTileStreamKeepMS = 0;       // ms graphics stay after last seen: width x height
  int32_t worldFTileTouchTransparency = 0;  // alpha taken on touch
  int32_t worldFTileTouchRotate = 0;        // rotation taken on touch
  float worldFTileRotate = 0.0f;            // rotation step per frame
  float worldFTileTransparency = 0.0f;      // current alpha 0..255
  float worldFTileFadeOut = 0.0f;           // alpha subtracted while fading out
  int32_t worldFTileQuadSprite = 0;  // quad sprite of the still image, zoomed to the display size
  int8_t hasWeapon = 0;              // 1 while useWeapon is not empty (setTileWeapon keeps it)

  // ---- The other numbers ----
  int32_t worldFTileTimerMS = 0;        // timer period, ms; read once the life time runs
  int32_t worldFTileTimerStart = 0;     // tick when the timer started (set with TimerMS)
  int32_t worldFTileSprite = 0;         // sprite of the still image while loaded
  int32_t worldFTileRandomRotate = 0;   // range of the random rotation
  float worldFTileSourceWidth = 0.0f;   // pixel width of the still image file
  float worldFTileSourceHeight = 0.0f;  // pixel height of the still image file
  float worldFTileScaleX = 0.0f;        // worldFTileWidth / worldFTileSourceWidth
  float worldFTileScaleY = 0.0f;        // worldFTileHeight / worldFTileSourceHeight
  float worldFTileBaseWidth = 0.0f;     // size after load and screen scaling; effects return to it
  float worldFTileBaseHeight = 0.0f;
  int32_t worldFTileAnimCount = 0;         // DEFAULT set: frames loaded
  int32_t worldFTileAnimCountR = 0;        // RIGHT set: frames loaded
  int32_t worldFTileAnimPosR = 0;          // current frame of the RIGHT set; 1 after a set load
  int32_t worldFTileAnimPosL = 0;          // LEFT set
  int32_t worldFTileAnimPosU = 0;          // UP set
  int32_t worldFTileAnimPosD = 0;          // DOWN set
  int32_t worldFTileAnimPos = 0;           // DEFAULT set
  int32_t worldFTileAnimCountL = 0;        // LEFT set: frames loaded
  int32_t worldFTileAnimCountU = 0;        // UP set: frames loaded
  int32_t worldFTileAnimCountD = 0;        // DOWN set: frames loaded
  int32_t worldFTileAnimFrames = 0;        // frames to try per set: MAXANIMFRAMES within 0..32
  int32_t worldFTileAnimTick = 0;          // tick of the last frame step; set at set load
  int32_t animTimer = 0;                   // ms between two frame steps
  int32_t worldFTileFollowObjectID = 0;    // tile number being followed
  int32_t worldFTileTransparencyBase = 0;  // alpha as defined, restored by touch effects
  float worldFTileStartX = 0.0f;           // position after load and scaling; return target
  float worldFTileStartY = 0.0f;
  float worldFTileAngle = 0.0f;       // current rotation angle
  float worldFTilePlayerMOVE = 0.0f;  // player movement restriction (integer as float)
  int32_t worldFTileWeight = 0;       // weight for pushing
  float worldFTileFadeInStep = 0.0f;  // fade-in step
  float worldFTileSpawnWidth = 0.0f;  // size after load and scaling; given to spawned copies
  float worldFTileSpawnHeight = 0.0f;
  int32_t hp = 0;                              // current hit points
  int32_t hpMax = 0;                           // hit points as defined; score on a kill; HP bar
  int32_t worldFTileRandomActivateWeapon = 0;  // random range of the weapon trigger
  int32_t worldFTileRandomMove = 0;            // random wander setting
  int32_t worldFTileScore = 0;                 // points of a player
  int32_t worldFTileIsMirror = 0;              // 0 = no mirror; else alpha of the reflection
  int32_t worldFTileSoundID = 0;               // sound number of the own sound; stays 0
  int32_t worldFTileSoundDuration = 0;         // sound duration, ms
  int32_t worldFTileSoundStart = 0;            // tick when the sound last started
  int32_t worldFTileRandomSound = 0;           // random range of the own sound
  int32_t weaponPower = 0;                     // damage dealt by this tile

  // ---- The other 8-bit fields ----
  int8_t worldFTileRandomRotateOn = 0;  // 1 after the RandomRotate key; then 1 when turned
  int8_t worldFStretch = 0;             // 1 = still image drawn as full-screen background
  int8_t worldFTileUseKeyboard = 0;     // player input devices allowed
  int8_t worldFTileUseJoyStick = 0;
  int8_t worldFTileIsHWMousePointer = 0;   // follows the mouse
  int8_t worldFTileTransport = 0;          // 1 = moving walkway
  int8_t worldFTileShowHP = 0;             // 1 = HP bar shown
  int8_t worldFTileSoundReady = 0;         // 1 = own sound loaded (no step sets it to 1)
  int8_t worldFTileSoundPlayOnAction = 0;  // play the own sound on its action
  int8_t worldFTileSoundVolume = 0;        // volume 0..100
  int8_t worldFTileFireState = 0;          // fire input state of a player tile; 2 = fire
  int8_t worldFTileAILevel = 0;            // enemy reaction level
  int8_t worldFTileMovesBoth = 0;          // 1 when MoveH and MoveV were both non-zero at load

  // ---- Texts and tables ----
  std::string useWeapon;             // kind name of the tile spawned as weapon; set through
                                     //   setTileWeapon, which keeps hasWeapon with it
  std::string postEFFECT;            // blend factors "SRCxDST" for drawing
  std::string worldFTileObjectFile;  // still image path GFX + name + GFXCODEC; set while empty
  std::string worldFTileName;        // kind name from the map segment; names definition and image
  std::string animContainer;         // folder name of the frame sets
  std::string worldFTileFollow;      // kind name of the tile to follow
  std::string worldFTileIDString;    // the kind, such as "DEFAULTZOMBIE" or "NOGO"
  std::string worldFTileMirrorAt;    // "LEFT", "RIGHT", "TOP", "DOWN" or "FLOOR"
  std::string worldFTileSoundFile;   // name of the own sound; shown only

  // The five frame sets; empty for a tile that never loaded frames, else exactly one entry.
  std::vector<TileFrameSets> frameSets;
  // The carried items, slots 0..126 used; empty until the first item is stored (tileInventory).
  std::vector<std::string> worldFTileInventory;
};

// Sets useWeapon to `kind` and hasWeapon to whether it is non-empty. The object pass tests only
// hasWeapon, which lies in the record's first cache lines, for every tile; so every write of
// useWeapon goes through here.
inline void setTileWeapon(WorldTile& tile, const std::string& kind) {
  tile.useWeapon = kind;
  tile.hasWeapon = kind.empty() ? 0 : 1;
}

// The frame sets of a tile, allocated (all zero) on first use. Call before writing frame arrays.
TileFrameSets& tileFrameSets(WorldTile& tile);

// The frame sets of a tile, or nullptr when it never had any (every entry then reads as 0).
const TileFrameSets* findTileFrameSets(const WorldTile& tile);

// The inventory of a tile with its kInventorySlots slots, allocated (all empty) on first use.
std::vector<std::string>& tileInventory(WorldTile& tile);

// Resizes the world tile array (engine.tiles) to `count` records: records below `count` keep their
// contents, records from `count` on are dropped, new records start zero-filled.
void resizeTileArray(int32_t count);

// Resets every record of the world tile array to a zero-filled one, keeping the array's size. The
// map loader calls it after the old map's graphics are released and before the new map is read.
void clearTileArray();
