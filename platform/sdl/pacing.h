// Flip pacing on SDL: no more than 60 presented frames a second on any display.
//
// Everything in the game moves per frame, so the frame rate is the game's speed. Vertical sync
// gives 60 on the displays the content was made for; where the display is faster or gives no sync
// the flip waits out the rest of the frame, measured from the previous flip, so the engine's own
// sleep after each frame counts towards it. A frame that is already late goes out at once.
#pragma once

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <cstdio>

namespace platform::sdl {

using PaceClock = std::chrono::steady_clock;

struct FramePacer {
  bool enabled = true;        // off only for measurements of the bare draw path
  bool displayPaces = false;  // vertical sync on a display of at most 60 Hz: no wait of our own
  int32_t fastIntervals = 0;  // consecutive flips faster than the display should allow
  PaceClock::time_point due;  // earliest start of the next present; epoch before the first
  PaceClock::time_point lastPresent;
  FILE* flipLog = nullptr;  // one line per flip when the probe's variable names a file
};

// Sets the pacer up for the renderer just made on `window`: whether the display paces flips, and
// the flip log when QUORVEL_FLIP_LOG names a file.
void startPacing(SDL_Window* window, SDL_Renderer* renderer);

// Waits, before a present, until the next frame may be shown.
void waitForFrameSlot();

// Notes a present that just returned; watches that a display said to pace flips really does.
void notePresent();

// Closes the flip log and forgets the timing (with the screen).
void stopPacing();

}  // namespace platform::sdl
