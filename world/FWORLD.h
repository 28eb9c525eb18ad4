// The world draw step, the screen texts and the screen effects of a frame.
#pragma once

#include <cstdint>
#include <string>

// ---- World draw step (world/draw_world.cpp) ----

// Draws every active tile with loaded graphics in tile order inside the open quad batch, then the
// picture-in-picture copy, counts the frame and adapts multitaskDelay, runs the mirror pass, the
// screen texts and the screen effects. Called by runFrame between beginBatch and endBatch.
void drawWorld();

// Draws animated tile `tile` from the frame set its worldFTileActualDirection selects, at its
// rounded map position; an unknown direction code draws nothing. Called by drawWorld.
void drawAnimatedTile(int32_t tile);

// Adds one frame to frameCounter and, at every one-second mark, lowers multitaskDelay by 1 while
// fewer than 50 frames were drawn in that second. Called by drawWorld after the tiles.
void countFrame();

// ---- Screen texts (world/screen_texts.cpp) ----

// The engine's own texts, before upper-casing: the title's blinking line, the pause text and the
// label of the score line (followed by the score's digits and "|").
inline constexpr const char* kPressStartText = " press start|";
inline constexpr const char* kPauseText = " game paused|";
inline constexpr const char* kScoreLabel = " score:";

// The credit line: a blank and a pen reset first, the VERSION text last.
std::string creditLine();

// Draws the texts of map `mapNumber` with the bitmap font inside the open quad batch: the blinking
// press-start line and the credit line on the title (1000), the lines of the "copyright" file in
// engineBasePath on the text screens (1001..1003, read on every call), the score line (and the
// credit line in full screen) on any other map, and the pause text last while paused. Each call on
// the title screen advances titleBlinkCounter.
void drawScreenTexts(int32_t mapNumber);

// ---- Screen effects (world/screen_effects.cpp) ----

// Grabs the screen from (1, 1) into effectSprite/effectQuad (freeing the previous pair) and draws
// it back over itself: a filtered (5, 6) pass when APPSMOOTH is non-zero, then an additive (2, 5)
// pass when BLOOM is non-zero; filtering is off afterwards. Called by drawWorld when APPSMOOTH is
// above 0 or BLOOM is non-zero.
void applyScreenEffects();

// Grabs the screen from (0, 0), 0.9 of its width and of its height less letterboxOffsetY, into
// pipSprite (freeing the previous pair), makes magenta transparent and makes pipQuad a quarter of
// the grab's size; pipQuad stays 0 when the grab fails. Called by drawWorld when PIP is non-zero.
void drawPictureInPicture();
