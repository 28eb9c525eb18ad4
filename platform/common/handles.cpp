// Handle numbers that are never reused within a run.
#include "platform/common/handles.h"

#include <limits>

namespace platform::common {

int32_t takeHandle(HandleSequence& sequence) {
  if (sequence.last == std::numeric_limits<int32_t>::max()) return 0;
  return ++sequence.last;
}

int32_t takeSoundNumber(SoundNumbers& numbers, int32_t reserved) {
  std::set<int32_t>& ahead = numbers.chosenAhead;
  for (;;) {
    const int32_t number = takeHandle(numbers.sequence);
    if (number == 0) return 0;
    // The sequence never comes back to the numbers it has passed.
    while (!ahead.empty() && *ahead.begin() < number) ahead.erase(ahead.begin());
    const bool chosen = !ahead.empty() && *ahead.begin() == number;
    if (chosen) ahead.erase(ahead.begin());
    if (!chosen && number != reserved) return number;
  }
}

void noteSoundNumber(SoundNumbers& numbers, int32_t number) {
  if (number > numbers.sequence.last) numbers.chosenAhead.insert(number);
}

}  // namespace platform::common
