// Joystick and mouse state both backends share: raw readings kept per examination, and the rules
// that turn them into what platform/input.h reports.
#pragma once

#include <array>
#include <cstdint>

namespace platform::common {

// Buttons the joystick service reports, numbered 1..kJoystickButtonCount.
constexpr int32_t kJoystickButtonCount = 10;

struct JoystickState {
  int32_t x = 0;                                     // -1, 0 or +1
  int32_t y = 0;                                     // -1, 0 or +1
  std::array<bool, kJoystickButtonCount> buttons{};  // index 0 is button 1
};

struct MouseState {
  int32_t deltaX = 0;  // desktop pixels moved since the previous examination
  int32_t deltaY = 0;
  bool leftButton = false;
};

// A raw axis reading as a direction: -1 at or below -deadZone, +1 at or above deadZone, else 0.
int32_t axisDirection(int32_t raw, int32_t deadZone);

// One axis of a pad with a directional pad and a stick: the directional pad's direction when it
// is pressed one way only, else the stick's (axisDirection of `stickRaw`).
int32_t padDirection(bool padMinus, bool padPlus, int32_t stickRaw, int32_t deadZone);

// Button `button` (from 1) of `state`; false outside 1..kJoystickButtonCount.
bool joystickButtonDown(const JoystickState& state, int32_t button);

// Sets button `button` (from 1); ignored outside 1..kJoystickButtonCount.
void setJoystickButtonDown(JoystickState& state, int32_t button, bool down);

}  // namespace platform::common
