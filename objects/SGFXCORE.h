// The object engine: object pass, movement, collision, dispatch, effects and spawning.
//
// Every operation works on tiles by tile number in engine.tiles (0..tileCount) and on EngineState;
// none of them reports anything. Float fields are compared with 0 exactly; every float-to-integer
// conversion rounds to the nearest integer, halves to even (roundToInt).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// ---- Values of worldFTileIsActive ----
constexpr int8_t kTileInactive = 0;  // dormant: free for spawning
constexpr int8_t kTileActive = 1;
// Active but hidden by flicker for this frame (255 in the 8-bit field): counts as active for every
// non-zero test, is not drawn, is skipped as a touched tile and is not free for spawning.
constexpr int8_t kTileFlickerHidden = static_cast<int8_t>(255);

// ---- Values of worldFTileFireState ----
constexpr int8_t kFireStateNone = 0;
constexpr int8_t kFireStateFire = 2;  // the spawn step fires a player's weapon only at this value
constexpr int8_t kFireStateJoystickIdle = static_cast<int8_t>(255);  // joystick read, no button
constexpr int32_t kJoystickButtonCount = 10;                         // buttons 1..10 are read

// ---- Object update pass (objects/object_pass.cpp) ----

// The update step's tile loop, run between beginCollisionFrame and endCollisionFrame: for each
// tile number 0..tileCount (within the array) in ascending order, its object pass, its streaming
// step and the mark that takes its moves into the collision grid.
void passAllTiles();

// One tile's pass: life time, attract timer, kill-out-of-screen, updateTile, the start button (for
// an active tile) and last the on-screen test. Called by the update step for every tile number
// 0..tileCount in ascending order, never while paused.
void objectPass(int32_t tile);

// Runs, each under its own condition as the fields stand when it is reached: growth, push slowdown,
// weapon spawning, fade-in, return to start, collisions; then, for a tile found on screen by its
// previous on-screen test: following, default animation, rotation, player control, movement; last
// the flicker step. Called only by objectPass.
void updateTile(int32_t tile);

// Sets worldFTileInView and worldFTileOnScreen to 1 (and worldFTileLastSeen to the tick count) when
// the tile's rectangle reaches the screen, edges included; else both flags to 0.
void updateOnScreen(int32_t tile);

// Keeps the focus tile inside the screen's middle band: scrolls the world on an axis whose top-left
// coordinate lies beyond 0.2 or 0.8 of the screen's size. Called before the tile loop while
// DYNAMICSCROLL is non-zero, with playerTileIndex.
void dynamicScroll(int32_t focus);

// Moves every non-GUI tile but the focus back by the focus tile's horizontal (vertical) step, when
// that axis is allowed and moving, and the focus tile itself always. Called by dynamicScroll.
void scrollWorldH(int32_t focus);
void scrollWorldV(int32_t focus);

// ---- Movement and player control (objects/movement.cpp, objects/player_control.cpp) ----

// One movement step: random wandering for a non-player tile (five tries, the first draw of 0 turns
// the tile and ends the step), then the axis steps: vertical first for other tiles, horizontal
// first for players. Called for an on-screen tile with a non-zero worldFTileVELO.
void moveTile(int32_t tile);

// Adds direction x speed x permission flag of one axis to the position, then steps that axis's
// animation (even when blocked). Called by moveTile.
void stepH(int32_t tile);
void stepV(int32_t tile);

// Lowers the speed of each moving axis of a pushed tile by 0.1 and clears the axis speed and
// worldFTileVELO once that speed has gone below 0. Called while worldFTileTouchMove is non-zero.
void slowDownPushed(int32_t tile);

// Points the directions toward worldFTileStartX/Y; an axis within 2 pixels of its start stops.
void returnToStart(int32_t tile);

// Steers `follower` toward its chosen target, choosing first the lowest-numbered active, on-screen
// tile whose kind is `kind` when it has none (a stored target below 1 counts as none).
void followTarget(const std::string& kind, int32_t follower);

// Points each moving axis of `follower` at the target's top-left corner, then multiplies both
// directions by the follower's worldFTileFollowObject. Called by followTarget.
void steerToward(int32_t target, int32_t follower);

// Reads the player's input devices into its directions and fire state: keyboard, then joystick when
// allowed and present (else the keyboard again), then the mouse pass. Sets inputDevice.
void controlPlayer(int32_t tile);

// Runs readKeyboard or readJoystick by inputDevice. Called by controlPlayer.
void readInputDevice(int32_t tile);

// Directions and fire state from the held keys (arrows, Space), only for a tile whose activity is
// exactly 1; an inactive tile stands and does not fire.
void readKeyboard(int32_t tile);

// Directions from the joystick axes and the fire state from the highest pressed button 1..10.
void readJoystick(int32_t tile);

// Applies the movement restriction worldFTilePlayerMOVE (1 horizontal only ... 6 down only).
void limitPlayerMove(int32_t tile);

// ---- Collision detection (objects/collision.cpp) ----

// Tests moving tile `a`'s next rectangle against the next rectangles of the tiles in collisionList
// (entries 0..collisionLast), skipping `a` itself and tiles not exactly active or without
// collision; blocks a's axes and dispatches each touching pair once, in list order. Called for a
// tile whose worldFTileCollision and worldFTileVELO are both non-zero.
void checkCollisions(int32_t a);

// The four strict rectangle tests of one pair in integer pixels; each that holds blocks its axis of
// `a` (when `a` moves on it) and marks the pair touching; a touching pair goes to dispatchContact.
void testContact(int32_t x1, int32_t y1, int32_t w1, int32_t h1, int32_t x2, int32_t y2, int32_t w2,
                 int32_t h2, int32_t a, int32_t b);

// ---- Collision search (objects/broad_phase.cpp) ----
//
// checkCollisions finds the touching entries either through a grid over the listed tiles' next
// rectangles or by the plain walk of the whole list; both dispatch the same pairs in the same
// order. The grid is brought up to date with every listed tile when a frame's tile loop begins;
// inside the loop it sees only the writes marked with markTileMoved, so every step that changes a
// listed tile's position, size, direction, speed or permission flags during the loop marks that
// tile before the next collision test can look at it.

enum class CollisionSearch : int8_t {
  kBroadPhase,  // the grid (the default)
  kBruteForce,  // every entry of the list, the reference
  kChecked,     // the reference walk, stopping the program where the grid would differ
};

// Chooses how checkCollisions searches; kChecked is the default in a build configured with
// QUORVEL_CHECK_COLLISIONS. The choice lasts for the run.
void setCollisionSearch(CollisionSearch search);
CollisionSearch collisionSearch();

// Brackets the tile loop of one frame: beginCollisionFrame compares every listed tile with the
// grid (one comparison for an unchanged tile) and rebuilds it when the list or the tile array
// changed; until endCollisionFrame, only marked writes reach the grid. A collision test outside
// the bracket compares every listed tile first.
void beginCollisionFrame();
void endCollisionFrame();

namespace collision_grid {
// Per tile number, the first collisionList index the grid files the tile under, or -1 for a tile
// it does not file; empty before the first grid. Kept by the grid; markTileMoved reads it.
extern std::vector<int32_t> firstListIndex;
// markTileMoved for a tile the table lists, from its first list index.
void markListedTile(int32_t first);
}  // namespace collision_grid

// Takes the current position, size, directions, speeds and permission flags of `tile` into the
// grid, when it is listed. Called after each write of those fields inside the tile loop: the end
// of a tile's own pass, each dispatched contact (for both tiles), each spawn. The test whether
// the tile is listed is inline: the tile loop marks every tile, and most are not listed.
inline void markTileMoved(int32_t tile) {
  const std::vector<int32_t>& first = collision_grid::firstListIndex;
  if (static_cast<uint32_t>(tile) < first.size() && first[static_cast<uint32_t>(tile)] >= 0) {
    collision_grid::markListedTile(first[static_cast<uint32_t>(tile)]);
  }
}

// The grid's search for mover `a` and the plain walk, each dispatching through testContact.
// Called by checkCollisions by the chosen search.
void searchBroadPhase(int32_t a);
void searchAllEntries(int32_t a);

// How many places the grid files its entries under now (cells and the list tested for every
// mover), 0 before it is built: an entry counts once per cell it covers. For tests and tools.
int64_t collisionGridFilings();

// One dispatched pair (mover, touched tile), as testContact hands it on.
struct ContactPair {
  int32_t a, b;
  bool operator==(const ContactPair&) const = default;
};

// While `sink` is not null, every pair testContact dispatches is appended to it (for tests and
// tools that compare runs); nullptr stops the recording.
void recordContacts(std::vector<ContactPair>* sink);

// ---- Contact dispatch (objects/dispatch.cpp) ----

// For moving tile `a` touching `b`: pushes, transport, touch transparency, touch spin, then the one
// action of a's kind (or the player action, or a random bounce). Called only by testContact.
void dispatchContact(int32_t a, int32_t b);

// ---- Animation and visual effects (objects/animation.cpp, objects/effects.cpp,
// ---- objects/mirrors.cpp) ----

// Advances the DEFAULT frame set when more than animTimer ms passed since the last step (animTimer
// 0 never fires) and takes the new frame's size as the display size.
void stepDefaultAnim(int32_t tile);

// Under the same timer: by the rounded vertical (horizontal) direction, selects and advances the
// DOWN or UP (RIGHT or LEFT) set and takes its frame size; the base size grows to the largest size.
void stepVerticalAnim(int32_t tile);
void stepHorizontalAnim(int32_t tile);

// Grows the display size by the expansion values; a size at or below 0 jumps back to the base
// size. Zooms the still image's quad sprite while the graphics are loaded.
void expandTile(int32_t tile);

// Sets the display size back to the base size. Called by the bullet action.
void resetTileSize(int32_t tile);

// Adds worldFTileFadeInStep to a positive fade-in amount, clears one at or below 0.
void stepFadeIn(int32_t tile);

// With a non-zero worldFTileFlire: hides the tile for this frame (activity 255) when a draw from
// 0..worldFTileFlire gives 0, else makes it active (1).
void flickerTile(int32_t tile);

// Turns the still image's quad sprite to `angle` about its centre (corners from `width`, `height`),
// unless the graphics are not loaded or the random-rotation draw is not 0, and adds
// worldFTileRotate to worldFTileAngle. Called with the tile's own size and angle as they stand
// before the call.
void rotateTile(int32_t tile, float width, float height, float angle);

// The mirror routines: grab a strip of the finished screen next to (LEFT, RIGHT, TOP, DOWN) or
// under (FLOOR) mirror tile `tile` into mirrorSprite/mirrorQuad, replacing the previous pair,
// squeeze it into the tile's rectangle and display it with alpha worldFTileIsMirror. Called by the
// mirror pass.
void mirrorLeft(int32_t tile);
void mirrorRight(int32_t tile);
void mirrorTop(int32_t tile);
void mirrorDown(int32_t tile);
void mirrorFloor(int32_t tile);

// Sets blendSrc and blendDst from a "SRCxDST" text (8 bits each); a text without a lower-case x or
// with an empty side gives (0, 0). Called by the draw pass with a tile's postEFFECT.
void parsePostEffect(const std::string& text);

// Lets touch effects wear off after the tile's turn in the draw pass: restores the loaded alpha and
// runs a touch spin down by 0.05. Called for every tile, drawn or not.
void afterDraw(int32_t tile);

// ---- Spawning and life time (objects/spawning.cpp, objects/life_time.cpp) ----

// Activates the first dormant tile whose kind is spawner `spawner`'s useWeapon and places it at
// (x, y); a player spawns only while its fire state is 2. At most one tile per call.
void spawnWeapon(int32_t spawner, float x, float y);

// When the spawner's placement draw gives 0: re-reads tile `tile`'s definition and places it by its
// kind (bullets at the spawner's facing edge, moving that way; leaves with random speed, direction
// and spin). Otherwise the tile stays active where it lay. Called by spawnWeapon.
void placeSpawned(int32_t tile, float x, float y, int32_t spawner);

// Counts a tile's life time down one step per timer period (the next step two periods later) and
// deactivates it at the last step; a dying "WANZE" leaves burned remains.
void stepLifeTime(int32_t tile);

// Deactivates an active tile with worldFTileKillOutOfScreen that its last on-screen test found off
// screen.
void killOutOfScreen(int32_t tile);
