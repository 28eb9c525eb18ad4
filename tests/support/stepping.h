// Steps the engine as the game runs it: whole main loop passes on the headless clock (input, map
// switch, frame; the frame's pacing sleeps move the clock), or single frames.
#pragma once

#include <cstdint>

namespace test_support {

// Passes a test lets run at most while it waits for something to happen.
constexpr int32_t kPassLimit = 600;

// One main loop pass.
void pass();
void passes(int32_t count);

// Passes until `done` holds, testing before each pass, at most `limit` passes; true when it held.
template <typename Condition>
bool passUntil(Condition done, int32_t limit = kPassLimit) {
  for (int32_t n = 0; n < limit; ++n) {
    if (done()) return true;
    pass();
  }
  return done();
}

// The frame step alone (runFrame), without input or the map switch.
void frames(int32_t count);

}  // namespace test_support
