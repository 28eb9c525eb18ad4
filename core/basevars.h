// Platform start-up: the platform layers, the one window and screen, and the "PLING" sound.
#pragma once

#include <cstdint>

// The fixed sound number of the "PLING" sound (the score sound).
constexpr int32_t kPlingSound = 30;

// The window title's banner line, and the label before VERSION in windowed mode.
inline constexpr const char* kWindowBanner = "QUORVEL ENGINE";
inline constexpr const char* kVersionLabel = " - VERSION: ";

// Starts the sprite layer (fatalError 2 on failure), the quad-sprite layer (fatalError 3), sound
// (failure silent), mouse and keyboard (results ignored) and the joystick with the optional
// mappings file engineBasePath + "gamecontrollerdb.txt" (sets joystickPresent). Called once by
// main after readErrorCodes.
void initPlatform();

// Opens the window and the screen as FULLSCREEN asks (>= 1 full screen, 0 windowed, between them a
// windowed fraction of the desktop, negative nothing), one pixel larger than the screen, and shows
// a black first frame. Sets screenWidth, screenHeight, gameWindow, screenOpen; may set FULLSCREEN
// to 0.0. fatalError 8 when the desktop is below 320 by 240 in both directions or the window or
// screen cannot be opened. Called once by main after initPlatform.
void openScreen();

// Loads SOUNDPATH + "PLING" + SOUNDCODEC as sound number kPlingSound; a missing file leaves the
// number without a sound. Called once by main after openScreen.
void loadStartSound();
