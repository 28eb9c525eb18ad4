// Handle numbers that are never reused within a run, one sequence per kind of handle.
#pragma once

#include <cstdint>

namespace platform::common {

// The last number given out; numbers start at 1 and only grow.
struct HandleSequence {
  int32_t last = 0;
};

// Takes the next number of the sequence; 0 once the int32 range is used up.
int32_t takeHandle(HandleSequence& sequence);

}  // namespace platform::common
