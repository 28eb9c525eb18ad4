// Key state both backends share.
#include "platform/common/keystate.h"

namespace platform::common {

namespace {
bool inRange(int32_t scanCode) { return scanCode >= 0 && scanCode < kKeyCount; }
}  // namespace

void examineKeys(KeyboardState& state, const std::array<bool, kKeyCount>& downNow) {
  state.before = state.down;
  state.down = downNow;
}

bool keyHeld(const KeyboardState& state, int32_t scanCode) {
  return inRange(scanCode) && state.down[scanCode];
}

bool keyWasReleased(const KeyboardState& state, int32_t scanCode) {
  return inRange(scanCode) && state.before[scanCode] && !state.down[scanCode];
}

}  // namespace platform::common
