// Handle numbers that are never reused within a run, one sequence per kind of handle.
#pragma once

#include <cstdint>
#include <set>

namespace platform::common {

// The last number given out; numbers start at 1 and only grow.
struct HandleSequence {
  int32_t last = 0;
};

// Takes the next number of the sequence; 0 once the int32 range is used up.
int32_t takeHandle(HandleSequence& sequence);

// Sound numbers: the platform hands them out from a sequence, and the engine may also load a
// sound into a number of its choice. No number that has held a sound is handed out again. Only
// the chosen numbers the sequence has not reached yet are remembered, so the record stays as
// small as those, however many sounds a run loads.
struct SoundNumbers {
  HandleSequence sequence;
  std::set<int32_t> chosenAhead;
};

// The next number that has held no sound and is not `reserved`; 0 once the range is used up.
int32_t takeSoundNumber(SoundNumbers& numbers, int32_t reserved);
// Notes that `number` holds a sound now.
void noteSoundNumber(SoundNumbers& numbers, int32_t number);

}  // namespace platform::common
