// Key state both backends share: what "held" and "released" mean, computed from raw key-down state.
#pragma once

#include <array>
#include <cstdint>

#include "platform/input.h"

namespace platform::common {

// The keyboard is examined several times per pass (the global keys once, the player control
// twice), but only the global keys ask for releases. A release seen by an examination nobody asks
// releases of is kept until the next examination that is asked, so every release is reported
// exactly once whichever examination saw it.
struct KeyboardState {
  std::array<bool, kKeyCount> down{};      // down at this examination
  std::array<bool, kKeyCount> pending{};   // released at an examination since releases were asked
  std::array<bool, kKeyCount> released{};  // the releases this examination reports
  bool anyPending = false;                 // some entry of `pending` is set
  bool anyReleased = false;                // some entry of `released` is set
  bool releasesTaken = false;              // releases were asked of this examination
};

// One examination: `downNow` becomes `down`; keys down before and up now join the pending
// releases.
void examineKeys(KeyboardState& state, const std::array<bool, kKeyCount>& downNow);

// Held: down at this examination.
bool keyHeld(const KeyboardState& state, int32_t scanCode);

// Released: went up at this examination or at one since the last examination that asked for
// releases. The first ask of an examination takes the pending releases, and every ask of that
// examination answers from them; so one examination's tests all agree and no release is reported
// twice.
bool keyWasReleased(KeyboardState& state, int32_t scanCode);

}  // namespace platform::common
