// The game flow: the attract timer of the opening screens and the start button.
#pragma once

#include <cstdint>

#include "core/ENV.h"
#include "core/map_numbers.h"
#include "platform/system.h"

// The joystick button that starts the game while a joystick is present.
constexpr int32_t kStartJoystickButton = 10;

// The attract timer run out at tick `now`: restarts it and steps the screens. Called by
// advanceScreens only.
void restartScreenTimer(int64_t now);

// Requests level 0 when the start button is down. Called by checkStartButton only.
void startOnButton();

// The attract timer: once more than SCRSWITCHMS ms have passed since lastScreenSwitchTick, restarts
// it (on every map) and steps the text screens 1003 -> 1002 -> 1001 -> 1000 through nextMap, also
// clearing gamePaused there and on the title. Called by the object pass for every tile number in
// every frame that is not paused, and by checkStartButton. The test is inline: the pass makes it
// twice for most tiles, and it nearly always fails.
inline void advanceScreens() {
  const int64_t now = platform::ticks();
  // Wide sum: a huge SCRSWITCHMS must not wrap the deadline around.
  if (now > static_cast<int64_t>(engine.lastScreenSwitchTick) + engine.SCRSWITCHMS) {
    restartScreenTimer(now);
  }
}

// Runs advanceScreens, then on the title (and map 999) requests level 0 when the start button is
// down: joystick button 10 while a joystick is present, else the Space key. Reads the devices as
// the last examination left them. Called by the object pass for every active tile with currentMap.
inline void checkStartButton(int32_t mapNumber) {
  advanceScreens();
  if (mapNumber == kTitleMap || mapNumber == kStartButtonMap) startOnButton();
}
