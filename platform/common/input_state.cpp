// Joystick and mouse rules both backends share.
#include "platform/common/input_state.h"

namespace platform::common {

namespace {
bool buttonInRange(int32_t button) { return button >= 1 && button <= kJoystickButtonCount; }
}  // namespace

int32_t axisDirection(int32_t raw, int32_t deadZone) {
  // With a dead zone of 0, a centred stick (raw 0) would pass the first test below and read as +1.
  if (deadZone < 1) deadZone = 1;
  if (raw >= deadZone) return 1;
  if (raw <= -deadZone) return -1;
  return 0;
}

int32_t padDirection(bool padMinus, bool padPlus, int32_t stickRaw, int32_t deadZone) {
  if (padMinus != padPlus) return padPlus ? 1 : -1;
  return axisDirection(stickRaw, deadZone);
}

bool joystickButtonDown(const JoystickState& state, int32_t button) {
  // The range test must come first: button 0 would index entry -1, and button 11 would land one
  // past the last entry, 9.
  return buttonInRange(button) && state.buttons[button - 1];
}

void setJoystickButtonDown(JoystickState& state, int32_t button, bool down) {
  if (buttonInRange(button)) state.buttons[button - 1] = down;
}

}  // namespace platform::common
