// The frame driver: one frame of update, world draw, overlay, flip and sleep; the window drag.
#pragma once

// Foreground wait: milliseconds a frame sleeps while the game's window is not in the foreground.
constexpr int kBackgroundSleepMs = 25;
// Shortest sleep after every drawn frame, whatever multitaskDelay says.
constexpr int kMinFrameSleepMs = 1;

// Runs one frame of the loaded map: the update step, the world draw step inside one quad batch, the
// overlay, the flip, the sleep and, in windowed mode, the window drag. While the game's window is
// not in the foreground it only sleeps kBackgroundSleepMs. Called by the main loop once per pass.
void runFrame();

// The update step: unless gamePaused, the dynamic scroll for playerTileIndex (when DYNAMICSCROLL),
// then for each tile 0..tileCount its object pass followed by its streaming step.
void updateWorld();

// The window drag: while the left mouse button is down, moves gameWindow by the mouse movement
// since the last examination (windowX, windowY follow). Nothing when the mouse cannot be examined.
void dragWindow();
