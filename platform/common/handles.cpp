// Handle numbers that are never reused within a run.
#include "platform/common/handles.h"

#include <limits>

#include "platform/sound.h"

namespace platform::common {

int32_t takeHandle(HandleSequence& sequence) {
  if (sequence.last == std::numeric_limits<int32_t>::max()) return 0;
  return ++sequence.last;
}

int32_t takeSoundNumber(SoundNumbers& numbers) {
  for (;;) {
    const int32_t number = takeHandle(numbers.sequence);
    if (number == 0) return 0;
    if (number != kFixedSoundNumber && numbers.used.count(number) == 0) return number;
  }
}

void markSoundNumber(SoundNumbers& numbers, int32_t number) { numbers.used.insert(number); }

}  // namespace platform::common
