// Key state both backends share: what "held" and "released" mean, computed from raw key-down state.
#pragma once

#include <array>
#include <cstdint>

#include "platform/input.h"

namespace platform::common {

struct KeyboardState {
  std::array<bool, kKeyCount> down{};    // down at this examination
  std::array<bool, kKeyCount> before{};  // down at the previous examination
};

// One examination: the previous state becomes `before`, `downNow` becomes `down`.
void examineKeys(KeyboardState& state, const std::array<bool, kKeyCount>& downNow);

// Held: down at this examination. Released: down at the previous one and up at this one.
bool keyHeld(const KeyboardState& state, int32_t scanCode);
bool keyWasReleased(const KeyboardState& state, int32_t scanCode);

}  // namespace platform::common
