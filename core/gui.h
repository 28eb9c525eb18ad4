// Global input and pause control: the keys that act on the engine as a whole.
#pragma once

#include <cstdint>

// Joystick button that toggles the pause on every pass while it is down (buttons count from 1).
constexpr int32_t kPauseButton = 10;
// The level sound key on map 0 plays the sound once only when randomInt of this gives 0.
constexpr int32_t kMapZeroSoundChance = 1000;

// Sets joystickPresent to whether a joystick is attached now, so that a pad plugged in while the
// game runs steers it and one pulled out hands the player back to the keyboard. Called once per
// main loop pass before handleGlobalInput.
void noteJoystickAttachment();

// Examines the joystick (when present), the keyboard, runs readGlobalKeys, then examines the mouse.
// Called once per main loop pass after the window event poll, and by the map loader.
void handleGlobalInput();

// Acts on this pass's examination: joystick axes, view offset (USRSCROLL), debug overlay, quit,
// next and previous map, level sound, mirrors, and below map 1000 the delay key and the pause; last
// the player removal. Called only by handleGlobalInput.
void readGlobalKeys();

// Sets worldFTileIsActive to 0 for every tile 0..tileCount whose worldFTilePlayerID is not 0.
void deactivatePlayers();
