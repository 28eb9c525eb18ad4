// The game flow: the attract timer of the opening screens and the start button.
#pragma once

#include <cstdint>

// The attract timer: switches the opening screens when their time has run out. Called by the object
// pass for every tile number in every frame that is not paused.
void advanceScreens();

// Runs advanceScreens, then starts the game from the title (and map 999) when the start button is
// pressed. Called by the object pass for every active tile with currentMap.
void checkStartButton(int32_t mapNumber);
