// Key state both backends share.
#include "platform/common/keystate.h"

namespace platform::common {

namespace {
bool inRange(int32_t scanCode) { return scanCode >= 0 && scanCode < kKeyCount; }
}  // namespace

void examineKeys(KeyboardState& state, const std::array<bool, kKeyCount>& downNow) {
  // Must precede the early return: an unchanged keyboard is still a new examination, and without
  // this the last releases would be reported again.
  state.releasesTaken = false;
  if (downNow == state.down) return;  // the common case, once per map line during a load
  for (int32_t code = 0; code < kKeyCount; ++code) {
    if (state.down[code] && !downNow[code]) state.pending[code] = state.anyPending = true;
  }
  state.down = downNow;
}

bool keyHeld(const KeyboardState& state, int32_t scanCode) {
  return inRange(scanCode) && state.down[scanCode];
}

bool keyWasReleased(KeyboardState& state, int32_t scanCode) {
  if (!state.releasesTaken) {
    // `anyReleased` matters when nothing is pending: copying the all-false `pending` then clears
    // the releases the previous take reported.
    if (state.anyPending || state.anyReleased) {
      state.released = state.pending;
      state.pending.fill(false);
    }
    state.anyReleased = state.anyPending;
    state.anyPending = false;
    state.releasesTaken = true;
  }
  // Even an out-of-range code has taken the pending releases by now.
  return inRange(scanCode) && state.released[scanCode];
}

}  // namespace platform::common
