// Main loop passes and frames.
#include "tests/support/stepping.h"

#include "core/main_loop.h"
#include "world/DDD_NODE.h"

namespace test_support {

void pass() { runMainLoopPass(); }

void passes(int32_t count) {
  for (int32_t n = 0; n < count; ++n) pass();
}

void frames(int32_t count) {
  for (int32_t n = 0; n < count; ++n) runFrame();
}

}  // namespace test_support
