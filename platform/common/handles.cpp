// Handle numbers that are never reused within a run.
#include "platform/common/handles.h"

#include <limits>

namespace platform::common {

int32_t takeHandle(HandleSequence& sequence) {
  if (sequence.last == std::numeric_limits<int32_t>::max()) return 0;
  return ++sequence.last;
}

}  // namespace platform::common
